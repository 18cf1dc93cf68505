/*
 * Puts Russian text into the size, type and date columns of a file model as they are displayed.
 * data() passes whatever it does not reword to the identity proxy, and numbers and dates are
 * formatted by the one locale Russian() holds.
 */
#include "platform/controls/qt/RussianFileColumns.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLocale>
#include <array>

namespace {

// The file model's columns.
enum Column { NameColumn, SizeColumn, TypeColumn, DateColumn };

const QLocale& Russian() {
    static const QLocale locale(QLocale::Russian, QLocale::Russia);
    return locale;
}

// "байт" after 1, 21, 101, 0, 5 to 20, 25…; "байта" after 2 to 4, 22 to 24….
QString BytesWord(qint64 count) {
    const qint64 tens = count % 100;
    const qint64 units = count % 10;
    // The last digit decides, except for 12 to 14: 22 gives "байта", but 112 leaves 12 and gives
    // "байт".
    if (units >= 2 && units <= 4 && (tens < 12 || tens > 14)) {
        return QStringLiteral("байта");
    }
    return QStringLiteral("байт");
}

} // namespace

QString RussianFileSize(qint64 bytes) {
    if (bytes < 1024) {
        return Russian().toString(bytes) + QChar(' ') + BytesWord(bytes);
    }
    static const std::array<QString, 6> units{QStringLiteral("КиБ"), QStringLiteral("МиБ"),
                                              QStringLiteral("ГиБ"), QStringLiteral("ТиБ"),
                                              QStringLiteral("ПиБ"), QStringLiteral("ЭиБ")};
    double value = static_cast<double>(bytes) / 1024;
    std::size_t unit = 0;
    // Stops at the last unit, so the index stays within the array. 1572864 bytes start as 1536
    // KiB, are divided once more and give "1,50 МиБ".
    while (value >= 1024 && unit + 1 < units.size()) {
        value /= 1024;
        ++unit;
    }
    return Russian().toString(value, 'f', 2) + QChar(' ') + units[unit];
}

QVariant RussianFileColumns::data(const QModelIndex& index, int role) const {
    // Over another kind of source model the cast gives null, and the data passes through
    // unchanged.
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || files == nullptr || !index.isValid()) {
        return QIdentityProxyModel::data(index, role);
    }
    // The file model understands only its own indexes, so the proxy's index must be mapped before
    // isDir, size, fileInfo or lastModified is asked.
    const QModelIndex source = mapToSource(index);
    switch (index.column()) {
    case SizeColumn:
        // Folders have no size.
        return files->isDir(source) ? QIdentityProxyModel::data(index, role)
                                    : QVariant(RussianFileSize(files->size(source)));
    case TypeColumn:
        if (files->isDir(source)) {
            // A root counts as a folder too, so it is told apart inside this branch.
            return files->fileInfo(source).isRoot() ? QStringLiteral("Диск")
                                                    : QStringLiteral("Папка");
        }
        return QIdentityProxyModel::data(index, role);
    case DateColumn:
        return Russian().toString(files->lastModified(source), QLocale::ShortFormat);
    default:
        return QIdentityProxyModel::data(index, role);
    }
}
