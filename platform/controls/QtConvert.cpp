/*
 * Turns the controls' strings, colours and fonts into Qt's types, with strings as UTF-8 and three
 * named colours looked up in the caller's palette.
 */
#include "QtConvert.h"

#include <QFontDatabase>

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

QFont ToQFont(const TFont& font) {
    QFont result(ToQString(font.Name));
    // The sign is dropped: -12 and 12 both give 12 pixels. 0 keeps Qt's default size.
    if (font.Height < 0) {
        result.setPixelSize(-font.Height);
    } else if (font.Height > 0) {
        result.setPixelSize(font.Height);
    }
    result.setBold(font.Bold);
    return result;
}
