#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The family to draw a face of the form data in: the named one when it is
// installed with Cyrillic (and a bold style when bold is asked for),
// otherwise the first of its free stand-ins that is; failing all that, the
// named one, for the toolkit to make of it what it can. Every text is
// Russian, so no choice may lack Cyrillic.
//   cyrillic  the installed families that write Cyrillic
//   hasBold   whether an installed family has a bold style; asked only for
//             families that write Cyrillic, and only when bold is asked for
QString StandInFamily(const QString& family, bool bold, const QStringList& cyrillic,
                      const std::function<bool(const QString& family)>& hasBold);
