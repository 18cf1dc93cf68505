#include "TOpenDialog.h"

#include "platform/controls/qt/ActivationMend.h"
#include "platform/controls/qt/QtConvert.h"
#include "platform/controls/qt/RussianFileColumns.h"

#include <QApplication>
#include <QFileDialog>
#include <QListView>
#include <QStringList>
#include <utility>

namespace {

// "A|*.a;*.b|B|*.c" becomes {"A (*.a *.b)", "B (*.c)"}, the form Qt shows.
QStringList NameFilters(const std::string& filter) {
    QStringList result;
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        result << QStringLiteral("%1 (%2)").arg(parts[i], patterns.trimmed());
    }
    return result;
}

// The toolkit keeps the width of its dialog's sidebar in settings that every
// program using the dialog shares; one that names the places in another
// language leaves it too narrow for "Компьютер". The sidebar is kept wide
// enough for its longest name, also when the user drags its edge.
void FitSidebarToItsNames(QFileDialog& dialog) {
    auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    if (sidebar == nullptr || sidebar->model() == nullptr) {
        return;
    }
    sidebar->setMinimumWidth(sidebar->sizeHintForColumn(0) + 2 * sidebar->frameWidth());
}

} // namespace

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
    // The toolkit's own dialog, so its texts come from the loaded translations
    // and it is the same on every desktop.
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new RussianFileColumns(&dialog));
    FitSidebarToItsNames(dialog);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setSizeGripEnabled(true);
    const QStringList filters = NameFilters(filter_);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
    }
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
