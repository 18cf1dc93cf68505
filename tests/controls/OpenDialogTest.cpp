#include "platform/controls/TOpenDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Acts on the next modal file dialog as soon as it is up.
void AnswerNextDialog(std::function<void(QFileDialog&)> answer) {
    QTimer::singleShot(10, [answer = std::move(answer)]() mutable {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            answer(*dialog);
        } else {
            AnswerNextDialog(std::move(answer));
        }
    });
}

} // namespace

TEST(OpenDialog, AcceptsATypedNameOfAMissingFileAndReopensOnIt) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.bmp");
    TOpenDialog dialog(nullptr);
    dialog.SetFilter("*.bmp|*.bmp");

    AnswerNextDialog([&](QFileDialog& d) {
        EXPECT_EQ(d.nameFilters(), QStringList{"*.bmp (*.bmp)"});
        EXPECT_EQ(d.fileMode(), QFileDialog::AnyFile);
        EXPECT_TRUE(d.isSizeGripEnabled());
        d.findChild<QLineEdit*>("fileNameEdit")->setText(missing);
        static_cast<QDialog&>(d).accept(); // as the Open button does
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), missing.toStdString());

    QStringList offered;
    AnswerNextDialog([&](QFileDialog& d) {
        offered = d.selectedFiles();
        d.reject();
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(offered, QStringList{missing});
    EXPECT_EQ(dialog.FileName(), missing.toStdString()) << "cancel keeps the name";
}

TEST(OpenDialog, AResponderSeesTheLastConfirmedNameAndCanCancel) {
    std::vector<std::string> seen;
    std::vector<std::optional<std::string>> answers{"/a.bmp", std::nullopt, "/b.bmp"};
    TOpenDialog dialog(nullptr);
    dialog.SetResponder([&](const std::string& current) {
        seen.push_back(current);
        auto answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_FALSE(dialog.Execute());
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(seen, (std::vector<std::string>{"", "/a.bmp", "/a.bmp"}));
    EXPECT_EQ(dialog.FileName(), "/b.bmp");
}
