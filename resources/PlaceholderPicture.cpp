#include "PlaceholderPicture.h"

#include "platform/graphics/TCanvas.h"

TBitmap PlaceholderPicture() {
    TBitmap picture(FrameSize, FrameSize);
    picture.Canvas().Brush.Color = PlaceholderColor;
    picture.Canvas().FillRect(Rect(0, 0, FrameSize, FrameSize));
    return picture;
}
