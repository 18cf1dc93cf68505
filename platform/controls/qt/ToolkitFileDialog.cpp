#include "platform/controls/qt/ToolkitFileDialog.h"

#include "platform/controls/qt/ActivationMend.h"
#include "platform/controls/qt/QtConvert.h"
#include "platform/controls/qt/RussianFileColumns.h"

#include <QFileDialog>
#include <QListView>

namespace {

// The toolkit keeps the width of its dialog's sidebar in settings that every
// dialog shares; one that names the places in another language may leave it
// too narrow for "Компьютер". The sidebar is kept wide enough for its
// longest name, also when the user drags its edge.
void FitSidebarToItsNames(QFileDialog& dialog) {
    auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    if (sidebar == nullptr || sidebar->model() == nullptr) {
        return;
    }
    sidebar->setMinimumWidth(sidebar->sizeHintForColumn(0) + 2 * sidebar->frameWidth());
}

} // namespace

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

void SetUpToolkitFileDialog(QFileDialog& dialog, const std::string& filter) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new RussianFileColumns(&dialog));
    FitSidebarToItsNames(dialog);
    dialog.setSizeGripEnabled(true);
    const QStringList filters = NameFilters(filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
    }
}

std::optional<QString> RunToolkitFileDialog(QFileDialog& dialog) {
    const int result = dialog.exec();
    MendActivationAfterModal();
    if (result != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return chosen.front();
}
