// The agreement measure: it lets antialiasing and a pixel's play pass, and
// catches a wrong size, a shift, a missing shape or text and a wrong colour;
// the two references of every real metafile agree by it, and renderings of
// them broken on purpose do not.

#include "PictureAgreement.h"

#include "RealMetafiles.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>

namespace {

using agreement::Compare;
using agreement::Disagreement;

const TPixel White = PixelOf(255, 255, 255);
const TPixel Red = PixelOf(220, 30, 30);

// A white picture with a filled disc and a bar, drawn with each pixel's
// coverage sampled 4 × 4 times (antialiased) or at its centre (aliased),
// offset by (dx, dy) pixels.
TBitmap Scene(int width, int height, bool antialiased, double dx = 0, double dy = 0,
              TPixel disc = Red, bool withBar = true) {
    const auto inside = [&](double x, double y) -> TPixel {
        x -= dx;
        y -= dy;
        if (std::hypot(x - 20, y - 20) < 12) {
            return disc;
        }
        if (withBar && x >= 38 && x < 58 && y >= 8 && y < 11.5) {
            return PixelOf(0, 0, 128);
        }
        return White;
    };
    TBitmap b(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!antialiased) {
                b.SetPixel(x, y, inside(x + 0.5, y + 0.5));
                continue;
            }
            int r = 0;
            int g = 0;
            int bl = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const TPixel p = inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4);
                    r += RedOf(p);
                    g += GreenOf(p);
                    bl += BlueOf(p);
                }
            }
            b.SetPixel(x, y,
                       PixelOf(static_cast<std::uint8_t>(r / 16), static_cast<std::uint8_t>(g / 16),
                               static_cast<std::uint8_t>(bl / 16)));
        }
    }
    return b;
}

const TBitmap Reference = Scene(64, 40, true);

struct Rendering {
    const char* Name;
    friend void PrintTo(const Rendering& c, std::ostream* os) { *os << c.Name; }
    std::function<TBitmap()> Draw;
    bool Agrees;
};

class Renderings : public testing::TestWithParam<Rendering> {};

TEST_P(Renderings, AgreeWithAnAntialiasedReferenceOnlyWhenRight) {
    const agreement::Result r = Compare(GetParam().Draw(), Reference);
    EXPECT_EQ(Disagreement(r).empty(), GetParam().Agrees)
        << "unexplained " << r.Share * 100 << "%, worst tile " << r.WorstTile * 100 << "%";
}

INSTANTIATE_TEST_SUITE_P(
    Synthetic, Renderings,
    testing::Values(
        Rendering{"the_same", [] { return Reference; }, true},
        Rendering{"aliased", [] { return Scene(64, 40, false); }, true},
        Rendering{"aliased_half_a_pixel_off", [] { return Scene(64, 40, false, 0.5, 0.5); }, true},
        Rendering{"aliased_a_pixel_off", [] { return Scene(64, 40, false, 1, 0); }, true},
        Rendering{"a_pixel_wider", [] { return Scene(65, 40, false); }, true},
        Rendering{"slightly_other_red",
                  [] { return Scene(64, 40, false, 0, 0, PixelOf(235, 45, 20)); }, true},
        Rendering{"shifted_3_pixels", [] { return Scene(64, 40, false, 3, 0); }, false},
        Rendering{"shifted_3_pixels_down", [] { return Scene(64, 40, false, 0, 3); }, false},
        Rendering{"two_pixels_taller", [] { return Scene(64, 42, false); }, false},
        Rendering{"two_pixels_narrower", [] { return Scene(62, 40, false); }, false},
        Rendering{"bar_missing", [] { return Scene(64, 40, false, 0, 0, Red, false); }, false},
        Rendering{"disc_missing", [] { return Scene(64, 40, false, 0, 0, White); }, false},
        Rendering{"disc_orange", [] { return Scene(64, 40, false, 0, 0, PixelOf(240, 140, 0)); },
                  false},
        Rendering{"disc_blue_for_red",
                  [] { return Scene(64, 40, false, 0, 0, PixelOf(30, 30, 220)); }, false}),
    [](const auto& c) { return std::string(c.param.Name); });

// The share counts both ways: a shape only the other picture has is as
// wrong as one only this one has.
TEST(PictureAgreement, AnExtraShapeIsAsWrongAsAMissingOne) {
    const TBitmap without = Scene(64, 40, false, 0, 0, Red, false);
    EXPECT_NE(Disagreement(Compare(Reference, without)), "");
    EXPECT_NE(Disagreement(Compare(without, Reference)), "");
}

TEST(PictureAgreement, LeftOutRectanglesAreNotJudged) {
    const TBitmap without = Scene(64, 40, false, 0, 0, Red, false);
    const std::vector<TRect> bar = {Rect(36, 6, 60, 14)};
    EXPECT_EQ(Disagreement(Compare(without, Reference, bar)), "");
}

TEST(PictureAgreement, TheDifferencePictureMarksWhatIsUnexplained) {
    const TBitmap moved = Scene(64, 40, false, 3, 0);
    const agreement::Result r = Compare(moved, Reference);
    const TBitmap marks = agreement::DifferencePicture(moved, r);
    ASSERT_EQ(marks.Width(), 64);
    EXPECT_EQ(marks.Pixel(9, 20), PixelOf(255, 0, 0));  // the disc's left edge, uncovered
    EXPECT_NE(marks.Pixel(20, 20), PixelOf(255, 0, 0)); // its middle, red either way
}

// The real metafiles' references, drawn by two programs.

class RealReferences : public testing::TestWithParam<RealMetafile> {};

std::vector<TRect> EitherWrong(const RealMetafile& m) {
    std::vector<TRect> wrong = m.LibreOfficeWrong;
    wrong.insert(wrong.end(), m.InkscapeWrong.begin(), m.InkscapeWrong.end());
    return wrong;
}

// Where both renderers draw the file right, they agree within the
// thresholds: what is left between them is antialiasing and glyph
// rasterisation, which our drawing may differ by too.
TEST_P(RealReferences, AgreeWithEachOtherWhereBothAreRight) {
    const RealMetafile& m = GetParam();
    const TBitmap libreOffice = m.LibreOfficeReference();
    const TBitmap inkscape = m.InkscapeReference();
    ASSERT_FALSE(libreOffice.Empty() || inkscape.Empty()) << "references of " << m.Name;
    const std::vector<TRect> wrong = EitherWrong(m);
    const agreement::Result r = Compare(libreOffice, inkscape, wrong);
    std::cout << m.Name << ": references differ in " << r.Share * 100 << "% of " << r.Compared
              << " pixels, " << r.WorstTile * 100 << "% in the worst tile\n";
    EXPECT_EQ(Disagreement(r), "");
}

// The writer's own rendering, broken as a faulty reader would break it, no
// longer agrees with itself.
TEST_P(RealReferences, DisagreeWhenBrokenOnPurpose) {
    const RealMetafile& m = GetParam();
    const TBitmap want =
        m.WrittenByLibreOffice() ? m.LibreOfficeReference() : m.InkscapeReference();
    ASSERT_FALSE(want.Empty());
    const TRect s = m.Shape;
    const auto broken = [&](const char* how, const std::function<TPixel(int, int)>& pixel,
                            int width, int height) {
        TBitmap got(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                got.SetPixel(x, y, pixel(x, y));
            }
        }
        const agreement::Result r = Compare(got, want);
        std::cout << m.Name << " " << how << ": " << r.Share * 100 << "% unexplained, "
                  << r.WorstTile * 100 << "% in the worst tile\n";
        EXPECT_NE(Disagreement(r), "") << how << ": unexplained " << r.Share * 100
                                       << "%, worst tile " << r.WorstTile * 100 << "%";
    };
    const int w = want.Width();
    const int h = want.Height();
    const auto at = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h ? want.Pixel(x, y) : White;
    };
    const auto inShape = [&](int x, int y) {
        return x >= s.Left && x < s.Right && y >= s.Top && y < s.Bottom;
    };
    broken(
        "3 pixels right", [&](int x, int y) { return at(x - 3, y); }, w, h);
    broken(
        "3 pixels down", [&](int x, int y) { return at(x, y - 3); }, w, h);
    broken(
        "2 pixels narrower and lower", [&](int x, int y) { return at(x, y); }, w - 2, h - 2);
    broken(
        "shape erased",
        [&](int x, int y) { return inShape(x, y) ? want.Pixel(s.Left, s.Top) : at(x, y); }, w, h);
    broken(
        "red and blue swapped in the shape",
        [&](int x, int y) {
            const TPixel p = at(x, y);
            return inShape(x, y) ? PixelOf(BlueOf(p), GreenOf(p), RedOf(p)) : p;
        },
        w, h);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RealReferences, testing::ValuesIn(realmetafile::All),
                         [](const auto& c) { return realmetafile::TestName(c.param); });

} // namespace
