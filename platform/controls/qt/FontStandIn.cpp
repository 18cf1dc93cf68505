#include "platform/controls/qt/FontStandIn.h"

namespace {

// Free faces that stand in for the ones the form data names, best first.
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

} // namespace

QString StandInFamily(const QString& family, bool bold, const QStringList& cyrillic,
                      const std::function<bool(const QString& family)>& hasBold) {
    const auto usable = [&](const QString& candidate) {
        return cyrillic.contains(candidate, Qt::CaseInsensitive) && (!bold || hasBold(candidate));
    };
    if (usable(family)) {
        return family;
    }
    for (const QString& standIn : StandInsFor(family)) {
        if (usable(standIn)) {
            return standIn;
        }
    }
    return family;
}
