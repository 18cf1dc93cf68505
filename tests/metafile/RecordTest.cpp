// What each kind of record draws: small metafiles built record by record,
// each with the picture it must become (letter by letter where the exact
// pixels are the point, at a few telling places otherwise).

#include "MetafilePictures.h"
#include "platform/metafile/MetafileReader.h"
#include "tests/support/MetafileWriter.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace mfwriter;
using namespace mfwriter::emr;

namespace {

// Runs hand-built metafiles through ReadMetafile and holds the bitmap that comes back against a
// picture written in letters. Small builders turn shapes, objects and clips into record bytes,
// Cases() strings them into complete files in memory, and one parameterized test reads each file,
// checks its size and then its pixels. A drawing record uses whatever pen, brush, mapping and clip
// the earlier records left, so the order of records within a case is part of what it tests.
// Enhanced metafiles name their object slots themselves, while classic ones get them by order of
// creation. The hatch test stands apart because it counts rows instead of fixing which of them are
// coloured.
struct RecordCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores, which is what GoogleTest accepts.
    const char* Name;
    // GoogleTest finds this through the argument's type when it lists or reports a parameter;
    // without it the struct would be shown as a dump of its raw bytes.
    friend void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.Name; }
    // Handed to ReadMetafile beside the bytes, so it must match the builder that made File: Emf or
    // EmfFile for the one kind, Wmf or WmfFile for the other.
    MetafileKind Kind;
    Bytes File;
    // The size expected of the result in pixels, which need not be the numbers in the file: a box
    // of 192 × 96 units at 192 units per inch is expected as 96 × 48.
    int Width;
    int Height;
    // One string a row from the top, one letter a pixel: '.' is white, K black, and R, G, B and C
    // are red, green, blue and cyan. The number of strings must equal Height and their length
    // Width.
    std::vector<std::string> Picture; // every pixel, or empty
    // Column, row and letter, counted from 0 at the top left. They suit curves, whose exact edge
    // pixels are not the point, and pictures too large to write out, such as the one 150000 rows
    // tall. With both lists empty a case would check no more than the size.
    std::vector<Probe> Probes;        // else these
};

// An enhanced metafile width × height pixels, one device unit a pixel.
Bytes Emf(int width, int height, const std::vector<Bytes>& records) {
    // The header from EmfOfSize is used as it comes. A case that needs another frame or a denser
    // reference device changes that header itself and calls EmfFile directly.
    return EmfFile(EmfOfSize(width, height), records);
}

// Pens and brushes in slots 1 and 2 (and selected).
Bytes RedBrush() {
    // Style 0 is a solid brush. Creating it in slot 2 does not put it to use: the cases follow it
    // with EmfSelect(2). A second brush goes into slot 3, so that both exist at once and a case
    // can tell which of them was selected.
    return EmfCreateBrush(2, 0, RefRed);
}
// The high bit marks a stock object, which needs no creating record and takes no slot. Cases about
// fills select it because the default pen would draw a black outline over the edge pixels, as
// RectangleWithPen shows.
const Bytes NullPen = EmfSelect(0x80000008);
// A stock object like NullPen, for shapes of which nothing but the outline should appear.
const Bytes NullBrush = EmfSelect(0x80000005);

// Fits the records that hold a box, a count and 32-bit points, here Polyline, Polygon, PolylineTo
// and PolyBezierTo; Polygon16 is written out by hand because its points are 16-bit. The list is
// flat, x before y, and must have an even length: {0, 1, 4, 1} gives a count of 2, the points
// (0,1) and (4,1).
Bytes Points(std::uint32_t type, std::initializer_list<std::int32_t> xy) {
    // The leading box has its right and bottom before its left and top, which is an empty one. The
    // cases expect their shapes to be drawn all the same, so a reader that clipped to this box
    // would fail them.
    return EmfRecord(
        type,
        Params().I32s({0, 0, -1, -1}).U32(static_cast<std::uint32_t>(xy.size() / 2)).I32s(xy));
}

// A polygon over column 0 of a picture `height` pixels tall whose right side
// runs up and down between columns 1 and 2 `edges` times: every row crosses
// all those edges, which cancel in pairs.
Bytes ManyEdgedPolygon(std::int32_t height, int edges) {
    // The number of edges must be even. Each pair goes from (1,0) to (2,height) and back along the
    // same line, so it adds nothing under either fill rule; an odd number would end at (2,height)
    // and leave a filled triangle to the right of column 0. The clip case passes 4000 edges over
    // 20000 rows and expects column 0 to be red from top to bottom and column 3 to stay white.
    Params points;
    // The count stands before the points, so it is worked out ahead of the loop: two points here,
    // one for each edge, and two at the end. With 2 edges that is 6: (0,0), (1,0), (2,height),
    // (1,0), (1,height), (0,height).
    points.I32s({0, 0, -1, -1}).U32(static_cast<std::uint32_t>(edges + 4)).I32s({0, 0, 1, 0});
    for (int i = 0; i < edges; ++i) {
        // Even steps run down to (2,height) and odd ones back up to (1,0), so after an even number
        // of steps the outline is at (1,0) again.
        points.I32s(i % 2 == 0 ? std::initializer_list<std::int32_t>{2, height}
                               : std::initializer_list<std::int32_t>{1, 0});
    }
    // From (1,0) straight down to (1,height) is the one right-hand edge without a partner, and it
    // bounds column 0. The polygon closes itself from (0,height) to (0,0).
    return EmfRecord(Polygon, points.I32s({1, height, 0, height}));
}

// For records whose whole content is a box, with no bounds or count in front as Points writes
// them. The cases use it for ellipses, one drawn directly and one collected into a clip path.
Bytes Rect(std::uint32_t type, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    return EmfRecord(type, Params().I32s({l, t, r, b}));
}

// A 2 × 2 bitmap, top row red and green, bottom row blue and black.
const Bytes Quad = PackedDib(2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0x000000});

// The bare six numbers without a record around them, because SetWorldTransform takes them alone
// and ModifyWorldTransform wants a mode after them. A point maps to x·m11 + y·m21 + dx and x·m12 +
// y·m22 + dy, so Xform(2, 0, 0, 2, 4, 0) takes (2,2) to (8,4), and a 2 × 2 square fills columns 4
// to 7 of rows 0 to 3.
Bytes Xform(float m11, float m12, float m21, float m22, float dx, float dy) {
    return Params().F32(m11).F32(m12).F32(m21).F32(m22).F32(dx).F32(dy).Data();
}

// Rectangles come as left, top, right, bottom, with right and bottom left out: {0, 0, 1, 1, 3, 0,
// 4, 1} is the pixels 0 and 3 of the top row. The list's length must be a multiple of four. An
// empty list still writes the region's header, and ClipRegionThenReset expects that, with mode 5,
// to lift the clip so that the next rectangle fills its whole row.
Bytes ClipRegion(std::uint32_t mode, std::initializer_list<std::int32_t> rects) {
    Params region;
    // The header gives its own size of 32 bytes, the type for rectangles, how many there are and
    // how many bytes they take. Eight coordinates make 8 / 4 = 2 rectangles and 8 × 4 = 32 bytes.
    // The region's bounds after them are left at zero, so the clip has to come from the rectangles
    // themselves.
    region.U32(32)
        .U32(1)
        .U32(static_cast<std::uint32_t>(rects.size() / 4))
        .U32(static_cast<std::uint32_t>(rects.size() * 4))
        .I32s({0, 0, 0, 0})
        .I32s(rects);
    // The region's size in bytes precedes it in the record, which is why the region is built to
    // its end first. For two rectangles the size is 32 + 32 = 64.
    return EmfRecord(
        ExtSelectClipRgn,
        Params().U32(static_cast<std::uint32_t>(region.Size())).U32(mode).Raw(region.Data()));
}

// A classic metafile with a placeable box of width × height at 96 units
// per inch: one logical unit a pixel.
Bytes Wmf(int width, int height, const std::vector<Bytes>& records) {
    // For cases that want a fixed picture size. Those about a file without a box pass a plain
    // WmfHeader to WmfFile instead, since the size must then come from the window extent or from
    // what is drawn.
    WmfHeader h;
    h.Placeable = true;
    // The box's edges are 16-bit signed numbers, so a width or height above 32767 would not
    // survive the cast.
    h.Right = static_cast<std::int16_t>(width);
    h.Bottom = static_cast<std::int16_t>(height);
    return WmfFile(h, records);
}

// The record names no slot: the reader puts the brush into the lowest free one, and the order of
// creating records decides what WmfSelect must ask for. In WmfObjectsTakeTheLowestFreeSlot red
// takes 0 and green 1, red is deleted, blue takes 0 again, and the null pen lands in 2.
Bytes WmfBrush(std::uint32_t colorRef) {
    // Style, colour and hatch. Style 0 is solid, so the hatch has no effect, but its field still
    // has to be there.
    return WmfRecord(wmr::WCreateBrushIndirect, Params().U16(0).U32(colorRef).U16(0));
}
// Unlike the enhanced metafiles' NullPen this is an ordinary object that takes up a slot and must
// be selected by its index. After a single brush it is number 1; in WmfRestoreDc, with two brushes
// before it, number 2.
Bytes WmfNullPen() {
    // Style 5 is the pen that draws nothing. The width is stored as a point, hence two numbers,
    // and neither it nor the colour matters here.
    return WmfRecord(wmr::WCreatePenIndirect, Params().U16(5).I16s({0, 0}).U32(0));
}
// Slots count from 0, and pens and brushes share one table. The index says nothing of the kind;
// the object found there decides whether the pen or the brush is replaced.
Bytes WmfSelect(std::uint16_t index) {
    return WmfRecord(wmr::WSelectObject, Params().U16(index));
}
// Stored bottom, right, top, left.
Bytes WmfRect(std::int16_t l, std::int16_t t, std::int16_t r, std::int16_t b) {
    // The hand-written classic records in the table are reversed in the same way: a window extent
    // of {7, 12} is 12 wide and 7 high, and a clip of {2, 3, 0, 1} keeps columns 1 and 2 of rows 0
    // and 1. Lists of points are not reversed; there x comes first.
    return WmfRecord(wmr::WRectangle, Params().I16s({b, r, t, l}));
}

// The table is built at the first call and kept for the rest of the run, so the reference stays
// valid. It copies NullPen, NullBrush and Quad, which are themselves constructed at start-up, so
// it must not be called before they are.
const std::vector<RecordCase>& Cases() {
    // Several probes are placed to tell two readings apart. ModifyWorldTransform doubles before
    // the earlier move by 4, so the square starts at column 4; in the other order it would start
    // at 8. The absolute RestoreDc goes back to the first of three saves, where the brush was red;
    // taken as one step back it would leave blue. The anisotropic case maps x = 0 to (0 + 20) / 10
    // = 2 and x = 50 to 7, so column 2 is red and column 7 white. Red XORed onto white gives cyan,
    // and once more gives white.
    static const std::vector<RecordCase> cases{
        // ---- The picture's size and placement ----
        {"EmfFrameAt96Dpi", MetafileKind::Emf, Emf(30, 20, {}), 30, 20, {}, {{0, 0, '.'}}},
        {"EmfFrameOffsetMovesTheDrawing",
         MetafileKind::Emf,
         [] {
             EmfHeader h = EmfOfSize(6, 4);
             // Frames are measured in hundredths of a millimetre, 2540 to the inch. The division
             // drops its remainder: 5080 / 96 gives 52, which is 1.97 pixels, so the reader has to
             // round to the nearest pixel to arrive at 2.
             h.FrameLeft = 2 * 2540 / 96; // the frame starts 2 pixels right
             // The right edge moves by the same amount, which keeps the frame 6 pixels wide;
             // otherwise the picture would come out about 4 wide. It has to follow the line that
             // sets FrameLeft.
             h.FrameRight += h.FrameLeft;
             // Columns 2 to 4 of the device become columns 0 to 2 of the picture, since its left
             // edge is now at 2.
             return EmfFile(h, {RedBrush(), EmfSelect(2), NullPen, EmfRectangle(2, 0, 5, 4)});
         }(),
         6,
         4,
         {"RRR...", "RRR...", "RRR...", "RRR..."},
         {}},
        {"EmfReferenceDeviceScales",
         MetafileKind::Emf,
         [] {
             EmfHeader h = EmfOfSize(8, 8);
             // The frame is a physical size, so the picture remains 8 × 8 while the drawing's
             // coordinates shrink by half.
             h.DevicePixelsX = h.DevicePixelsY = 960; // two device units a pixel
             // Nine device units are four and a half pixels. The white probe at (4,4) is the
             // telling one: at one unit a pixel it would be red.
             return EmfFile(h, {RedBrush(), EmfSelect(2), NullPen, EmfRectangle(0, 0, 9, 9)});
         }(),
         8,
         8,
         {},
         {{0, 0, 'R'}, {3, 3, 'R'}, {4, 4, '.'}}},
        {"WmfPlaceableBoxAtItsUnitsPerInch",
         MetafileKind::Wmf,
         [] {
             WmfHeader h;
             h.Placeable = true;
             h.Right = 192;
             h.Bottom = 96;
             // 192 units to the inch make the box 1 inch by half an inch, which at 96 pixels per
             // inch is 96 × 48.
             h.UnitsPerInch = 192;
             // The brush is created first and so is slot 0, the pen slot 1. The rectangle's 21
             // units are 10.5 pixels: the probe at 10 is red and the one at 11 white, whereas at
             // 96 units per inch both would be red.
             return WmfFile(h, {WmfBrush(RefRed), WmfSelect(0), WmfNullPen(), WmfSelect(1),
                                WmfRect(0, 0, 21, 21)});
         }(),
         96,
         48,
         {},
         {{0, 0, 'R'}, {10, 10, 'R'}, {11, 11, '.'}}},
        {"WmfWithoutBoxTakesItsWindowExtent",
         MetafileKind::Wmf,
         WmfFile(WmfHeader{},
                 {WmfRecord(wmr::WSetMapMode, Params().I16(8)),
                  WmfRecord(wmr::WSetWindowExt, Params().I16s({7, 12})), WmfBrush(RefRed),
                  WmfSelect(0), WmfNullPen(), WmfSelect(1), WmfRect(0, 0, 3, 3)}),
         12,
         7,
         {},
         {{0, 0, 'R'}, {2, 2, 'R'}, {3, 3, '.'}}},
        {"WmfWithoutExtentIsWhatItDraws",
         MetafileKind::Wmf,
         WmfFile(WmfHeader{}, {WmfBrush(RefRed), WmfSelect(0), WmfNullPen(), WmfSelect(1),
                               WmfRect(10, 20, 15, 23)}),
         5,
         3,
         {"RRRRR", "RRRRR", "RRRRR"},
         {}},

        // ---- Shapes ----
        {"RectangleLeavesOutRightAndBottom",
         MetafileKind::Emf,
         Emf(7, 6, {RedBrush(), EmfSelect(2), NullPen, EmfRectangle(1, 1, 6, 5)}),
         7,
         6,
         {".......", ".RRRRR.", ".RRRRR.", ".RRRRR.", ".RRRRR.", "......."},
         {}},
        {"RectangleWithPen",
         MetafileKind::Emf,
         Emf(7, 6, {RedBrush(), EmfSelect(2), EmfRectangle(1, 1, 6, 5)}),
         7,
         6,
         {".......", ".KKKKK.", ".KRRRK.", ".KRRRK.", ".KKKKK.", "......."},
         {}},
        {"NullBrushDrawsTheOutlineOnly",
         MetafileKind::Emf,
         Emf(5, 5, {NullBrush, EmfRectangle(0, 0, 5, 5)}),
         5,
         5,
         {"KKKKK", "K...K", "K...K", "K...K", "KKKKK"},
         {}},
        {"PolylineLeavesOutItsLastPixel",
         MetafileKind::Emf,
         Emf(6, 3, {Points(Polyline, {0, 1, 4, 1})}),
         6,
         3,
         {"......", "KKKK..", "......"},
         {}},
        {"LineToFromMoveTo",
         MetafileKind::Emf,
         Emf(4, 4,
             {EmfRecord(MoveToEx, Params().I32s({1, 0})),
              EmfRecord(LineTo, Params().I32s({1, 3}))}),
         4,
         4,
         {".K..", ".K..", ".K..", "...."},
         {}},
        {"Polygon16",
         MetafileKind::Emf,
         Emf(6, 6,
             {RedBrush(), EmfSelect(2), NullPen,
              EmfRecord(Polygon16,
                        Params().I32s({0, 0, -1, -1}).U32(4).I16s({1, 1, 5, 1, 5, 5, 1, 5}))}),
         6,
         6,
         {"......", ".RRRR.", ".RRRR.", ".RRRR.", ".RRRR.", "......"},
         {}},
        // A pentagram: its middle is outside under the alternate rule,
        // inside under the winding rule.
        {"AlternateFillLeavesTheMiddle",
         MetafileKind::Emf,
         Emf(21, 21,
             {RedBrush(), EmfSelect(2), NullPen,
              Points(Polygon, {10, 0, 16, 20, 0, 7, 20, 7, 4, 20})}),
         21,
         21,
         {},
         {{10, 11, '.'}, {10, 3, 'R'}}},
        {"WindingFillFillsTheMiddle",
         MetafileKind::Emf,
         Emf(21, 21,
             {RedBrush(), EmfSelect(2), NullPen, EmfRecord(SetPolyFillMode, Params().U32(2)),
              Points(Polygon, {10, 0, 16, 20, 0, 7, 20, 7, 4, 20})}),
         21,
         21,
         {},
         {{10, 11, 'R'}, {10, 3, 'R'}}},
        {"PolyPolygonHoles",
         MetafileKind::Emf,
         Emf(10, 10,
             {RedBrush(), EmfSelect(2), NullPen,
              EmfRecord(PolyPolygon,
                        Params()
                            .I32s({0, 0, -1, -1})
                            .U32(2)
                            .U32(8)
                            .U32s({4, 4})
                            .I32s({0, 0, 10, 0, 10, 10, 0, 10, 3, 3, 7, 3, 7, 7, 3, 7}))}),
         10,
         10,
         {},
         {{1, 1, 'R'}, {5, 5, '.'}, {8, 8, 'R'}}},
        {"EllipseFillsItsMiddleNotItsCorners",
         MetafileKind::Emf,
         Emf(20, 20, {RedBrush(), EmfSelect(2), NullPen, Rect(Ellipse, 0, 0, 20, 20)}),
         20,
         20,
         {},
         {{10, 10, 'R'}, {1, 1, '.'}, {18, 18, '.'}, {10, 1, 'R'}}},
        {"RoundRectKeepsItsCornersWhite",
         MetafileKind::Emf,
         Emf(20, 20,
             {RedBrush(), EmfSelect(2), NullPen,
              EmfRecord(RoundRect, Params().I32s({0, 0, 20, 20, 10, 10}))}),
         20,
         20,
         {},
         {{0, 0, '.'}, {10, 0, 'R'}, {0, 10, 'R'}, {10, 10, 'R'}}},
        // From 3 o'clock counter-clockwise to 12: the top right quarter.
        {"PieIsAQuarter",
         MetafileKind::Emf,
         Emf(20, 20,
             {RedBrush(), EmfSelect(2), NullPen,
              EmfRecord(Pie, Params().I32s({0, 0, 21, 21, 20, 10, 10, 0}))}),
         20,
         20,
         {},
         {{15, 5, 'R'}, {5, 5, '.'}, {5, 15, '.'}, {15, 15, '.'}}},
        {"ClockwisePieIsTheRest",
         MetafileKind::Emf,
         Emf(20, 20,
             {RedBrush(), EmfSelect(2), NullPen, EmfRecord(SetArcDirection, Params().U32(2)),
              EmfRecord(Pie, Params().I32s({0, 0, 21, 21, 20, 10, 10, 0}))}),
         20,
         20,
         {},
         {{15, 5, '.'}, {5, 5, 'R'}, {5, 15, 'R'}, {15, 15, 'R'}}},
        {"ChordCutsAlongItsEnds",
         MetafileKind::Emf,
         Emf(20, 20,
             {RedBrush(), EmfSelect(2), NullPen,
              EmfRecord(Chord, Params().I32s({0, 0, 21, 21, 20, 10, 10, 0}))}),
         20,
         20,
         {},
         {{17, 3, 'R'}, {12, 8, '.'}}},
        {"ArcIsOnlyItsCurve",
         MetafileKind::Emf,
         Emf(20, 20, {EmfRecord(Arc, Params().I32s({0, 0, 21, 21, 20, 10, 10, 0}))}),
         20,
         20,
         {},
         {{15, 5, '.'}, {10, 0, 'K'}, {17, 3, 'K'}}},
        {"SetPixel",
         MetafileKind::Emf,
         Emf(3, 2, {EmfRecord(SetPixelV, Params().I32s({1, 1}).U32(RefBlue))}),
         3,
         2,
         {"...", ".B."},
         {}},

        // ---- Pens and brushes ----
        {"WidePenIsAsWideAsItSays",
         MetafileKind::Emf,
         Emf(12, 12,
             {EmfCreatePen(1, 0x10000 | 0x200, 5, RefBlue), EmfSelect(1),
              Points(Polyline, {0, 6, 12, 6})}),
         12,
         12,
         {},
         {{6, 4, 'B'}, {6, 8, 'B'}, {6, 3, '.'}, {6, 9, '.'}}},
        {"NullPenDrawsNothing",
         MetafileKind::Emf,
         Emf(4, 4, {EmfCreatePen(1, 5, 1, RefBlue), EmfSelect(1), Points(Polyline, {0, 1, 4, 1})}),
         4,
         4,
         {"....", "....", "....", "...."},
         {}},
        {"DashedPenHasGaps",
         MetafileKind::Emf,
         Emf(60, 3,
             {EmfCreatePen(1, 1, 0, RefBlue), EmfSelect(1), Points(Polyline, {0, 1, 60, 1})}),
         60,
         3,
         {},
         {{2, 1, 'B'}, {20, 1, '.'}, {26, 1, 'B'}}},
        // A classic pen wider than a pixel ignores its dash style: with flat
        // caps its dashes would leave gaps at 9, 21, 33 …
        {"WideClassicDashedPenDrawsSolid",
         MetafileKind::Wmf,
         WmfFile(
             WmfHeader{},
             {WmfRecord(wmr::WSetMapMode, Params().I16(8)),
              WmfRecord(wmr::WSetWindowExt, Params().I16s({5, 60})),
              WmfRecord(wmr::WCreatePenIndirect, Params().U16(1 | 0x200).I16s({3, 0}).U32(RefBlue)),
              WmfSelect(0), WmfRecord(wmr::WPolyline, Params().I16(2).I16s({0, 2, 60, 2}))}),
         60,
         5,
         {},
         {{2, 2, 'B'}, {10, 2, 'B'}, {22, 2, 'B'}, {34, 2, 'B'}}},
        {"DibPatternBrushTiles",
         MetafileKind::Emf,
         Emf(4, 4,
             {EmfRecord(CreateDibPatternBrushPt,
                        Params()
                            .U32(2)
                            .U32(0)
                            .U32(32)
                            .U32(PackedDibHeaderBytes)
                            .U32(32 + PackedDibHeaderBytes)
                            .U32(static_cast<std::uint32_t>(Quad.size()) - PackedDibHeaderBytes)
                            .Raw(Quad)),
              EmfSelect(2), NullPen, EmfRectangle(0, 0, 5, 5)}),
         4,
         4,
         {"RGRG", "BKBK", "RGRG", "BKBK"},
         {}},
        {"StockBlackBrush",
         MetafileKind::Emf,
         Emf(3, 3, {EmfSelect(0x80000004), NullPen, EmfRectangle(0, 0, 3, 3)}),
         3,
         3,
         {"KKK", "KKK", "KKK"},
         {}},
        {"DeletedObjectSelectsNothing",
         MetafileKind::Emf,
         Emf(3, 3,
             {RedBrush(), EmfCreateBrush(3, 0, RefBlue), EmfSelect(2),
              EmfRecord(DeleteObject, Params().U32(3)), EmfSelect(3), NullPen,
              EmfRectangle(0, 0, 3, 3)}),
         3,
         3,
         {"RRR", "RRR", "RRR"},
         {}},
        {"XorPenTwiceGivesBackWhite",
         MetafileKind::Emf,
         Emf(3, 3,
             {EmfRecord(SetRop2, Params().U32(7)), RedBrush(), EmfSelect(2), NullPen,
              EmfRectangle(0, 0, 3, 3), EmfRectangle(0, 0, 2, 2)}),
         3,
         3,
         {"..C", "..C", "CCC"},
         {}},

        // ---- Mapping ----
        {"AnisotropicMapsWindowToViewport",
         MetafileKind::Emf,
         Emf(10, 10,
             {EmfRecord(SetMapMode, Params().U32(8)),
              EmfRecord(SetWindowExtEx, Params().I32s({100, 100})),
              EmfRecord(SetViewportExtEx, Params().I32s({10, 10})),
              EmfRecord(SetWindowOrgEx, Params().I32s({-20, 0})), RedBrush(), EmfSelect(2), NullPen,
              EmfRectangle(0, 0, 50, 50)}),
         10,
         10,
         {},
         {{2, 0, 'R'}, {5, 3, 'R'}, {1, 0, '.'}, {7, 0, '.'}}},
        {"IsotropicKeepsUnitsSquare",
         MetafileKind::Emf,
         Emf(20, 20,
             {EmfRecord(SetMapMode, Params().U32(7)),
              EmfRecord(SetWindowExtEx, Params().I32s({10, 10})),
              EmfRecord(SetViewportExtEx, Params().I32s({20, 10})), RedBrush(), EmfSelect(2),
              NullPen, EmfRectangle(0, 0, 10, 10)}),
         20,
         20,
         {},
         {{8, 8, 'R'}, {12, 5, '.'}}},
        // A tenth of a millimetre a unit, y upwards: 10 mm is 37.8 pixels.
        {"LoMetricCountsUpwards",
         MetafileKind::Emf,
         Emf(50, 50,
             {EmfRecord(SetMapMode, Params().U32(2)),
              EmfRecord(SetViewportOrgEx, Params().I32s({0, 50})), RedBrush(), EmfSelect(2),
              NullPen, EmfRectangle(0, 0, 100, 100)}),
         50,
         50,
         {},
         {{1, 48, 'R'}, {36, 13, 'R'}, {39, 48, '.'}, {1, 10, '.'}}},
        {"WorldTransformScalesAndMoves",
         MetafileKind::Emf,
         Emf(10, 10,
             {EmfRecord(SetWorldTransform, Params().Raw(Xform(2, 0, 0, 2, 4, 0))), RedBrush(),
              EmfSelect(2), NullPen, EmfRectangle(0, 0, 2, 2)}),
         10,
         10,
         {},
         {{4, 0, 'R'}, {6, 2, 'R'}, {3, 0, '.'}, {8, 0, '.'}}},
        {"ModifyWorldTransformMultipliesOnTheLeft",
         MetafileKind::Emf,
         Emf(10, 10,
             {EmfRecord(SetWorldTransform, Params().Raw(Xform(1, 0, 0, 1, 4, 0))),
              EmfRecord(ModifyWorldTransform, Params().Raw(Xform(2, 0, 0, 2, 0, 0)).U32(2)),
              RedBrush(), EmfSelect(2), NullPen, EmfRectangle(0, 0, 2, 2)}),
         10,
         10,
         {},
         {{4, 0, 'R'}, {7, 3, 'R'}, {8, 4, '.'}}},
        {"RestoreDcBringsBackTheBrush",
         MetafileKind::Emf,
         Emf(3, 3,
             {RedBrush(), EmfSelect(2), EmfRecord(SaveDc), EmfCreateBrush(3, 0, RefBlue),
              EmfSelect(3), EmfRecord(RestoreDc, Params().I32(-1)), NullPen,
              EmfRectangle(0, 0, 3, 3)}),
         3,
         3,
         {"RRR", "RRR", "RRR"},
         {}},
        {"RestoreDcToAnAbsoluteLevel",
         MetafileKind::Emf,
         Emf(3, 3,
             {RedBrush(), EmfSelect(2), EmfRecord(SaveDc), EmfCreateBrush(3, 0, RefBlue),
              EmfSelect(3), EmfRecord(SaveDc), EmfRecord(SaveDc),
              EmfRecord(RestoreDc, Params().I32(1)), NullPen, EmfRectangle(0, 0, 3, 3)}),
         3,
         3,
         {"RRR", "RRR", "RRR"},
         {}},

        // ---- Paths and clipping ----
        {"FillPath",
         MetafileKind::Emf,
         Emf(6, 6,
             {RedBrush(), EmfSelect(2), EmfRecord(BeginPath),
              EmfRecord(MoveToEx, Params().I32s({1, 1})), Points(PolylineTo, {5, 1, 5, 5, 1, 5}),
              EmfRecord(CloseFigure), EmfRecord(EndPath),
              EmfRecord(FillPath, Params().I32s({0, 0, -1, -1}))}),
         6,
         6,
         {"......", ".RRRR.", ".RRRR.", ".RRRR.", ".RRRR.", "......"},
         {}},
        {"StrokePathDrawsNoFill",
         MetafileKind::Emf,
         Emf(6, 6,
             {RedBrush(), EmfSelect(2), EmfRecord(BeginPath),
              EmfRecord(MoveToEx, Params().I32s({0, 0})), Points(PolylineTo, {5, 0, 5, 5, 0, 5}),
              EmfRecord(CloseFigure), EmfRecord(EndPath),
              EmfRecord(StrokePath, Params().I32s({0, 0, -1, -1}))}),
         6,
         6,
         {},
         {{0, 0, 'K'}, {5, 3, 'K'}, {2, 2, '.'}}},
        {"PathBezier",
         MetafileKind::Emf,
         Emf(20, 20,
             {EmfRecord(BeginPath), EmfRecord(MoveToEx, Params().I32s({0, 19})),
              Points(PolyBezierTo, {0, 0, 19, 0, 19, 19}), EmfRecord(EndPath),
              EmfRecord(StrokePath, Params().I32s({0, 0, -1, -1}))}),
         20,
         20,
         {},
         {{10, 5, 'K'}, {10, 0, '.'}, {10, 10, '.'}}},
        {"IntersectClipRect",
         MetafileKind::Emf,
         Emf(6, 4,
             {EmfRecord(IntersectClipRect, Params().I32s({2, 1, 4, 3})), RedBrush(), EmfSelect(2),
              NullPen, EmfRectangle(0, 0, 7, 5)}),
         6,
         4,
         {"......", "..RR..", "..RR..", "......"},
         {}},
        // Taller than the toolkit turns into a region in one piece.
        {"ClipPathOverAVeryTallPicture",
         MetafileKind::Emf,
         Emf(2, 150000,
             {EmfRecord(BeginPath), Points(Polygon, {0, 0, 1, 0, 1, 150000, 0, 150000, 0, 75000}),
              EmfRecord(EndPath), EmfRecord(SelectClipPath, Params().U32(5)), RedBrush(),
              EmfSelect(2), NullPen, EmfRectangle(0, 0, 3, 150001)}),
         2,
         150000,
         {},
         {{0, 0, 'R'}, {0, 149999, 'R'}, {1, 149999, '.'}}},
        // Made into a region span by span, this clip took gigabytes.
        {"ClipPathOfThousandsOfEdgesAcrossEveryRow",
         MetafileKind::Emf,
         Emf(4, 20000,
             {EmfRecord(BeginPath), ManyEdgedPolygon(20000, 4000), EmfRecord(EndPath),
              EmfRecord(SelectClipPath, Params().U32(5)), RedBrush(), EmfSelect(2), NullPen,
              EmfRectangle(0, 0, 5, 20001)}),
         4,
         20000,
         {},
         {{0, 0, 'R'}, {0, 19999, 'R'}, {3, 10000, '.'}}},
        {"ExcludeClipRect",
         MetafileKind::Emf,
         Emf(4, 3,
             {EmfRecord(ExcludeClipRect, Params().I32s({1, 1, 3, 2})), RedBrush(), EmfSelect(2),
              NullPen, EmfRectangle(0, 0, 5, 4)}),
         4,
         3,
         {"RRRR", "R..R", "RRRR"},
         {}},
        {"ClipRegionThenReset",
         MetafileKind::Emf,
         Emf(4, 2,
             {ClipRegion(5, {0, 0, 1, 1, 3, 0, 4, 1}), RedBrush(), EmfSelect(2), NullPen,
              EmfRectangle(0, 0, 5, 3), ClipRegion(5, {}), EmfCreateBrush(3, 0, RefBlue),
              EmfSelect(3), EmfRectangle(0, 1, 5, 3)}),
         4,
         2,
         {"R..R", "BBBB"},
         {}},
        {"SaveDcKeepsTheClip",
         MetafileKind::Emf,
         Emf(4, 1,
             {EmfRecord(SaveDc), ClipRegion(5, {0, 0, 1, 1}),
              EmfRecord(RestoreDc, Params().I32(-1)), RedBrush(), EmfSelect(2), NullPen,
              EmfRectangle(0, 0, 5, 2)}),
         4,
         1,
         {"RRRR"},
         {}},
        {"ClipPath",
         MetafileKind::Emf,
         Emf(20, 20,
             {EmfRecord(BeginPath), Rect(Ellipse, 0, 0, 21, 21), EmfRecord(EndPath),
              EmfRecord(SelectClipPath, Params().U32(5)), RedBrush(), EmfSelect(2), NullPen,
              EmfRectangle(0, 0, 21, 21)}),
         20,
         20,
         {},
         {{10, 10, 'R'}, {0, 0, '.'}, {19, 19, '.'}}},

        // ---- Bitmaps ----
        {"StretchDibitsStretches",
         MetafileKind::Emf,
         Emf(4, 4, {EmfStretchDib(0, 0, 4, 4, Quad, PackedDibHeaderBytes, 2, 2)}),
         4,
         4,
         {"RRGG", "RRGG", "BBKK", "BBKK"},
         {}},
        {"StretchDibitsMirrors",
         MetafileKind::Emf,
         Emf(2, 2, {EmfStretchDib(2, 0, -2, 2, Quad, PackedDibHeaderBytes, 2, 2)}),
         2,
         2,
         {"GR", "KB"},
         {}},
        {"StretchDibitsSourceCountsFromTheBottom",
         MetafileKind::Emf,
         Emf(2, 1,
             {EmfRecord(StretchDiBits,
                        Params()
                            .I32s({0, 0, -1, -1})
                            .I32s({0, 0, 0, 0, 2, 1})
                            .U32(80)
                            .U32(PackedDibHeaderBytes)
                            .U32(80 + PackedDibHeaderBytes)
                            .U32(static_cast<std::uint32_t>(Quad.size()) - PackedDibHeaderBytes)
                            .U32(0)
                            .U32(0x00CC0020)
                            .I32s({2, 1})
                            .Raw(Quad))}),
         2,
         1,
         {"BK"},
         {}},
        {"PatBltWithoutBitmap",
         MetafileKind::Emf,
         Emf(3, 2,
             {RedBrush(), EmfSelect(2),
              EmfRecord(BitBlt, Params()
                                    .I32s({0, 0, -1, -1})
                                    .I32s({0, 0, 2, 1})
                                    .U32(0x00F00021)
                                    .I32s({0, 0})
                                    .F32(1)
                                    .F32(0)
                                    .F32(0)
                                    .F32(1)
                                    .F32(0)
                                    .F32(0)
                                    .U32(0)
                                    .U32(0)
                                    .U32s({0, 0, 0, 0}))}),
         3,
         2,
         {"RR.", "..."},
         {}},

        // ---- Records passed over ----
        {"CommentsAndUnknownRecordsAreSkipped",
         MetafileKind::Emf,
         Emf(3, 1,
             {EmfRecord(Comment, Params().U32(8).U32(0x2B464D45).U32(0x4001).U32(1)),
              EmfRecord(250, Params().U32(7).U32(7)), RedBrush(), EmfSelect(2), NullPen,
              EmfRectangle(0, 0, 2, 2)}),
         3,
         1,
         {"RR."},
         {}},

        // ---- Classic metafiles ----
        {"WmfRectangle",
         MetafileKind::Wmf,
         Wmf(5, 4, {WmfBrush(RefRed), WmfSelect(0), WmfRect(1, 1, 5, 4)}),
         5,
         4,
         {".....", ".KKKK", ".KRRK", ".KKKK"},
         {}},
        {"WmfObjectsTakeTheLowestFreeSlot",
         MetafileKind::Wmf,
         Wmf(2, 2,
             {WmfBrush(RefRed), WmfBrush(RefGreen), WmfRecord(wmr::WDeleteObject, Params().U16(0)),
              WmfBrush(RefBlue), WmfSelect(0), WmfNullPen(), WmfSelect(2), WmfRect(0, 0, 3, 3)}),
         2,
         2,
         {"BB", "BB"},
         {}},
        {"WmfWindowOriginAndExtent",
         MetafileKind::Wmf,
         Wmf(10, 10,
             {WmfRecord(wmr::WSetWindowOrg, Params().I16s({100, 100})),
              WmfRecord(wmr::WSetWindowExt, Params().I16s({100, 100})), WmfBrush(RefRed),
              WmfSelect(0), WmfNullPen(), WmfSelect(1), WmfRect(150, 150, 200, 200)}),
         10,
         10,
         {},
         {{5, 5, 'R'}, {8, 8, 'R'}, {4, 4, '.'}}},
        {"WmfPolyPolygon",
         MetafileKind::Wmf,
         Wmf(10, 10,
             {WmfBrush(RefRed), WmfSelect(0), WmfNullPen(), WmfSelect(1),
              WmfRecord(wmr::WPolyPolygon,
                        Params().U16(2).U16s({4, 4}).I16s(
                            {0, 0, 10, 0, 10, 10, 0, 10, 3, 3, 7, 3, 7, 7, 3, 7}))}),
         10,
         10,
         {},
         {{1, 1, 'R'}, {5, 5, '.'}}},
        {"WmfIntersectClipRect",
         MetafileKind::Wmf,
         Wmf(4, 2,
             {WmfRecord(wmr::WIntersectClipRect, Params().I16s({2, 3, 0, 1})), WmfBrush(RefRed),
              WmfSelect(0), WmfNullPen(), WmfSelect(1), WmfRect(0, 0, 5, 3)}),
         4,
         2,
         {".RR.", ".RR."},
         {}},
        {"WmfStretchDib",
         MetafileKind::Wmf,
         Wmf(4, 2,
             {WmfRecord(wmr::WStretchDib,
                        Params().U32(0x00CC0020).U16(0).I16s({2, 2, 0, 0, 2, 4, 0, 0}).Raw(Quad))}),
         4,
         2,
         {"RRGG", "BBKK"},
         {}},
        {"WmfDibBitBlt",
         MetafileKind::Wmf,
         Wmf(3, 3,
             {WmfRecord(wmr::WDibBitBlt,
                        Params().U32(0x00CC0020).I16s({0, 0, 2, 2, 1, 1}).Raw(Quad))}),
         3,
         3,
         {"...", ".RG", ".BK"},
         {}},
        {"WmfDibPatternBrush",
         MetafileKind::Wmf,
         Wmf(4, 2,
             {WmfRecord(wmr::WDibCreatePatternBrush, Params().U16(5).U16(0).Raw(Quad)),
              WmfSelect(0), WmfNullPen(), WmfSelect(1), WmfRect(0, 0, 5, 3)}),
         4,
         2,
         {"RGRG", "BKBK"},
         {}},
        {"WmfRestoreDc",
         MetafileKind::Wmf,
         Wmf(2, 2,
             {WmfBrush(RefRed), WmfSelect(0), WmfRecord(wmr::WSaveDc), WmfBrush(RefBlue),
              WmfSelect(1), WmfRecord(wmr::WRestoreDc, Params().I16(-1)), WmfNullPen(),
              WmfSelect(2), WmfRect(0, 0, 3, 3)}),
         2,
         2,
         {"RR", "RR"},
         {}},
    };
    return cases;
}

// Adds nothing to the GoogleTest base but the parameter's type and the suite's name.
class Records : public testing::TestWithParam<RecordCase> {};

TEST_P(Records, DrawTheirPicture) {
    const RecordCase& c = GetParam();
    // A refused file arrives here as an exception. It is not caught, so GoogleTest reports it as
    // this case's failure and goes on to the next one.
    const TBitmap picture = ReadMetafile(c.File, c.Kind);
    // The sizes are asserted, not merely expected, because the probes below index rows and letters
    // without a bounds check; a picture of the wrong size has to end the test here.
    ASSERT_EQ(picture.Width(), c.Width);
    ASSERT_EQ(picture.Height(), c.Height);
    const std::vector<std::string> drawn = Letters(picture);
    // An empty Picture means that the case relies on probes; compared anyway, it would fail
    // against the rows that were drawn.
    if (!c.Picture.empty()) {
        EXPECT_EQ(drawn, c.Picture);
    }
    // Checked with EXPECT, so one run reports all the probes that miss, which shows better than
    // the first alone how a shape has shifted.
    for (const Probe& p : c.Probes) {
        // Row first, then column: the probe {10, 11, '.'} reads letter 10 of row 11. A probe must
        // lie within Width and Height. The extent of the ink is worked out only when the
        // comparison fails, as GoogleTest evaluates the message just then.
        EXPECT_EQ(drawn[static_cast<std::size_t>(p.Y)][static_cast<std::size_t>(p.X)], p.Want)
            << "at " << p.X << "," << p.Y << "; ink " << InkBox(picture);
    }
}

// The last argument names each test after its case, as in
// Metafile/Records.DrawTheirPicture/FillPath, so that one can be run by a filter; by default they
// would be numbered, and the numbers would shift with each case inserted.
INSTANTIATE_TEST_SUITE_P(Metafile, Records, testing::ValuesIn(Cases()),
                         [](const auto& c) { return std::string(c.param.Name); });

// Hatches repeat every 8 pixels: a horizontal hatch colours one row in 8
// across the whole shape, and leaves the others to the background.
TEST(Hatch, HorizontalHatchIsOneRowInEight) {
    // The same hatch in both background modes: 1 is transparent and leaves the white paper between
    // the lines, 2 is opaque and fills the gaps with the background colour.
    for (const bool opaque : {false, true}) {
        // The background colour is set in both passes, so the transparent one also shows that blue
        // is ignored. The brush is of style 2, hatched, with hatch 0, the horizontal one, and the
        // rectangle reaches past the 16 pixels so that no edge of the picture is left uncovered.
        const Bytes file =
            Emf(16, 16,
                {EmfRecord(SetBkMode, Params().U32(opaque ? 2 : 1)),
                 EmfRecord(SetBkColor, Params().U32(RefBlue)), EmfCreateBrush(2, 2, RefRed, 0),
                 EmfSelect(2), NullPen, EmfRectangle(0, 0, 17, 17)});
        const std::vector<std::string> drawn = Letters(ReadMetafile(file, MetafileKind::Emf));
        int hatched = 0;
        for (const std::string& row : drawn) {
            // A row counts as hatched only if it is red over its full width. One with a gap goes
            // to the other branch and fails there, since that asks for a row of pure background.
            if (row == std::string(16, 'R')) {
                ++hatched;
            } else {
                EXPECT_EQ(row, std::string(16, opaque ? 'B' : '.')) << opaque;
            }
        }
        // Sixteen rows hold two lines of a pattern that repeats every eight, wherever the pattern
        // starts, so the test does not tie the reader to a brush origin. The flag in the message
        // tells which of the two passes failed.
        EXPECT_EQ(hatched, 2) << opaque;
    }
}

} // namespace
