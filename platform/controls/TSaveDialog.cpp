/*
 * Asks for a file name and filter through the responder or a modal Qt dialog, then turns the
 * answer into a clean absolute path. Execute completes the name the same way for both sources, so
 * a responder may return a bare or relative one. The folder and filter of a confirmed answer
 * become the question of the next run.
 */
#include "TSaveDialog.h"

#include "platform/controls/qt/QtConvert.h"
#include "platform/controls/qt/ToolkitFileDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

TSaveDialog::TSaveDialog(TComponent* owner)
    : TComponent(owner) {}

bool TSaveDialog::Execute() {
    const Question question{.Folder = folder_, .FilterIndex = filterIndex_};
    std::optional<Answer> answer = responder_ ? responder_(question) : AskUser(question);
    // An empty name counts as Cancel, and no member has been changed yet.
    if (!answer || answer->FileName.empty()) {
        return false;
    }
    QString name = ToQString(answer->FileName);
    // With folder "/tmp" and filter extension "gif", the answer "a" becomes "/tmp/a" here and
    // "/tmp/a.gif" below; "a.txt" keeps its own ending.
    if (QFileInfo(name).isRelative() && !folder_.empty()) {
        name = QDir(ToQString(folder_)).filePath(name);
    }
    // The toolkit's dialog adds it already, before it asks about replacing;
    // the rule is the same: no dot in the file's own name.
    const std::string extension = ExtensionOf(answer->FilterIndex);
    if (!extension.empty() && !QFileInfo(name).fileName().contains(QLatin1Char('.'))) {
        name += QLatin1Char('.') + ToQString(extension);
    }
    fileName_ = FromQString(QDir::cleanPath(QFileInfo(name).absoluteFilePath()));
    folder_ = FromQString(QFileInfo(ToQString(fileName_)).absolutePath());
    filterIndex_ = answer->FilterIndex;
    return true;
}

std::string TSaveDialog::ExtensionOf(int index) const {
    const QStringList filters = NameFilters(filter_);
    if (index < 1 || index > filters.size()) {
        return {};
    }
    // "Description (*.ext)": the pattern between "(*." and ")".
    const QString& entry = filters[index - 1];
    const qsizetype start = entry.lastIndexOf(QStringLiteral("(*."));
    if (start < 0 || !entry.endsWith(QLatin1Char(')'))) {
        return {};
    }
    // For "GIF (*.gif)" the size is 11 and start is 4, so this takes 3 characters from position 7:
    // "gif".
    const QString extension = entry.mid(start + 3, entry.size() - start - 4);
    // Entries such as "(*.*)" or "(*.jpg *.png)" name no single extension.
    if (extension.contains(QLatin1Char('*')) || extension.contains(QLatin1Char(' '))) {
        return {};
    }
    return FromQString(extension);
}

std::optional<TSaveDialog::Answer> TSaveDialog::AskUser(const Question& question) const {
    QFileDialog dialog(QApplication::activeWindow());
    SetUpToolkitFileDialog(dialog, filter_);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!question.Folder.empty()) {
        dialog.setDirectory(ToQString(question.Folder));
    }
    const QStringList filters = dialog.nameFilters();
    // Gives the position counted from 1, or 0 for an unknown filter, for which ExtensionOf returns
    // "".
    const auto indexOf = [&filters](const QString& shown) {
        return static_cast<int>(filters.indexOf(shown)) + 1;
    };
    if (question.FilterIndex >= 1 && question.FilterIndex <= filters.size()) {
        dialog.selectNameFilter(filters[question.FilterIndex - 1]);
    }
    // The shown filter's extension goes on a bare name before the dialog
    // checks whether that file exists.
    const auto suffixFor = [this](int index) {
        return ToQString(ExtensionOf(index));
    };
    dialog.setDefaultSuffix(suffixFor(indexOf(dialog.selectedNameFilter())));
    // The default suffix has to follow the filter while the dialog is open, or a bare name would
    // get the ending of the filter shown first.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, indexOf, suffixFor](const QString& shown) {
                         dialog.setDefaultSuffix(suffixFor(indexOf(shown)));
                     });
    const std::optional<QString> chosen = RunToolkitFileDialog(dialog);
    if (!chosen) {
        return std::nullopt;
    }
    return Answer{.FileName = FromQString(*chosen),
                  .FilterIndex = std::max(1, indexOf(dialog.selectedNameFilter()))};
}
