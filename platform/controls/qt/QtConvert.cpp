#include "platform/controls/qt/QtConvert.h"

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

// Free faces that stand in for the ones the form data names, best first.
// Every choice must cover Cyrillic, since all the texts are Russian.
const QStringList& StandInsFor(const QString& family) {
    static const QStringList sansSerif{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                       QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans")};
    // A casual face first, plain sans faces after it.
    static const QStringList casual{QStringLiteral("Andika"), QStringLiteral("Comfortaa"),
                                    QStringLiteral("DejaVu Sans"),
                                    QStringLiteral("Liberation Sans")};
    if (family.compare(QStringLiteral("Comic Sans MS"), Qt::CaseInsensitive) == 0) {
        return casual;
    }
    return sansSerif;
}

bool HasBoldStyle(const QString& family) {
    const QStringList styles = QFontDatabase::styles(family);
    for (const QString& style : styles) {
        if (QFontDatabase::bold(family, style)) {
            return true;
        }
    }
    return false;
}

bool Usable(const QString& family, bool bold, const QStringList& cyrillic) {
    return cyrillic.contains(family, Qt::CaseInsensitive) && (!bold || HasBoldStyle(family));
}

// The named face when it is installed with Cyrillic (and a bold style when
// asked for), otherwise the first stand-in that is; failing all that, the
// named face and whatever the toolkit makes of it.
QString ResolveFamily(const QString& family, bool bold) {
    static QHash<QString, QString> resolved;
    const QString key = family + (bold ? QStringLiteral("|b") : QStringLiteral("|r"));
    if (const auto found = resolved.constFind(key); found != resolved.constEnd()) {
        return found.value();
    }
    const QStringList cyrillic = QFontDatabase::families(QFontDatabase::Cyrillic);
    QString choice = family;
    if (!Usable(family, bold, cyrillic)) {
        for (const QString& standIn : StandInsFor(family)) {
            if (Usable(standIn, bold, cyrillic)) {
                choice = standIn;
                break;
            }
        }
    }
    resolved.insert(key, choice);
    return choice;
}

} // namespace

QFont ToQFont(const TFont& font) {
    QFont result(ResolveFamily(ToQString(font.Name), font.Bold));
    if (font.Height < 0) {
        result.setPixelSize(-font.Height);
    } else if (font.Height > 0) {
        result.setPixelSize(font.Height);
    }
    result.setBold(font.Bold);
    return result;
}
