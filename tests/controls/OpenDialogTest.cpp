/*
 * Drives the open dialog as a user would and compares what it shows and returns with fixed Russian
 * texts, file names and results. Execute blocks while the dialog is up, so each test that shows
 * one first queues a callback with AnswerNextDialog, which then inspects the dialog and accepts or
 * rejects it from inside that call. One test replaces the dialog with a responder, and a table of
 * sizes checks the size texts without any dialog.
 */
#include "platform/controls/TApplication.h"
#include "platform/controls/TOpenDialog.h"
#include "platform/controls/qt/RussianFileColumns.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <clocale>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Acts on the next modal file dialog as soon as it is up.
void AnswerNextDialog(std::function<void(QFileDialog&)> answer) {
    // The timer fires in the event loop that Execute runs, so this has to be called before
    // Execute.
    QTimer::singleShot(10, [answer = std::move(answer)]() mutable {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            answer(*dialog);
        } else {
            // Not up yet: the callback moves on into a new timer and is tried again 10 ms later.
            // The lambda is mutable so that its capture can be moved from.
            AnswerNextDialog(std::move(answer));
        }
    });
}

void WriteFile(const QString& path, qsizetype size, const QDateTime& modified) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, 'x'));
    ASSERT_TRUE(file.flush()); // before the time, which a later write would change
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

// The texts of the row of the dialog's detail view that names `name`, its
// columns joined by " | ".
std::string RowTexts(const QAbstractItemModel& model, const QModelIndex& root,
                     const QString& name) {
    // Only the direct children of root are searched, and column 0 holds the name.
    for (int row = 0; row < model.rowCount(root); ++row) {
        if (model.index(row, 0, root).data().toString() != name) {
            continue;
        }
        QStringList texts;
        for (int column = 0; column < model.columnCount(root); ++column) {
            texts << model.index(row, column, root).data().toString();
        }
        return texts.join(QStringLiteral(" | ")).toStdString();
    }
    // Returned as text instead of failing here, so the caller's comparison prints which row was
    // absent.
    return "no row " + name.toStdString();
}

struct SizeCase {
    const char* Name;
    qint64 bytes;
    const char* shown;
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.Name; }
};

class FileSize : public ::testing::TestWithParam<SizeCase> {};

} // namespace

TEST_P(FileSize, IsWrittenInRussian) {
    EXPECT_EQ(RussianFileSize(GetParam().bytes), QString::fromUtf8(GetParam().shown));
}

// The noun follows the Russian plural rule: 1 and 21 take one form, 2, 4 and 22 another, while 11,
// 12 and 112 go with 5. From 1024 on, the size is divided by powers of 1024 and shown with two
// decimals: 3000 / 1024 = 2.929 gives 2,93. The unit is chosen before rounding, so 1048575, one
// byte short of a mebibyte, stays in the smaller unit as 1024,00. Thousands are grouped with a
// no-break space.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FileSize,
    ::testing::Values(
        SizeCase{"empty", 0, "0 байт"}, SizeCase{"one", 1, "1 байт"}, SizeCase{"two", 2, "2 байта"},
        SizeCase{"four", 4, "4 байта"}, SizeCase{"five", 5, "5 байт"},
        SizeCase{"eleven", 11, "11 байт"}, SizeCase{"twelve", 12, "12 байт"},
        SizeCase{"twenty_one", 21, "21 байт"}, SizeCase{"twenty_two", 22, "22 байта"},
        SizeCase{"one_hundred_and_twelve", 112, "112 байт"},
        SizeCase{"largest_in_bytes", 1023, "1\u00a0023 байта"},
        SizeCase{"one_kibibyte", 1024, "1,00 КиБ"}, SizeCase{"kibibytes", 3000, "2,93 КиБ"},
        SizeCase{"just_below_a_mebibyte", 1048575, "1\u00a0024,00 КиБ"},
        SizeCase{"mebibytes", 3000000, "2,86 МиБ"}, SizeCase{"gibibytes", 5000000000, "4,66 ГиБ"},
        SizeCase{"largest", 0x7fffffffffffffff, "8,00 ЭиБ"}),
    [](const auto& row) { return row.param.Name; });

// CTest also runs this under an English locale: the system's locale must
// not show through.
TEST(OpenDialog, ShowsFolderAndFileDetailsInRussianAndTheWholeSidebarName) {
    // A locale the C library lacks leaves it in the C locale, which would
    // prove less than the run claims.
    if (const QByteArray named = qgetenv("LC_ALL"); !named.isEmpty()) {
        // With a null second argument setlocale only reports the current locale and changes
        // nothing.
        ASSERT_STREQ(std::setlocale(LC_TIME, nullptr), named.constData())
            << "the C library has no locale " << named.constData();
    }
    TApplication application; // the locale, texts and settings as the program has them
    int argc = 0;
    application.Initialize(argc, nullptr);
    // The settings the toolkit's dialog reads, which it keeps in memory, with
    // the sidebar as narrow as a dialog's user may have dragged it.
    QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    // The only sidebar entry, so the row 0 read further down is the computer.
    settings.setValue("FileDialog/shortcuts", QStringList{"file:"});
    settings.setValue("FileDialog/sidebarWidth", 40);
    // The detail view is the one with columns for size, type and date.
    settings.setValue("FileDialog/viewMode", "Detail");

    QTemporaryDir dir;
    // Day 3 and month 12 differ, so 03.12.2026 also proves that the day comes first.
    const QDateTime modified(QDate(2026, 12, 3), QTime(10, 0));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Папка")));
    WriteFile(dir.filePath("a.bmp"), 3000, modified);
    WriteFile(dir.filePath("b.bmp"), 300, modified);
    TOpenDialog dialog(nullptr);
    dialog.SetFilter("*.bmp|*.bmp");
    dialog.SetFileName(dir.filePath("a.bmp").toStdString());

    AnswerNextDialog([&](QFileDialog& d) {
        auto* tree = d.findChild<QTreeView*>("treeView");
        ASSERT_NE(tree, nullptr);
        // Three rows are awaited: the folder and the two files. The *.bmp filter does not hide
        // folders.
        const QAbstractItemModel& model = *tree->model();
        // The folder is read on a thread of the toolkit's own.
        EXPECT_TRUE(QTest::qWaitFor([&] { return model.rowCount(tree->rootIndex()) == 3; }));
        QStringList headers;
        for (int column = 0; column < model.columnCount(); ++column) {
            headers << model.headerData(column, Qt::Horizontal).toString();
        }
        EXPECT_EQ(headers.join(QStringLiteral(" | ")).toStdString(),
                  "Имя | Размер | Тип | Дата изменения");
        // The model reaches beyond this folder, so rows are looked up below the index the view
        // shows as its root.
        const QModelIndex root = tree->rootIndex();
        // The folder's time is whatever mkdir left, unlike the fixed time of the files, so the
        // expected text is worked out from the disk. The locale is named explicitly to keep the
        // system's out of it.
        const std::string folderDate =
            QLocale(QLocale::Russian, QLocale::Russia)
                .toString(QFileInfo(dir.filePath("Папка")).lastModified(), QLocale::ShortFormat)
                .toStdString();
        EXPECT_EQ(RowTexts(model, root, "Папка"), "Папка |  | Папка | " + folderDate);
        EXPECT_EQ(RowTexts(model, root, "a.bmp"),
                  "a.bmp | 2,93 КиБ | Изображение Windows BMP | 03.12.2026 10:00");
        EXPECT_EQ(RowTexts(model, root, "b.bmp"),
                  "b.bmp | 300 байт | Изображение Windows BMP | 03.12.2026 10:00");

        // The program finds the sidebar by the toolkit's private name for it.
        auto* sidebar = d.findChild<QListView*>("sidebar");
        ASSERT_NE(sidebar, nullptr) << "the toolkit's dialog has no list named \"sidebar\"";
        ASSERT_TRUE(sidebar->isVisible());
        EXPECT_GT(sidebar->minimumWidth(), 40) << "the program did not widen the sidebar";
        const QModelIndex computer = sidebar->model()->index(0, 0);
        EXPECT_EQ(computer.data().toString(), "Компьютер");
        // The viewport is the width left for the text inside the list's frame, so it is what has
        // to hold the name.
        EXPECT_GE(sidebar->viewport()->width(), sidebar->sizeHintForIndex(computer).width())
            << "the name would be cut";
        d.reject();
    });
    EXPECT_FALSE(dialog.Execute());
}

TEST(OpenDialog, AcceptsATypedNameOfAMissingFileAndReopensOnIt) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.bmp");
    TOpenDialog dialog(nullptr);
    dialog.SetFilter("*.bmp|*.bmp");

    AnswerNextDialog([&](QFileDialog& d) {
        // A filter is a caption and a pattern separated by a bar; the toolkit's form puts the
        // pattern in parentheses after the caption.
        EXPECT_EQ(d.nameFilters(), QStringList{"*.bmp (*.bmp)"});
        EXPECT_EQ(d.fileMode(), QFileDialog::AnyFile);
        EXPECT_TRUE(d.isSizeGripEnabled());
        d.findChild<QLineEdit*>("fileNameEdit")->setText(missing);
        // accept is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own checks still run.
        static_cast<QDialog&>(d).accept(); // as the Open button does
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), missing.toStdString());

    QStringList offered;
    AnswerNextDialog([&](QFileDialog& d) {
        // Read before anything is typed, so it is the name the dialog itself offers on reopening.
        offered = d.selectedFiles();
        d.reject();
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(offered, QStringList{missing});
    EXPECT_EQ(dialog.FileName(), missing.toStdString()) << "cancel keeps the name";
}

TEST(OpenDialog, AResponderSeesTheLastConfirmedNameAndCanCancel) {
    std::vector<std::string> seen;
    // One answer for each Execute below, with nullopt as the cancel. A further Execute would find
    // the list empty, so both have to grow together.
    std::vector<std::optional<std::string>> answers{"/a.bmp", std::nullopt, "/b.bmp"};
    TOpenDialog dialog(nullptr);
    dialog.SetResponder([&](const std::string& current) {
        seen.push_back(current);
        // Copied out first, because the erase destroys the front element.
        auto answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_FALSE(dialog.Execute());
    EXPECT_TRUE(dialog.Execute());
    // The first question has no name yet. The second offers /a.bmp, and so does the third, because
    // the cancel between them changed nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"", "/a.bmp", "/a.bmp"}));
    EXPECT_EQ(dialog.FileName(), "/b.bmp");
}
