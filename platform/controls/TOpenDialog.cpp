/*
 * Asks for a file name through the responder if one is set, otherwise through a modal Qt dialog,
 * and stores the name only when it was confirmed.
 */
#include "TOpenDialog.h"

#include "platform/controls/qt/QtConvert.h"
#include "platform/controls/qt/ToolkitFileDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <utility>

TOpenDialog::TOpenDialog(TComponent* owner)
    : TComponent(owner) {}

bool TOpenDialog::Execute() {
    std::optional<std::string> answer = responder_ ? responder_(fileName_) : AskUser();
    if (!answer) {
        return false;
    }
    fileName_ = std::move(*answer);
    return true;
}

std::optional<std::string> TOpenDialog::AskUser() const {
    QFileDialog dialog(QApplication::activeWindow());
    SetUpToolkitFileDialog(dialog, filter_);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // An empty name selects nothing, so the first run opens without a preset file.
    if (!fileName_.empty()) {
        dialog.selectFile(ToQString(fileName_));
    }
    const std::optional<QString> chosen = RunToolkitFileDialog(dialog);
    if (!chosen) {
        return std::nullopt;
    }
    return FromQString(*chosen);
}
