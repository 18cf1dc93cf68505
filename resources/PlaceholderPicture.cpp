/*
 * Paints a new square bitmap in one flat colour and returns it by value.
 */
#include "PlaceholderPicture.h"

#include "platform/graphics/TCanvas.h"

TBitmap PlaceholderPicture() {
    TBitmap picture(PlaceholderSize, PlaceholderSize);
    picture.Canvas().Brush.Color = PlaceholderColor;
    picture.Canvas().FillRect(Rect(0, 0, PlaceholderSize, PlaceholderSize));
    return picture;
}
