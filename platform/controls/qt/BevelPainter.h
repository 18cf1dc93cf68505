#pragma once

// Etched and raised edges in the classic 3-D look.

#include "platform/controls/TBevelCut.h"

#include <QColor>
#include <QRect>

class QPainter;

// The light and dark edge colours of the 3-D look.
inline const QColor BevelHighlight{255, 255, 255};
inline const QColor BevelShadow{128, 128, 128};

// A one-pixel edge just inside rect (whose right and bottom are exclusive):
// raised is light at the top and left, lowered is dark there.
void PaintBevelEdge(QPainter& painter, const QRect& rect, TBevelCut cut);

// An etched frame filling rect: a dark outline with a light one a pixel down
// and to the right (lowered), or the other way round (raised); none draws
// nothing.
void PaintEtchedFrame(QPainter& painter, const QRect& rect, TBevelCut cut);
