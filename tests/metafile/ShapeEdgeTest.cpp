// Shapes drawn from a bounding box leave out its right and bottom edges, as
// the device interface draws them: Rectangle(1, 1, 11, 11) covers columns
// and rows 1 to 10, whether filled, outlined or both, in either format and
// for every such shape. Corners that map between pixels are rounded first.

#include "MetafilePictures.h"
#include "platform/metafile/MetafileReader.h"
#include "tests/support/MetafileWriter.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace mfwriter;
using namespace mfwriter::emr;

namespace {

enum class Shape { Rectangle, Ellipse, RoundRect };
enum class Style { Filled, Outlined, Both };

struct EdgeCase {
    std::string Name;
    friend void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.Name; }
    MetafileKind Kind;
    Bytes File;
    std::string Ink;
};

constexpr int Side = 13;

Bytes EmfShape(Shape shape, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    switch (shape) {
    case Shape::Rectangle:
        return EmfRectangle(l, t, r, b);
    case Shape::Ellipse:
        return EmfRecord(Ellipse, Params().I32s({l, t, r, b}));
    case Shape::RoundRect:
        return EmfRecord(RoundRect, Params().I32s({l, t, r, b, 4, 4}));
    }
    return {};
}

Bytes WmfShape(Shape shape, std::int16_t l, std::int16_t t, std::int16_t r, std::int16_t b) {
    switch (shape) {
    case Shape::Rectangle:
        return WmfRecord(wmr::WRectangle, Params().I16s({b, r, t, l}));
    case Shape::Ellipse:
        return WmfRecord(wmr::WEllipse, Params().I16s({b, r, t, l}));
    case Shape::RoundRect:
        return WmfRecord(wmr::WRoundRect, Params().I16s({4, 4, b, r, t, l}));
    }
    return {};
}

// The red brush or the null one, the black pen or the null one.
std::vector<Bytes> EmfStyle(Style style) {
    std::vector<Bytes> r{EmfCreateBrush(1, 0, RefRed), EmfSelect(1)};
    if (style == Style::Outlined) {
        r.push_back(EmfSelect(0x80000005));
    }
    if (style == Style::Filled) {
        r.push_back(EmfSelect(0x80000008));
    }
    return r;
}

std::vector<Bytes> WmfStyle(Style style) {
    const std::uint16_t brush = style == Style::Outlined ? 1 : 0; // BS_NULL, BS_SOLID
    const std::uint16_t pen = style == Style::Filled ? 5 : 0;     // PS_NULL, PS_SOLID
    return {WmfRecord(wmr::WCreateBrushIndirect, Params().U16(brush).U32(RefRed).U16(0)),
            WmfRecord(wmr::WSelectObject, Params().U16(0)),
            WmfRecord(wmr::WCreatePenIndirect, Params().U16(pen).I16s({0, 0}).U32(0)),
            WmfRecord(wmr::WSelectObject, Params().U16(1))};
}

// A placeable classic metafile of Side pixels, its box unitsPerPixel
// logical units a pixel.
Bytes Wmf(std::vector<Bytes> records, std::int16_t unitsPerPixel) {
    WmfHeader h;
    h.Placeable = true;
    h.Right = static_cast<std::int16_t>(Side * unitsPerPixel);
    h.Bottom = h.Right;
    h.UnitsPerInch = static_cast<std::uint16_t>(96 * unitsPerPixel);
    return WmfFile(h, records);
}

std::vector<EdgeCase> Cases() {
    std::vector<EdgeCase> cases;
    const std::pair<Shape, const char*> shapes[] = {{Shape::Rectangle, "Rectangle"},
                                                    {Shape::Ellipse, "Ellipse"},
                                                    {Shape::RoundRect, "RoundRect"}};
    const std::pair<Style, const char*> styles[] = {{Style::Filled, "Filled"},
                                                    {Style::Outlined, "Outlined"},
                                                    {Style::Both, "FilledAndOutlined"}};
    for (const auto& [shape, shapeName] : shapes) {
        for (const auto& [style, styleName] : styles) {
            const std::string name = std::string(shapeName) + styleName;
            std::vector<Bytes> emf = EmfStyle(style);
            emf.push_back(EmfShape(shape, 1, 1, 11, 11));
            cases.push_back({"Emf" + name, MetafileKind::Emf, EmfFile(EmfOfSize(Side, Side), emf),
                             "1,1-10,10"});
            std::vector<Bytes> wmf = WmfStyle(style);
            wmf.push_back(WmfShape(shape, 1, 1, 11, 11));
            cases.push_back({"Wmf" + name, MetafileKind::Wmf, Wmf(wmf, 1), "1,1-10,10"});
            // Two logical units a pixel: the box (3, 3)-(21, 21) is
            // 1.5-10.5 pixels, rounded to 2-11.
            std::vector<Bytes> half = WmfStyle(style);
            half.push_back(WmfShape(shape, 3, 3, 21, 21));
            cases.push_back({"WmfHalfPixel" + name, MetafileKind::Wmf, Wmf(half, 2), "2,2-10,10"});
        }
    }
    return cases;
}

class ShapeEdges : public testing::TestWithParam<EdgeCase> {};

TEST_P(ShapeEdges, LeaveOutRightAndBottom) {
    const TBitmap picture = ReadMetafile(GetParam().File, GetParam().Kind);
    EXPECT_EQ(InkBox(picture), GetParam().Ink);
}

INSTANTIATE_TEST_SUITE_P(Metafile, ShapeEdges, testing::ValuesIn(Cases()),
                         [](const auto& c) { return c.param.Name; });

// The outline runs along the last pixels inside, the fill up to it.
TEST(ShapeEdges, OutlineAndFillOfARectangle) {
    std::vector<Bytes> records = EmfStyle(Style::Both);
    records.push_back(EmfShape(Shape::Rectangle, 0, 0, 4, 3));
    const TBitmap picture = ReadMetafile(EmfFile(EmfOfSize(5, 4), records), MetafileKind::Emf);
    EXPECT_EQ(Letters(picture), (std::vector<std::string>{"KKKK.", "KRRK.", "KKKK.", "....."}));
}

// The lengths of the runs of ink along one row (or column) of a picture.
std::vector<int> Runs(const TBitmap& b, int at, bool row) {
    std::vector<int> runs;
    int run = 0;
    const int n = row ? b.Width() : b.Height();
    for (int i = 0; i <= n; ++i) {
        const bool ink = i < n && (row ? b.Pixel(i, at) : b.Pixel(at, i)) != White;
        if (ink) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

// A frame of a one-unit pen is as thick on every side as the unit is
// wide, in whole pixels (and one pixel where the unit is thinner), drawn
// as a rectangle or as lines alike: widths between two sizes drew sides
// of either thickness, two and three pixels on one frame.
TEST(ShapeEdges, OneUnitFramesAreWholePixelsOnEverySide) {
    struct Scale {
        std::uint16_t UnitsPerInch; // of a 100-unit box
        int Thickness;
    };
    for (const Scale s : {Scale{192, 1}, Scale{74, 1}, Scale{60, 2}, Scale{40, 2}, Scale{30, 3}}) {
        const double pixelsPerUnit = 96.0 / s.UnitsPerInch;
        WmfHeader h;
        h.Placeable = true;
        h.Right = 100;
        h.Bottom = 100;
        h.UnitsPerInch = s.UnitsPerInch;
        const std::vector<Bytes> pen{
            WmfRecord(wmr::WCreatePenIndirect, Params().U16(0).I16s({1, 0}).U32(0)),
            WmfRecord(wmr::WSelectObject, Params().U16(0)),
            WmfRecord(wmr::WCreateBrushIndirect, Params().U16(1).U32(0).U16(0)),
            WmfRecord(wmr::WSelectObject, Params().U16(1))};
        const std::vector<std::pair<const char*, Bytes>> frames{
            {"rectangle", WmfShape(Shape::Rectangle, 20, 20, 80, 80)},
            {"lines", WmfRecord(wmr::WPolyline,
                                Params().U16(5).I16s({20, 20, 79, 20, 79, 79, 20, 79, 20, 20}))}};
        for (const auto& [name, frame] : frames) {
            std::vector<Bytes> records = pen;
            records.push_back(frame);
            const TBitmap picture = ReadMetafile(WmfFile(h, records), MetafileKind::Wmf);
            const int middle = static_cast<int>(50 * pixelsPerUnit);
            const std::vector<int> sides{s.Thickness, s.Thickness};
            EXPECT_EQ(Runs(picture, middle, true), sides)
                << name << " at " << pixelsPerUnit << " pixels a unit, left and right";
            EXPECT_EQ(Runs(picture, middle, false), sides)
                << name << " at " << pixelsPerUnit << " pixels a unit, top and bottom";
        }
    }
}

} // namespace
