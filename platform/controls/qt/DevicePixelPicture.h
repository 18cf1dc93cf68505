#pragma once

#include <QImage>
#include <vector>

class QPainter;
class QPoint;
class QRect;

// Draws a picture nearest-neighbour in the device pixels themselves: each
// device pixel takes the colour of the picture pixel under its centre. At a
// fractional device pixel ratio every picture pixel then shows where its
// logical square lies, some one device pixel wider than others, and none is
// blended or dropped. The toolkit's own scaling differs between its
// versions: Qt 6.8 snaps the picture's edges to whole device pixels and
// spreads the picture over what lies between, which moves pixels off their
// logical place by up to a device pixel and, where the widget clips the
// picture, shows pixels that lie outside it.
class DevicePixelPicture {
public:
    // Draws picture (32 bits a pixel) with its top-left corner at the
    // logical point `at`, only where it meets `visible` (logical, the
    // widget's own rectangle). The device-sized copy is made again only
    // when its size changes, so a frame of an animation allocates nothing.
    void Draw(QPainter& painter, QPoint at, const QImage& picture, const QRect& visible);

private:
    QImage scaled_;
    std::vector<int> columns_; // the picture column each device column shows
};
