#pragma once

// Conversions between the platform's plain types and Qt's.

#include "platform/controls/TAlignment.h"
#include "platform/controls/TFont.h"
#include "platform/graphics/Color.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <string>

QString ToQString(const std::string& text);
std::string FromQString(const QString& text);

// A system colour resolves against the widget's palette.
QColor ToQColor(TColor color, const QPalette& palette);

// The horizontal part of a text alignment.
Qt::Alignment ToQtAlignment(TAlignment alignment);

// Picks the installed face that best stands in for the named one.
QFont ToQFont(const TFont& font);
