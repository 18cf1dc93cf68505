#pragma once

#include <QFont>

// Makes font the application's, which only fonts made without a widget
// take (a line edit lays out its empty text in one before it takes its
// widget's). Widgets and tool tips keep the toolkit's default font, by
// class name, from the first call on, so whatever the toolkit shows of its
// own looks as it would without the call.
void SetFontForFontlessText(const QFont& font);
