#pragma once

// Icons from bitmaps, for the .cpp files of this folder only.

#include <QIcon>
#include <span>

class TBitmap;

// One icon offering each picture as one of its sizes; pixels whose top byte
// is 0 are transparent. The icon keeps its own copies.
QIcon ToQIcon(std::span<const TBitmap> sizes);
