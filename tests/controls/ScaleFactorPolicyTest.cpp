// The scale factor policy through its effect: a fresh toolkit, started off
// screen as a desktop may set it up, gives its screen exactly the factor
// asked for, where the toolkit alone would round it as a rounding policy in
// the environment tells it.
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct FactorCase {
    const char* Name;
    // The screen's logical DPI (96 per inch at factor 1), and the variables
    // set beside it.
    int dpi;
    std::vector<std::pair<const char*, const char*>> variables;
    const char* exact;        // the ratio under the program's policy
    const char* toolkitAlone; // and without it
    friend void PrintTo(const FactorCase& c, std::ostream* os) { *os << c.Name; }
};

class DesktopFactor : public ::testing::TestWithParam<FactorCase> {
protected:
    // The ratio the probe prints, started with the case's screen and
    // variables and the arguments given.
    std::string Ratio(const QStringList& arguments) {
        const FactorCase& c = GetParam();
        EXPECT_TRUE(dir_.isValid());
        const QString screen = dir_.filePath(QStringLiteral("screen.json"));
        QFile file(screen);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("{ \"screens\": [ { \"name\": \"scaled\", \"x\": 0, \"y\": 0, "
                                  "\"width\": 1280, \"height\": 720, \"logicalDpi\": %1 } ] }\n")
                       .arg(c.dpi)
                       .toUtf8());
        file.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                                 "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_ENABLE_HIGHDPI_SCALING"}) {
            environment.remove(QString::fromLatin1(name));
        }
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                           QStringLiteral("offscreen:configfile=") + screen);
        for (const auto& [name, value] : c.variables) {
            environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
        }
        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(KADROLET_SCALE_FACTOR_PROBE), arguments);
        EXPECT_TRUE(probe.waitForFinished(30000));
        EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
        return probe.readAllStandardOutput().trimmed().toStdString();
    }

private:
    QTemporaryDir dir_;
};

const FactorCase Cases[] = {
    {"fractional_dpi", 120, {}, "1.25", "1.25"},
    {"dpi_rounded_up_by_the_environment",
     144,
     {{"QT_SCALE_FACTOR_ROUNDING_POLICY", "Round"}},
     "1.5",
     "2"},
    {"dpi_rounded_down_by_the_environment",
     168,
     {{"QT_SCALE_FACTOR_ROUNDING_POLICY", "Floor"}},
     "1.75",
     "1"},
    {"dpi_rounded_up_by_the_environment_at_a_quarter",
     120,
     {{"QT_SCALE_FACTOR_ROUNDING_POLICY", "Ceil"}},
     "1.25",
     "2"},
    {"whole_factor", 192, {{"QT_SCALE_FACTOR_ROUNDING_POLICY", "Round"}}, "2", "2"},
};

} // namespace

TEST_P(DesktopFactor, ReachesTheScreenUnrounded) {
    EXPECT_EQ(Ratio({}), GetParam().exact);
    // The same screen without the policy, so that the case shows what the
    // policy changes.
    EXPECT_EQ(Ratio({QStringLiteral("--toolkit-alone")}), GetParam().toolkitAlone);
}

INSTANTIATE_TEST_SUITE_P(Factors, DesktopFactor, ::testing::ValuesIn(Cases),
                         [](const auto& row) { return std::string(row.param.Name); });
