#include "TOpenDialog.h"

#include "platform/controls/qt/ActivationMend.h"
#include "platform/controls/qt/QtConvert.h"
#include "platform/controls/qt/ToolkitFileDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>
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
    if (!fileName_.empty()) {
        dialog.selectFile(ToQString(fileName_));
    }
    const int result = dialog.exec();
    MendActivationAfterModal();
    if (result != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return FromQString(chosen.front());
}
