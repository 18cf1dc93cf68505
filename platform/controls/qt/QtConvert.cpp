/*
 * Converts text, colours, alignments and fonts between the platform's types and Qt's. Fonts take
 * the longest path: ToQFont has ResolveFamily choose an installed family, which is remembered for
 * later calls, then sets size and weight.
 */
#include "platform/controls/qt/QtConvert.h"

#include "platform/controls/qt/FontStandIn.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

QString ToQString(const std::string& text) {
    return QString::fromStdString(text);
}

std::string FromQString(const QString& text) {
    return text.toStdString();
}

QColor ToQColor(TColor color, const QPalette& palette) {
    switch (color) {
    case clWindowText:
        return palette.color(QPalette::WindowText);
    case clBtnText:
        return palette.color(QPalette::ButtonText);
    case clBtnFace:
        return palette.color(QPalette::Button);
    default:
        // Any other value is taken as plain red, green and blue parts; the palette plays no role.
        return QColor(RedOf(color), GreenOf(color), BlueOf(color));
    }
}

Qt::Alignment ToQtAlignment(TAlignment alignment) {
    switch (alignment) {
    case TAlignment::taCenter:
        return Qt::AlignHCenter;
    case TAlignment::taRightJustify:
        return Qt::AlignRight;
    case TAlignment::taLeftJustify:
        break;
    }
    return Qt::AlignLeft;
}

namespace {

bool HasBoldStyle(const QString& family) {
    const QStringList styles = QFontDatabase::styles(family);
    for (const QString& style : styles) {
        if (QFontDatabase::bold(family, style)) {
            return true;
        }
    }
    return false;
}

// The stand-in among the installed fonts, chosen once per face and weight.
QString ResolveFamily(const QString& family, bool bold) {
    static QHash<QString, QString> resolved;
    // The weight is part of the key because the choice may differ by it: one face can have an
    // entry ending in "|b" and another in "|r".
    const QString key = family + (bold ? QStringLiteral("|b") : QStringLiteral("|r"));
    if (const auto found = resolved.constFind(key); found != resolved.constEnd()) {
        return found.value();
    }
    QString choice =
        StandInFamily(family, bold, QFontDatabase::families(QFontDatabase::Cyrillic), HasBoldStyle);
    resolved.insert(key, choice);
    return choice;
}

} // namespace

QFont ToQFont(const TFont& font) {
    QFont result(ResolveFamily(ToQString(font.Name), font.Bold));
    // The sign of Height is dropped: -13 and 13 both give 13 pixels. Zero sets no size, so Qt's
    // default stays.
    if (font.Height < 0) {
        result.setPixelSize(-font.Height);
    } else if (font.Height > 0) {
        result.setPixelSize(font.Height);
    }
    result.setBold(font.Bold);
    return result;
}
