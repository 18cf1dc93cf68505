#pragma once

// Icons from bitmaps, for the .cpp files of this folder only.

#include <QIcon>

class TBitmap;

// Pixels whose top byte is 0 are transparent; the icon keeps its own copy.
QIcon ToQIcon(const TBitmap& icon);
