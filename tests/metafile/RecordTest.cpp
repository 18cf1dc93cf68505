#include "platform/metafile/MetafileReader.h"
#include "tests/graphics/PictureCompare.h"
#include "tests/support/MetafileWriter.h"

#include <gtest/gtest.h>

using namespace mfwriter;

namespace {

TEST(Smoke, Rect) {
    const Bytes file = EmfFile(EmfOfSize(8, 6), {EmfCreateBrush(1, 0, 0x0000FF), EmfSelect(1),
                                                 EmfSelect(0x80000008), EmfRectangle(1, 1, 5, 4)});
    const TBitmap b = ReadMetafile(file, MetafileKind::Emf);
    for (int y = 0; y < b.Height(); ++y) {
        std::string row;
        for (int x = 0; x < b.Width(); ++x) {
            row += b.Pixel(x, y) == PixelOf(clWhite) ? '.' : b.Pixel(x, y) == PixelOf(clRed) ? 'R' : '?';
        }
        std::printf("%s\n", row.c_str());
    }
}

} // namespace
