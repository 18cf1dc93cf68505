/*
 * Builds small EMF and WMF files in memory and returns each with a name. Bodies are written field
 * by field into Params, wrapped by EmfRecord or WmfRecord, then handed as an ordered list to Emf
 * or Wmf, which put a pen and a brush in front and add the file header. Records act on the state
 * left by those before them, so their order within a sample is part of the sample. Object numbers
 * depend on that too: the shared pen and brush take the first numbers, and a sample's own objects
 * come after. Nothing is kept between calls.
 */
#include "MetafileSamples.h"

namespace mfwriter {

using namespace emr;
using namespace wmr;

namespace {

// Takes the list by value because it adds to the front. The pen is object 1 and the brush object
// 2, so a sample that creates its own objects starts at 3; a lower number would replace one of
// these. Each object is created before it is selected, and both are in force before the sample's
// first record.
Bytes Emf(std::vector<Bytes> records) {
    records.insert(records.begin(), {EmfCreatePen(1, 0, 2, 0x0000FF), EmfSelect(1),
                                     EmfCreateBrush(2, 0, 0x00FF00), EmfSelect(2)});
    return EmfFile(EmfOfSize(24, 16), records);
}

// Writes the body shared by the 32-bit poly records: a bounds rectangle, a point count, then the
// points. The count is half the number of values, so {1, 1, 20, 3, 10, 15} gives 3. Values must
// come in x, y pairs, as nothing here checks for an odd one.
Params Points32(std::initializer_list<std::int32_t> xy) {
    Params p;
    p.I32s({0, 0, 20, 20}).U32(static_cast<std::uint32_t>(xy.size() / 2)).I32s(xy);
    return p;
}

// The count stays 32 bits wide here and only the coordinates shrink to 16, so three points take 12
// bytes instead of 24.
Params Points16(std::initializer_list<std::int16_t> xy) {
    Params p;
    p.I32s({0, 0, 20, 20}).U32(static_cast<std::uint32_t>(xy.size() / 2)).I16s(xy);
    return p;
}

// Lays out region data: a 32-byte header, then four 32-bit values per rectangle. One rectangle
// gives a count of 1, 16 bytes of rectangles and 48 bytes in all; two give 64. Callers write that
// total by hand before the region, so a change in the number of rectangles must change their 48 or
// 64 as well. The bounds are fixed at 24 × 16, whatever the rectangles cover.
Bytes Region(std::initializer_list<std::int32_t> rects) {
    Params p;
    p.U32(32).U32(1).U32(static_cast<std::uint32_t>(rects.size() / 4));
    p.U32(static_cast<std::uint32_t>(rects.size() * 4)).I32s({0, 0, 24, 16}).I32s(rects);
    return p.Data();
}

// A BitBlt-shaped record (bounds, destination, rop, source, transform,
// colour, usage, bitmap offsets) with the 2 × 2 bitmap after it.
Bytes Blit(std::uint32_t type, bool stretch) {
    const Bytes dib = PackedDib(2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
    // Offsets count from the start of the record, so this includes the 8 bytes of type and size
    // that EmfRecord adds. The fields written below take 92 bytes, which makes 100; the stretching
    // form has two more 32-bit values, which makes 108.
    const std::uint32_t fixed = stretch ? 108 : 100;
    Params p;
    p.I32s({0, 0, 20, 20}).I32s({1, 1, 8, 8}).U32(0x00CC0020).I32s({0, 0});
    p.F32(1).F32(0).F32(0).F32(1).F32(0).F32(0).U32(0).U32(0);
    // Offset and length of the bitmap header, then offset and length of its pixels. The pixels
    // follow the header directly, so their offset is the header's offset plus its length.
    p.U32(fixed)
        .U32(PackedDibHeaderBytes)
        .U32(fixed + PackedDibHeaderBytes)
        .U32(static_cast<std::uint32_t>(dib.size()) - PackedDibHeaderBytes);
    // The source width and height belong only to the stretching form and must come before the
    // bitmap, or the offsets above would point 8 bytes wrong.
    if (stretch) {
        p.I32s({2, 2});
    }
    p.Raw(dib);
    return EmfRecord(type, p);
}

} // namespace

// The "objects" sample walks through reuse of a number. Brush 3 is created, selected and used,
// then deleted; a stock object is selected in its place, and the pattern brush is created under 3
// again and selected. Numbers with the top bit set, such as 0x80000005, name stock objects, which
// no record creates. The "text" sample creates font 4 twice, so the second EmfSelect(4) must stay
// after the second EmfFont to pick up the new font.
std::vector<Sample> EmfSamples() {
    const Bytes dib = PackedDib(2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
    // The first value is the object number, 3, which the "objects" sample has freed by the time it
    // uses this record. The bitmap starts at 32: 8 bytes of type and size and six 32-bit fields.
    Params pattern;
    pattern.U32(3)
        .U32(0)
        .U32(32)
        .U32(PackedDibHeaderBytes)
        .U32(32 + PackedDibHeaderBytes)
        .U32(static_cast<std::uint32_t>(dib.size()) - PackedDibHeaderBytes)
        .Raw(dib);
    // The bitmap starts at 76: 8 bytes of type and size, 16 of bounds, 24 of positions and sizes,
    // 16 of offsets and lengths, and three closing fields. The last of those, 2, is the number of
    // pixel rows supplied and has to match the bitmap's height.
    Params dibits;
    dibits.I32s({0, 0, 20, 20})
        .I32s({2, 2, 0, 0, 2, 2})
        .U32(76)
        .U32(PackedDibHeaderBytes)
        .U32(76 + PackedDibHeaderBytes)
        .U32(static_cast<std::uint32_t>(dib.size()) - PackedDibHeaderBytes)
        .U32(0)
        .U32(0)
        .U32(2)
        .Raw(dib);
    // Creates object 5. The four zeros after the number are the offsets and lengths of a bitmap
    // this pen doesn't have. Near the end, the first 2 counts the dash lengths that follow, 4 and
    // 2; adding a length means raising that count.
    Params extPen;
    extPen.U32(5)
        .U32(0)
        .U32(0)
        .U32(0)
        .U32(0)
        .U32(0x10000 | 7 | 0x200 | 0x1000)
        .U32(3)
        .U32(0)
        .U32(0xFF00FF)
        .U32(0)
        .U32(2)
        .U32(4)
        .U32(2);
    // The string starts at 76, after 8 bytes of type and size and 68 of fixed fields. Its three
    // one-byte characters are followed by a zero that fills the 32-bit unit, so the advances start
    // at 80. The count stays 3 because the filler is not text, and there is one advance for each
    // character.
    Params text;
    text.I32s({0, 0, -1, -1})
        .U32(1)
        .F32(0)
        .F32(0)
        .I32s({2, 12})
        .U32(3)
        .U32(76)
        .U32(0x6)
        .I32s({1, 1, 20, 14})
        .U32(80)
        .Raw({'A', 0xC0, 'z', 0})
        .I32s({5, 5, 5});
    // Six floats of a transform that turns and slightly shrinks, with a shift of (2, 1), followed
    // by a mode. ModifyWorldTransform reads the mode to choose how the transform combines with the
    // current one; SetWorldTransform has no such field, so there the 0 is just a spare word at the
    // end.
    const auto xform = [](std::uint32_t mode) {
        return Params().F32(0.9f).F32(0.3f).F32(-0.3f).F32(0.9f).F32(2).F32(1).U32(mode);
    };
    // In "savedc", two saves are followed by a restore of -2, which goes back past both and undoes
    // the SetMapMode between them before the rectangle is drawn; the last restore names saved
    // level 1 by its number instead of counting back. In "polypolyline" the body holds 2 lines, 4
    // points in all, then the points per line {2, 2}, whose sum must equal that 4. In "clip" the
    // closing ExtSelectClipRgn gives a region size of 0 and no region, which removes the clip
    // built up before it.
    return {
        {"polybezier", Emf({EmfRecord(PolyBezier, Points32({1, 1, 5, 20, 15, -5, 22, 14}))})},
        {"polygon", Emf({EmfRecord(Polygon, Points32({1, 1, 20, 3, 10, 15}))})},
        {"polyline", Emf({EmfRecord(Polyline, Points32({1, 1, 20, 3, 10, 15}))})},
        {"polybezierto", Emf({EmfRecord(MoveToEx, Params().I32s({2, 2})),
                              EmfRecord(PolyBezierTo, Points32({5, 20, 15, -5, 22, 14}))})},
        {"polylineto", Emf({EmfRecord(PolylineTo, Points32({20, 3, 10, 15}))})},
        {"polypolyline", Emf({EmfRecord(PolyPolyline, Params()
                                                          .I32s({0, 0, 20, 20})
                                                          .U32(2)
                                                          .U32(4)
                                                          .U32s({2, 2})
                                                          .I32s({1, 1, 9, 9, 12, 1, 20, 9}))})},
        {"polypolygon",
         Emf({EmfRecord(SetPolyFillMode, Params().U32(2)),
              EmfRecord(PolyPolygon, Params()
                                         .I32s({0, 0, 20, 20})
                                         .U32(2)
                                         .U32(6)
                                         .U32s({3, 3})
                                         .I32s({1, 1, 20, 1, 10, 15, 3, 3, 18, 3, 10, 12}))})},
        {"poly16",
         Emf({EmfRecord(Polygon16, Points16({1, 1, 20, 3, 10, 15})),
              EmfRecord(Polyline16, Points16({1, 14, 20, 2})),
              EmfRecord(PolyBezier16, Points16({1, 1, 5, 20, 15, -5, 22, 14})),
              EmfRecord(PolyBezierTo16, Points16({5, 20, 15, -5, 22, 14})),
              EmfRecord(PolylineTo16, Points16({3, 3, 4, 9})),
              EmfRecord(PolyPolyline16,
                        Params().I32s({0, 0, 20, 20}).U32(1).U32(2).U32(2).I16s({1, 1, 9, 9})),
              EmfRecord(
                  PolyPolygon16,
                  Params().I32s({0, 0, 20, 20}).U32(1).U32(3).U32(3).I16s({1, 1, 9, 9, 1, 9}))})},
        {"mapping", Emf({EmfRecord(SetMapMode, Params().U32(8)),
                         EmfRecord(SetWindowOrgEx, Params().I32s({-10, -10})),
                         EmfRecord(SetWindowExtEx, Params().I32s({100, 100})),
                         EmfRecord(SetViewportOrgEx, Params().I32s({1, 1})),
                         EmfRecord(SetViewportExtEx, Params().I32s({20, 14})),
                         EmfRecord(ScaleViewportExtEx, Params().I32s({3, 2, 1, 1})),
                         EmfRecord(ScaleWindowExtEx, Params().I32s({1, 1, 2, 3})),
                         EmfRectangle(0, 0, 50, 50)})},
        {"metric", Emf({EmfRecord(SetMapMode, Params().U32(2)), EmfRectangle(0, 0, 30, -30),
                        EmfRecord(SetMapMode, Params().U32(7)), EmfRectangle(0, 0, 3, 3)})},
        {"world", Emf({EmfRecord(SetWorldTransform, xform(0).Pad(4)),
                       EmfRecord(ModifyWorldTransform, xform(2)), EmfRectangle(2, 2, 12, 9),
                       EmfRecord(ModifyWorldTransform, xform(3)),
                       EmfRecord(Ellipse, Params().I32s({2, 2, 12, 9})),
                       EmfRecord(ModifyWorldTransform, xform(1))})},
        {"savedc",
         Emf({EmfRecord(SaveDc), EmfRecord(SetMapMode, Params().U32(3)), EmfRecord(SaveDc),
              EmfRecord(RestoreDc, Params().I32(-2)), EmfRectangle(1, 1, 9, 9), EmfRecord(SaveDc),
              EmfRecord(RestoreDc, Params().I32(1))})},
        {"shapes", Emf({EmfRecord(Ellipse, Params().I32s({1, 1, 12, 9})),
                        EmfRecord(RoundRect, Params().I32s({2, 2, 22, 14, 6, 4})),
                        EmfRecord(Arc, Params().I32s({1, 1, 20, 15, 20, 1, 1, 15})),
                        EmfRecord(SetArcDirection, Params().U32(2)),
                        EmfRecord(Chord, Params().I32s({1, 1, 20, 15, 20, 1, 1, 15})),
                        EmfRecord(Pie, Params().I32s({1, 1, 20, 15, 1, 15, 20, 1})),
                        EmfRecord(ArcTo, Params().I32s({1, 1, 20, 15, 1, 15, 20, 1})),
                        EmfRecord(AngleArc, Params().I32s({10, 8}).U32(6).F32(30).F32(200)),
                        EmfRecord(MoveToEx, Params().I32s({0, 0})),
                        EmfRecord(LineTo, Params().I32s({23, 15})),
                        EmfRecord(SetPixelV, Params().I32s({3, 3}).U32(0xFF))})},
        {"paths", Emf({EmfRecord(BeginPath),
                       EmfRecord(MoveToEx, Params().I32s({1, 1})),
                       EmfRecord(LineTo, Params().I32s({20, 4})),
                       EmfRecord(PolyBezierTo, Points32({5, 20, 15, -5, 2, 14})),
                       EmfRecord(CloseFigure),
                       EmfRectangle(3, 3, 9, 9),
                       EmfRecord(EndPath),
                       EmfRecord(StrokeAndFillPath, Params().I32s({0, 0, 20, 20})),
                       EmfRecord(BeginPath),
                       EmfRecord(Ellipse, Params().I32s({1, 1, 12, 9})),
                       EmfRecord(EndPath),
                       EmfRecord(FlattenPath),
                       EmfRecord(WidenPath),
                       EmfRecord(FillPath, Params().I32s({0, 0, 20, 20})),
                       EmfRecord(BeginPath),
                       EmfRectangle(1, 1, 6, 6),
                       EmfRecord(EndPath),
                       EmfRecord(StrokePath, Params().I32s({0, 0, 20, 20})),
                       EmfRecord(BeginPath),
                       EmfRectangle(1, 1, 6, 6),
                       EmfRecord(AbortPath)})},
        {"clip",
         Emf({EmfRecord(IntersectClipRect, Params().I32s({2, 2, 20, 14})),
              EmfRecord(ExcludeClipRect, Params().I32s({5, 5, 8, 8})),
              EmfRecord(OffsetClipRgn, Params().I32s({1, 1})), EmfRecord(BeginPath),
              EmfRecord(Ellipse, Params().I32s({1, 1, 22, 15})), EmfRecord(EndPath),
              EmfRecord(SelectClipPath, Params().U32(1)),
              EmfRecord(ExtSelectClipRgn, Params().U32(48).U32(2).Raw(Region({0, 0, 4, 4}))),
              EmfRecord(ExtSelectClipRgn,
                        Params().U32(64).U32(3).Raw(Region({0, 0, 4, 4, 8, 8, 12, 12}))),
              EmfRectangle(0, 0, 24, 16), EmfRecord(ExtSelectClipRgn, Params().U32(0).U32(5))})},
        {"regions",
         Emf({EmfRecord(FillRgn,
                        Params().I32s({0, 0, 20, 20}).U32(48).U32(2).Raw(Region({1, 1, 9, 9}))),
              EmfRecord(PaintRgn,
                        Params().I32s({0, 0, 20, 20}).U32(48).Raw(Region({10, 1, 19, 9})))})},
        {"objects", Emf({EmfCreateBrush(3, 2, 0x800080, 5), EmfSelect(3),
                         EmfRectangle(1, 1, 20, 14), EmfRecord(ExtCreatePen, extPen), EmfSelect(5),
                         EmfRecord(DeleteObject, Params().U32(3)), EmfSelect(0x80000005),
                         EmfRecord(Polyline, Points32({1, 1, 20, 14})),
                         EmfRecord(CreateDibPatternBrushPt, pattern), EmfSelect(3),
                         EmfRectangle(2, 2, 22, 14), EmfSelect(0x80000004), EmfSelect(0x80000007),
                         EmfRecord(SetRop2, Params().U32(7)), EmfRectangle(4, 4, 12, 12)})},
        {"text",
         Emf({EmfFont(4, -12, u"Arial", 700, 300, true), EmfSelect(4),
              EmfRecord(SetTextAlign, Params().U32(24 | 6)),
              EmfRecord(SetTextColor, Params().U32(0xFF)), EmfRecord(SetBkMode, Params().U32(2)),
              EmfRecord(SetBkColor, Params().U32(0xFFFF00)), EmfExtTextOutW(12, 10, u"Кд", {6, 6}),
              EmfFont(4, 10, u"Times New Roman", 0, 0, false, 204), EmfSelect(4),
              EmfRecord(SetTextAlign, Params().U32(1)), EmfRecord(ExtTextOutA, text)})},
        {"bitmaps",
         Emf({EmfStretchDib(1, 1, 10, 8, dib, PackedDibHeaderBytes, 2, 2), Blit(BitBlt, false),
              Blit(StretchBlt, true), EmfRecord(SetDiBitsToDevice, dibits),
              EmfRecord(Comment, Params().U32(8).U32(0x2B464D45).U32(0x4001))})},
    };
}

namespace {

// WMF create records carry no object number: a new object takes the lowest free slot. The pen
// therefore lands in slot 0 and the brush in slot 1, and a sample's first own object gets slot 2.
// Adding or removing a create record here would shift the slot numbers selected in the samples.
Bytes Wmf(std::vector<Bytes> records, bool placeable = true) {
    records.insert(records.begin(),
                   {WmfRecord(WCreatePenIndirect, Params().U16(0).I16s({2, 0}).U32(0xFF)),
                    WmfRecord(WSelectObject, Params().U16(0)),
                    WmfRecord(WCreateBrushIndirect, Params().U16(0).U32(0xFF00).U16(0)),
                    WmfRecord(WSelectObject, Params().U16(1))});
    // The box is set even when placeable is false, but WmfFile then leaves it out, so a reader has
    // to take the size from a window extent or from the drawing itself.
    WmfHeader h;
    h.Placeable = placeable;
    h.Right = 24;
    h.Bottom = 16;
    return WmfFile(h, records);
}

// Writes 18 bytes of fixed fields, then the face name. The angle, weight, italic and underline are
// the same for each font made here. The name must not be null.
Bytes WmfFont(std::int16_t height, std::uint8_t charset, const char* face) {
    Params p;
    p.I16s({height, 0, 450, 0, 700}).U8(1).U8(1).U8(0).U8(charset).U32(0);
    for (const char* c = face; *c != 0; ++c) {
        p.U8(static_cast<std::uint8_t>(*c));
    }
    // The terminating zero ends the name, which is not filled up to a fixed length. "Arial" takes
    // 6 bytes with it, for a body of 24 bytes; WmfRecord adds a byte where the total is odd.
    p.U8(0);
    return WmfRecord(WCreateFontIndirect, p);
}

} // namespace

// Many WMF records store their arguments last first, so y comes before x and bottom and right
// before top and left: {40, 40, 0, 0} for WRectangle is a box from (0, 0) to (40, 40), and {16,
// 24} for WSetWindowExt is 24 wide and 16 high. Point lists and the rectangle inside WExtTextOut
// keep the usual order. Swapping a pair by mistake still gives a valid record, only a different
// picture.
std::vector<Sample> WmfSamples() {
    const Bytes dib = PackedDib(2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
    // A 16-bit point count, then x, y pairs in reading order, without the bounds that EMF puts
    // first.
    const auto points = [](std::initializer_list<std::int16_t> xy) {
        return Params().U16(static_cast<std::uint16_t>(xy.size() / 2)).I16s(xy);
    };
    // In "objects" the brush takes slot 2, the palette 3 and the region 4. Deleting 3 frees it, so
    // the pattern brush lands there and the next pen, finding 0 to 4 taken, goes to 5; the select
    // records rely on this count. In "text" the 3-byte string is padded to an even length before
    // the position is written, since the position must start on a 16-bit boundary. The WDibBitBlt
    // without a bitmap has an extra zero word, which belongs to that form of the record.
    return {
        {"mapping", Wmf({WmfRecord(WSetMapMode, Params().I16(8)),
                         WmfRecord(WSetWindowOrg, Params().I16s({-5, -5})),
                         WmfRecord(WSetWindowExt, Params().I16s({50, 80})),
                         WmfRecord(WSetViewportOrg, Params().I16s({1, 1})),
                         WmfRecord(WSetViewportExt, Params().I16s({16, 24})),
                         WmfRecord(WOffsetWindowOrg, Params().I16s({1, 1})),
                         WmfRecord(WOffsetViewportOrg, Params().I16s({1, 1})),
                         WmfRecord(WScaleWindowExt, Params().I16s({1, 2, 1, 2})),
                         WmfRecord(WScaleViewportExt, Params().I16s({2, 1, 2, 1})),
                         WmfRecord(WRectangle, Params().I16s({40, 40, 0, 0}))})},
        {"no_box", Wmf({WmfRecord(WSetWindowExt, Params().I16s({16, 24})),
                        WmfRecord(WEllipse, Params().I16s({15, 23, 0, 0}))},
                       false)},
        {"no_extent", Wmf({WmfRecord(WEllipse, Params().I16s({15, 23, 3, 4}))}, false)},
        {"shapes", Wmf({WmfRecord(WRoundRect, Params().I16s({4, 6, 15, 23, 1, 1})),
                        WmfRecord(WArc, Params().I16s({1, 1, 15, 23, 15, 23, 0, 0})),
                        WmfRecord(WPie, Params().I16s({15, 1, 1, 23, 15, 23, 0, 0})),
                        WmfRecord(WChord, Params().I16s({1, 1, 15, 23, 15, 23, 0, 0})),
                        WmfRecord(WMoveTo, Params().I16s({1, 1})),
                        WmfRecord(WLineTo, Params().I16s({15, 23})),
                        WmfRecord(WSetPixel, Params().U32(0xFF).I16s({3, 3})),
                        WmfRecord(WPolygon, points({1, 1, 20, 3, 10, 15})),
                        WmfRecord(WPolyline, points({1, 14, 20, 2, 3, 3})),
                        WmfRecord(WSetPolyFillMode, Params().I16(2)),
                        WmfRecord(WPolyPolygon, Params().U16(2).U16s({3, 3}).I16s(
                                                    {1, 1, 20, 1, 10, 15, 3, 3, 18, 3, 10, 12}))})},
        {"state",
         Wmf({WmfRecord(WSaveDc), WmfRecord(WSetRop2, Params().I16(7)),
              WmfRecord(WSetBkMode, Params().I16(1)), WmfRecord(WSetBkColor, Params().U32(0xFF)),
              WmfRecord(WSaveDc), WmfRecord(WRestoreDc, Params().I16(-1)),
              WmfRecord(WRectangle, Params().I16s({12, 12, 2, 2})),
              WmfRecord(WRestoreDc, Params().I16(1)),
              WmfRecord(WIntersectClipRect, Params().I16s({14, 20, 2, 2})),
              WmfRecord(WExcludeClipRect, Params().I16s({8, 8, 4, 4})),
              WmfRecord(WOffsetClipRgn, Params().I16s({1, 1})),
              WmfRecord(WEllipse, Params().I16s({15, 23, 0, 0}))})},
        {"objects",
         Wmf({WmfRecord(WCreateBrushIndirect, Params().U16(2).U32(0xFF).U16(4)),
              WmfRecord(WSelectObject, Params().U16(2)),
              WmfRecord(WCreatePalette, Params().U16(0x300).U16(0)),
              WmfRecord(WCreateRegion, Params().U16s({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})),
              WmfRecord(WDeleteObject, Params().U16(3)),
              WmfRecord(WDibCreatePatternBrush, Params().U16(5).U16(0).Raw(dib)),
              WmfRecord(WSelectObject, Params().U16(3)),
              WmfRecord(WRectangle, Params().I16s({15, 23, 0, 0})),
              WmfRecord(WCreatePenIndirect, Params().U16(0x2201).I16s({3, 0}).U32(0xFF00FF)),
              WmfRecord(WSelectObject, Params().U16(5)),
              WmfRecord(WPolyline, points({1, 14, 20, 2, 3, 3})),
              WmfRecord(WPatBlt, Params().U32(0x00F00021).I16s({5, 5, 2, 2}))})},
        {"text",
         Wmf({WmfFont(-10, 204, "Arial"), WmfRecord(WSelectObject, Params().U16(2)),
              WmfRecord(WSetTextAlign, Params().U16(24 | 6)),
              WmfRecord(WSetTextColor, Params().U32(0xFF)),
              WmfRecord(WTextOut, Params().U16(3).Raw({'A', 0xCA, 'z'}).Pad(2).I16s({10, 12})),
              WmfFont(12, 0, "Times New Roman"), WmfRecord(WSelectObject, Params().U16(3)),
              WmfRecord(WExtTextOut, Params()
                                         .I16s({10, 2})
                                         .U16(2)
                                         .U16(6)
                                         .I16s({1, 1, 20, 14})
                                         .Raw({'F', 0xE9})
                                         .I16s({6, 6}))})},
        {"bitmaps",
         Wmf({WmfRecord(WStretchDib,
                        Params().U32(0x00CC0020).U16(0).I16s({2, 2, 0, 0, 8, 10, 1, 1}).Raw(dib)),
              WmfRecord(WDibStretchBlt,
                        Params().U32(0x00CC0020).I16s({2, 2, 0, 0, 6, 6, 8, 8}).Raw(dib)),
              WmfRecord(WDibBitBlt, Params().U32(0x00CC0020).I16s({0, 0, 2, 2, 12, 12}).Raw(dib)),
              WmfRecord(WDibBitBlt, Params().U32(0x00F00021).U16(0).I16s({0, 0, 2, 2, 12, 12})),
              WmfRecord(WSetDibToDev,
                        Params().U16(0).U16(2).U16(0).I16s({0, 0, 2, 2, 3, 20}).Raw(dib))})},
    };
}

} // namespace mfwriter
