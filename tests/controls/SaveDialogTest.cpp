// The save dialog: the toolkit's own, in Russian, with its name field
// focused; a bare name takes the shown filter's extension, in the dialog
// and through the responder alike; it asks before replacing a file, and
// opens again in the last folder on the last filter. The toolkit's state
// stays in memory: nothing is written under the home folder.
#include "platform/controls/TApplication.h"
#include "platform/controls/TOpenDialog.h"
#include "platform/controls/TSaveDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

const char* const Filter = "Анимация GIF|*.gif|Анимация WebP|*.webp";

// Acts on the next modal widget of class W as soon as it is up.
template <class W> void AnswerNext(std::function<void(W&)> answer) {
    QTimer::singleShot(10, [answer = std::move(answer)]() mutable {
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) {
            answer(*w);
        } else {
            AnswerNext<W>(std::move(answer));
        }
    });
}

// Types into the focused widget of the active dialog and presses Return, as
// the user does; a dialog that never gets the focus is cancelled.
void TypeAndReturn(const QString& text) {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    const bool focused = QTest::qWaitFor([&] { return QApplication::focusWidget() != nullptr; });
    if (!focused) {
        static_cast<QDialog*>(dialog)->reject();
        FAIL() << "nothing in the dialog has the focus";
    }
    QTest::keyClicks(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Every file and folder under dir.
QStringList Everything(const QString& dir) {
    QStringList found;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        found << it.next();
    }
    return found;
}

struct SaveDialog : ::testing::Test {
    QTemporaryDir home;
    TApplication application; // the texts and the settings as the program has them
    TSaveDialog dialog{nullptr};
    QTemporaryDir dir;

    SaveDialog() {
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
        int argc = 0;
        application.Initialize(argc, nullptr);
        dialog.SetFilter(Filter);
    }
    ~SaveDialog() override { EXPECT_EQ(Everything(home.path()), QStringList{}); }
};

} // namespace

TEST_F(SaveDialog, IsTheToolkitsOwnInRussianWithTheNameFieldFocused) {
    AnswerNext<QFileDialog>([&](QFileDialog& d) {
        EXPECT_TRUE(d.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(d.nameFilters(), (QStringList{"Анимация GIF (*.gif)", "Анимация WebP (*.webp)"}));
        EXPECT_EQ(d.selectedNameFilter(), "Анимация GIF (*.gif)");
        EXPECT_EQ(d.windowTitle(), "Сохранить как");
        auto* name = d.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == name; }));
        TypeAndReturn(dir.filePath("typed.gif"));
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), dir.filePath("typed.gif").toStdString());
    EXPECT_EQ(dialog.FilterIndex(), 1);
}

TEST_F(SaveDialog, ABareNameTakesTheShownFiltersExtensionAndOthersStay) {
    struct Case {
        const char* Typed;
        int Shown;
        const char* Saved;
    };
    const Case cases[] = {
        {"bare", 1, "bare.gif"}, {"bare", 2, "bare.webp"}, {"x.webp", 1, "x.webp"},
        {"x.gif", 2, "x.gif"},   {"x.png", 1, "x.png"},    {"x.GIF", 2, "x.GIF"},
    };
    for (const Case& c : cases) {
        dialog.SetFilterIndex(c.Shown);
        AnswerNext<QFileDialog>([&](QFileDialog& d) {
            EXPECT_EQ(d.selectedNameFilter(), d.nameFilters()[c.Shown - 1]);
            TypeAndReturn(dir.filePath(c.Typed));
        });
        ASSERT_TRUE(dialog.Execute()) << c.Typed;
        EXPECT_EQ(dialog.FileName(), dir.filePath(c.Saved).toStdString()) << c.Typed;
        EXPECT_EQ(dialog.FilterIndex(), c.Shown) << c.Typed;
    }
}

TEST_F(SaveDialog, TheFilterPickedInTheDialogGivesTheExtension) {
    AnswerNext<QFileDialog>([&](QFileDialog& d) {
        auto* types = d.findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        types->setFocus(); // as the user picks it
        QTest::keyClick(types, Qt::Key_Down);
        EXPECT_EQ(d.selectedNameFilter(), "Анимация WebP (*.webp)");
        d.findChild<QLineEdit*>("fileNameEdit")->setFocus();
        TypeAndReturn(dir.filePath("picked"));
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), dir.filePath("picked.webp").toStdString());
    EXPECT_EQ(dialog.FilterIndex(), 2);
}

TEST_F(SaveDialog, AsksBeforeReplacingAndNoKeepsTheDialogOpen) {
    const QString existing = dir.filePath("there.gif");
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QString question;
    AnswerNext<QFileDialog>([&](QFileDialog& d) {
        // The bare name is asked about with the extension it gets.
        AnswerNext<QMessageBox>([&](QMessageBox& box) {
            question = box.text();
            box.button(QMessageBox::No)->click();
            AnswerNext<QFileDialog>([](QFileDialog& again) { again.reject(); });
        });
        TypeAndReturn(dir.filePath("there"));
        static_cast<void>(d);
    });
    EXPECT_FALSE(dialog.Execute());
    // The toolkit's own question in Russian, naming the file with its
    // extension (the translation's wording varies between versions).
    EXPECT_TRUE(question.startsWith("there.gif уже существует.")) << question.toStdString();
    EXPECT_EQ(dialog.FileName(), "");

    AnswerNext<QFileDialog>([&](QFileDialog&) {
        AnswerNext<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
        TypeAndReturn(existing);
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), existing.toStdString());
}

TEST_F(SaveDialog, OpensInTheLastFolderOnTheLastFilterAndCancelKeepsBoth) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    const QString sub = dir.filePath("sub");
    AnswerNext<QFileDialog>([&](QFileDialog& d) {
        d.selectNameFilter(d.nameFilters()[1]);
        emit d.filterSelected(d.nameFilters()[1]);
        TypeAndReturn(sub + "/first");
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), (sub + "/first.webp").toStdString());

    QString folder;
    QString shown;
    AnswerNext<QFileDialog>([&](QFileDialog& d) {
        folder = d.directory().absolutePath();
        shown = d.selectedNameFilter();
        d.reject();
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(folder, sub);
    EXPECT_EQ(shown, "Анимация WebP (*.webp)");
    EXPECT_EQ(dialog.FileName(), (sub + "/first.webp").toStdString());
    EXPECT_EQ(dialog.FilterIndex(), 2);

    // A name without a folder goes into the one the dialog showed.
    AnswerNext<QFileDialog>([&](QFileDialog&) { TypeAndReturn("second"); });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), (sub + "/second.webp").toStdString());
}

TEST(SaveDialogResponder, AnswersAsTheUserWouldWithTheSameRules) {
    struct Case {
        const char* Name;
        TSaveDialog::Answer Answer;
        std::string FileName;   // "" for a cancel
        std::string NextFolder; // what the next question offers
    };
    const std::vector<Case> cases = {
        {"bare_gif", {"/tmp/a/anim", 1}, "/tmp/a/anim.gif", "/tmp/a"},
        {"bare_webp", {"/tmp/b/anim", 2}, "/tmp/b/anim.webp", "/tmp/b"},
        {"relative_to_the_last_folder", {"c", 1}, "/tmp/b/c.gif", "/tmp/b"},
        {"own_extension_kept", {"/tmp/d.webp", 1}, "/tmp/d.webp", "/tmp"},
        {"dot_in_the_folder_only", {"/tmp/e.f/g", 2}, "/tmp/e.f/g.webp", "/tmp/e.f"},
        {"cleaned", {"/tmp/x/../y//z.gif", 1}, "/tmp/y/z.gif", "/tmp/y"},
        {"empty_is_a_cancel", {"", 1}, "", "/tmp/y"},
    };
    TSaveDialog dialog(nullptr);
    dialog.SetFilter(Filter);
    std::vector<TSaveDialog::Question> asked;
    std::optional<TSaveDialog::Answer> answer;
    dialog.SetResponder([&](const TSaveDialog::Question& q) {
        asked.push_back(q);
        return answer;
    });
    std::string lastName;
    for (const Case& c : cases) {
        answer = c.Answer;
        const bool confirmed = dialog.Execute();
        EXPECT_EQ(confirmed, !c.FileName.empty()) << c.Name;
        if (confirmed) {
            lastName = c.FileName;
            EXPECT_EQ(dialog.FilterIndex(), c.Answer.FilterIndex) << c.Name;
        }
        EXPECT_EQ(dialog.FileName(), lastName) << c.Name;
        answer.reset(); // Cancel: asked in the last folder, and nothing changes
        EXPECT_FALSE(dialog.Execute());
        EXPECT_EQ(asked.back().Folder, c.NextFolder) << c.Name;
        EXPECT_EQ(asked.back().FilterIndex, dialog.FilterIndex()) << c.Name;
        EXPECT_EQ(dialog.FileName(), lastName) << c.Name;
    }
    EXPECT_EQ(asked.front().Folder, "");
    EXPECT_EQ(asked.front().FilterIndex, 1);
}

// The toolkit's file dialogs keep their state for the next one while the
// program runs, and write it nowhere.
TEST_F(SaveDialog, TheToolkitsDialogStateStaysInMemory) {
    TOpenDialog open(nullptr);
    open.SetFilter("*.bmp|*.bmp");
    AnswerNext<QFileDialog>([&](QFileDialog& d) {
        d.setViewMode(QFileDialog::List);
        d.reject();
    });
    EXPECT_FALSE(open.Execute());
    QFileDialog::ViewMode mode = QFileDialog::Detail;
    AnswerNext<QFileDialog>([&](QFileDialog& d) {
        mode = d.viewMode();
        d.reject();
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(mode, QFileDialog::List) << "the save dialog forgot the open dialog's view";
    QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    EXPECT_EQ(settings.value("FileDialog/viewMode").toString(), "List");
    settings.sync();
    EXPECT_EQ(settings.status(), QSettings::AccessError) << "the settings found a place to go";
}
