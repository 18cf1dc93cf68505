/*
 * Generates a large made-up engineering drawing as an enhanced metafile, alone or over a bitmap
 * scan, and a simpler one as a classic metafile. DrawingRecords builds the record list for both
 * enhanced forms, while TechnicalDrawingWmf builds its own list without the zigzags, centre lines,
 * title block and stamp. Record order is drawing order: objects are created first, then selected
 * by index, and a selection holds until the next of its kind. Each call starts its own Numbers
 * from the same seed, so earlier calls have no influence.
 */
#include "tests/support/TechnicalDrawing.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace mfwriter {

namespace {

// The same sequence on every run and machine.
class Numbers {
public:
    // Returns 0 to n - 1, and 0 for any n below 1, which also avoids a division by zero. The top
    // 31 bits are used because the low bits of such a generator repeat after short periods. Every
    // call advances the state, so an added or removed call shifts all later positions.
    int Below(int n) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(std::max(n, 1)));
    }

private:
    std::uint64_t state_ = 0x5EED;
};

const std::array<std::u16string, 6> Labels{u"Деталь 12-A", u"ø40 H7",      u"Вал приводной",
                                           u"M12×1.5",     u"Лист 3 из 8", u"Ra 3.2"};

// A 16 × 16 stamp, a ring of colour on white.
Bytes Stamp() {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Four times the squared distance from the centre at 7.5, doubled so that it stays an
            // integer. The ring lies between radii of about 5.5 and 7.1: in row 7, x = 1 gives 169
            // + 1 = 170 and is coloured, x = 0 gives 226 and stays white.
            const int d = (2 * x - 15) * (2 * x - 15) + (2 * y - 15) * (2 * y - 15);
            pixels.push_back(d > 120 && d < 200 ? 0xC03020 : 0xFFFFFF);
        }
    }
    return PackedDib(16, 16, pixels);
}

// What both formats draw, in the order they draw it.
struct Sheet {
    int Width;
    int Height;
    // Scales the amount of content. In DrawingRecords 400 means 400 lines, 40 zigzags, 40
    // rectangles, 20 ellipses, 10 centre lines and 100 labels.
    int Lines;
};

// A scan in grey stripes, as RLE8 codes: runs of 250 pixels.
Bytes Scan(int width, int height) {
    bmpwriter::BmpLayout layout;
    layout.BitsPerPixel = 8;
    layout.Compression = 1;
    layout.Palette = {0xF0F0F0, 0xD8D8D8};
    layout.ColorsUsed = 2;
    Bytes rows;
    for (int y = 0; y < height; ++y) {
        // Each run is a count and a palette index, and 250 fits the count's byte. A width of 600
        // gives runs of 250, 250 and 100. The index also flips every 250 rows, so the two greys
        // alternate in both directions.
        for (int x = 0; x < width; x += 250) {
            rows.push_back(static_cast<std::uint8_t>(std::min(250, width - x)));
            rows.push_back(static_cast<std::uint8_t>((x / 250 + y / 250) % 2));
        }
        // A zero count is an escape: 0, 0 ends a row, and 0, 1 ends the bitmap in place of the
        // last row's end.
        rows.insert(rows.end(), {0, static_cast<std::uint8_t>(y + 1 < height ? 0 : 1)});
    }
    Bytes dib =
        bmpwriter::HeadersAndTable(layout, width, height, static_cast<std::uint32_t>(rows.size()));
    dib.insert(dib.end(), rows.begin(), rows.end());
    return dib;
}

std::vector<Bytes> DrawingRecords(const Sheet& s);

} // namespace

Bytes TechnicalDrawingEmf(int width, int height, int lines) {
    return EmfFile(EmfOfSize(width, height), DrawingRecords(Sheet{width, height, lines}));
}

Bytes TracedScanEmf(int width, int height, int lines, int scanWidth, int scanHeight) {
    // The scan comes first so that the drawing lies on top of it. The 8 bytes added to the header
    // are its two palette entries of 4 bytes each, and must change with the palette in Scan.
    std::vector<Bytes> r{EmfStretchDib(0, 0, width, height, Scan(scanWidth, scanHeight),
                                       PackedDibHeaderBytes + 8, scanWidth, scanHeight)};
    const std::vector<Bytes> drawing = DrawingRecords(Sheet{width, height, lines});
    r.insert(r.end(), drawing.begin(), drawing.end());
    return EmfFile(EmfOfSize(width, height), r);
}

namespace {

std::vector<Bytes> DrawingRecords(const Sheet& s) {
    using namespace emr;
    Numbers n;
    const auto poly = [](std::uint32_t type, const std::vector<std::int32_t>& xy) {
        Params p;
        // The bounds come first, given as an empty rectangle with right and bottom below left and
        // top. xy holds x and y in turn, so four values make two points.
        p.I32s({0, 0, -1, -1}).U32(static_cast<std::uint32_t>(xy.size() / 2));
        for (const std::int32_t v : xy) {
            p.I32(v);
        }
        return EmfRecord(type, p);
    };
    // The high bit marks a stock object, which needs no create record. With this brush selected,
    // shapes are drawn as outlines only.
    constexpr std::uint32_t NullBrush = 0x80000005;
    // Indices 1 to 8 are given explicitly here and used by the selects below; they must stay under
    // the header's 16 handles. Pen and brush colours keep red in the low byte, so 0x0000C0 is a
    // red, whereas the stamp's pixels have red in the high byte. Background mode 1 is transparent,
    // so labels don't blot out the lines behind them.
    std::vector<Bytes> r{
        EmfCreatePen(1, 0, 1, 0x000000),          EmfCreatePen(2, 0, 5, 0x202020),
        EmfCreatePen(3, 2, 1, 0x0000C0),          EmfCreateBrush(4, 0, 0xE0F0FF),
        EmfCreateBrush(5, 2, 0x606060, 3),        EmfFont(6, -24, u"Arial", 400, 0, false, 204),
        EmfFont(7, -60, u"Times New Roman", 700), EmfCreatePen(8, 0, 1, 0xC8C8C8),
        EmfRecord(SetBkMode, Params().U32(1)),
    };
    // The frame.
    r.insert(r.end(), {EmfSelect(2), EmfSelect(NullBrush),
                       EmfRectangle(20, 20, s.Width - 20, s.Height - 20)});
    // The grid, every 120 pixels across the sheet.
    r.push_back(EmfSelect(8));
    for (int x = 120; x < s.Width; x += 120) {
        r.push_back(poly(Polyline, {x, 20, x, s.Height - 20}));
    }
    for (int y = 120; y < s.Height; y += 120) {
        r.push_back(poly(Polyline, {20, y, s.Width - 20, y}));
    }
    // Short lines and polylines.
    r.push_back(EmfSelect(1));
    for (int i = 0; i < s.Lines; ++i) {
        const int x = n.Below(s.Width);
        const int y = n.Below(s.Height);
        // The end lies -750 to 749 from the start in each direction, so lines may run off the
        // sheet.
        r.push_back(poly(Polyline, {x, y, x + n.Below(1500) - 750, y + n.Below(1500) - 750}));
        if (i % 10 == 0) {
            std::vector<std::int32_t> chain;
            // A zigzag of 20 points, 40 apart, whose y alternates between 0 and 30 below the
            // start.
            for (int k = 0; k < 20; ++k) {
                chain.insert(chain.end(), {x + 40 * k, y + (k % 2) * 30});
            }
            r.push_back(poly(Polyline, chain));
        }
    }
    // Filled and hatched parts, and circles.
    for (int i = 0; i < s.Lines / 10; ++i) {
        const int x = n.Below(s.Width);
        const int y = n.Below(s.Height);
        // The hatched brush for every fifth part, the solid one for the rest. The ellipse on even
        // turns uses the same brush.
        r.push_back(EmfSelect(i % 5 == 0 ? 5 : 4));
        r.push_back(EmfRectangle(x, y, x + 100 + n.Below(700), y + 100 + n.Below(500)));
        if (i % 2 == 0) {
            const int d = 20 + n.Below(300);
            r.push_back(EmfRecord(Ellipse, Params().I32s({x, y, x + d, y + d})));
        }
    }
    // Centre lines, dashed.
    r.push_back(EmfSelect(3));
    for (int i = 0; i < s.Lines / 40; ++i) {
        const int x = n.Below(s.Width);
        const int y = n.Below(s.Height);
        r.push_back(poly(Polyline, {x, y, x + 2000, y}));
    }
    // Labels.
    r.push_back(EmfSelect(6));
    for (int i = 0; i < s.Lines / 4; ++i) {
        r.push_back(EmfExtTextOutW(n.Below(s.Width), n.Below(s.Height),
                                   Labels[static_cast<std::size_t>(i) % Labels.size()]));
    }
    // The title block, and the stamp in it.
    const int tx = std::max(0, s.Width - 2400);
    const int ty = std::max(0, s.Height - 800);
    // The null brush must be selected again because the filled parts left brush 4 or 5 in place,
    // which would paint over the drawing here. The stamp has 24-bit pixels and no colour table, so
    // its header size is the plain 40 bytes.
    r.insert(r.end(),
             {EmfSelect(2), EmfSelect(NullBrush), EmfRectangle(tx, ty, s.Width - 40, s.Height - 40),
              EmfSelect(7), EmfExtTextOutW(tx + 40, ty + 40, u"Сборочный чертёж — Assembly"),
              EmfStretchDib(tx + 1900, ty + 200, 400, 400, Stamp(), PackedDibHeaderBytes, 16, 16)});
    return r;
}

} // namespace

Bytes TechnicalDrawingWmf(int width, int height, int lines) {
    using namespace wmr;
    const Sheet s{width, height, lines};
    Numbers n;
    // Classic metafiles hold 16-bit coordinates. Clamping turns 40000 into 32767, where a plain
    // cast would wrap to -25536.
    const auto i16 = [](int v) {
        return static_cast<std::int16_t>(std::clamp(v, -32768, 32767));
    };
    const auto line = [&](int x0, int y0, int x1, int y1) {
        return WmfRecord(WPolyline, Params().U16(2).I16s({i16(x0), i16(y0), i16(x1), i16(y1)}));
    };
    const auto rect = [&](std::uint16_t f, int l, int t, int rr, int b) {
        // Classic records store these arguments last first: bottom, right, top, left. Polyline
        // points keep their natural x, y order.
        return WmfRecord(f, Params().I16s({i16(b), i16(rr), i16(t), i16(l)}));
    };
    const auto select = [](std::uint16_t index) {
        return WmfRecord(WSelectObject, Params().U16(index));
    };
    // Objects 0 to 5: thin and wide pens, a solid and a hatched brush, a
    // font, a hollow brush.
    Params font;
    // Height, width, two angles and weight, then italic, underline, strikeout and character set,
    // then four more single-byte fields written as one zero word. The face name follows as bytes
    // with a closing zero.
    font.I16s({-24, 0, 0, 0, 400}).U8(0).U8(0).U8(0).U8(0).U32(0);
    for (const char c : std::string("Arial")) {
        font.U8(static_cast<std::uint8_t>(c));
    }
    font.U8(0);
    // These records carry no index: each object takes the lowest free slot, so its place in this
    // list is its number. Moving or inserting one would change what every select below refers to.
    std::vector<Bytes> r{
        WmfRecord(WCreatePenIndirect, Params().U16(0).I16s({1, 0}).U32(0x000000)),
        WmfRecord(WCreatePenIndirect, Params().U16(0).I16s({5, 0}).U32(0x202020)),
        WmfRecord(WCreateBrushIndirect, Params().U16(0).U32(0xE0F0FF).U16(0)),
        WmfRecord(WCreateBrushIndirect, Params().U16(2).U32(0x606060).U16(3)),
        WmfRecord(WCreateFontIndirect, font),
        WmfRecord(WCreateBrushIndirect, Params().U16(1).U32(0).U16(0)),
        WmfRecord(WSetBkMode, Params().U16(1)),
    };
    // The wide pen and hollow brush draw the frame, then the thin pen is selected for the grid and
    // everything after it.
    r.insert(r.end(), {select(1), select(5), rect(WRectangle, 20, 20, s.Width - 20, s.Height - 20),
                       select(0)});
    for (int x = 120; x < s.Width; x += 120) {
        r.push_back(line(x, 20, x, s.Height - 20));
    }
    for (int y = 120; y < s.Height; y += 120) {
        r.push_back(line(20, y, s.Width - 20, y));
    }
    for (int i = 0; i < s.Lines; ++i) {
        const int x = n.Below(s.Width);
        const int y = n.Below(s.Height);
        r.push_back(line(x, y, x + n.Below(1500) - 750, y + n.Below(1500) - 750));
    }
    for (int i = 0; i < s.Lines / 10; ++i) {
        const int x = n.Below(s.Width);
        const int y = n.Below(s.Height);
        r.push_back(select(i % 5 == 0 ? 3 : 2));
        r.push_back(rect(WRectangle, x, y, x + 100 + n.Below(700), y + 100 + n.Below(500)));
        if (i % 2 == 0) {
            const int d = 20 + n.Below(300);
            r.push_back(rect(WEllipse, x, y, x + d, y + d));
        }
    }
    r.push_back(select(4));
    for (int i = 0; i < s.Lines / 4; ++i) {
        const std::string text = "Part " + std::to_string(i);
        Params p;
        p.U16(static_cast<std::uint16_t>(text.size()));
        for (const char c : text) {
            p.U8(static_cast<std::uint8_t>(c));
        }
        // The text is padded to a whole word before the position: "Part 12" has 7 bytes, so one
        // zero follows. y is stored before x.
        p.Pad(2).I16s({i16(n.Below(s.Height)), i16(n.Below(s.Width))});
        r.push_back(WmfRecord(WTextOut, p));
    }
    WmfHeader h;
    // The records set no window, so the placeable box alone states the picture's extent. At the
    // default 96 units per inch, a width of 960 is 10 inches.
    h.Placeable = true;
    h.Right = i16(s.Width);
    h.Bottom = i16(s.Height);
    return WmfFile(h, r);
}

} // namespace mfwriter
