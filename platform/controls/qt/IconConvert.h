#pragma once

// Icons for the toolkit.

#include <QIcon>

struct TIcon;

// An icon that draws each size when the toolkit asks for it and keeps no
// pixmap of its own.
QIcon ToQIcon(const TIcon& icon);
