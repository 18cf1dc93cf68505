#pragma once

// The metafiles Inkscape and LibreOffice wrote (fixtures/make-fixtures.sh)
// and what their two reference renderings are worth. Each renderer departs
// from what some file says in places; those places are left out of the
// comparison with that renderer's reference, and every one of them is still
// compared with the other renderer's. fixtures/README.md shows them.

#include "PngPicture.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/TBitmap.h"

#include <ostream>
#include <string>
#include <vector>

inline const std::string MetafileFixtureDir = KADROLET_METAFILE_FIXTURE_DIR;

struct RealMetafile {
    const char* Name; // in fixtures/; its references are NAME.lo.png and NAME.ink.png
    friend void PrintTo(const RealMetafile& c, std::ostream* os) { *os << c.Name; }
    std::vector<TRect> LibreOfficeWrong; // where LibreOffice's rendering is wrong
    std::vector<TRect> InkscapeWrong;    // where Inkscape's is
    // A shape or a line of text, on a plain background at its top-left
    // corner: what a rendering broken on purpose leaves out.
    TRect Shape;

    bool WrittenByLibreOffice() const { return std::string(Name).starts_with("lo_"); }
    std::string Path() const { return MetafileFixtureDir + "/" + Name; }
    TBitmap LibreOfficeReference() const { return ReadPng(Path() + ".lo.png"); }
    TBitmap InkscapeReference() const { return ReadPng(Path() + ".ink.png"); }
};

namespace realmetafile {

// LibreOffice fills every polygon even-odd, whatever the fill mode says: the
// star drawn with winding fill has its middle filled.
constexpr TRect WindingStar = Rect(82, 58, 138, 98);
// A geometric pen's dashes: LibreOffice draws the EMF's line solid.
// A WMF pen wider than a pixel is solid whatever its style, as GDI draws
// it; Inkscape dashes it. The line is too thin for the measure to judge its
// dashes: RealMetafileTest counts its gaps.
constexpr TRect DashedLine = Rect(6, 148, 134, 156);
// A hatched brush: LibreOffice fills it solid, Inkscape draws its lines six
// pixels apart where GDI's hatch repeats every eight device pixels.
// RealMetafileTest checks the hatch by its period instead.
constexpr TRect HatchedRectangle = Rect(8, 68, 192, 112);
// Inkscape places Times New Roman text about two pixels above its baseline.
constexpr TRect SerifBold = Rect(4, 34, 116, 60);
constexpr TRect SerifEnd = Rect(118, 94, 238, 118);
constexpr TRect SerifInItsOwn = Rect(66, 116, 170, 144); // in LibreOffice's drawing
// Inkscape ignores the character advances of the WMF's text records; the
// other lines' glyphs happen to fit them.
constexpr TRect AdvancedText = Rect(0, 30, 240, 125);
// LibreOffice's own drawing: Inkscape draws none of its hatch lines, and
// draws the cropped image (a masked pair of blits) as an opaque box.
constexpr TRect LineHatch = Rect(5, 96, 63, 142);
constexpr TRect MaskedImage = Rect(196, 104, 242, 142);
// Inkscape reads the WMF's Cyrillic bytes as Latin-1, not by the font's
// character set.
constexpr TRect CyrillicLines = Rect(66, 92, 170, 144);
constexpr TRect CyrillicItalic = Rect(168, 90, 242, 113);

inline const std::vector<RealMetafile> All = {
    {"ink_shapes.emf", {WindingStar, DashedLine}, {}, Rect(170, 60, 210, 100)},
    {"ink_shapes.wmf", {WindingStar}, {DashedLine}, Rect(170, 60, 210, 100)},
    {"ink_text.emf", {}, {SerifBold, SerifEnd}, Rect(76, 120, 164, 137)},
    {"ink_text.wmf", {}, {AdvancedText}, Rect(76, 120, 164, 137)},
    {"ink_picture.emf", {HatchedRectangle}, {HatchedRectangle}, Rect(8, 8, 60, 48)},
    {"ink_picture.wmf", {HatchedRectangle}, {HatchedRectangle}, Rect(8, 8, 60, 48)},
    {"lo_drawing.emf", {}, {LineHatch, MaskedImage, SerifInItsOwn}, Rect(170, 92, 236, 112)},
    {"lo_drawing.wmf",
     {},
     {LineHatch, MaskedImage, CyrillicLines, CyrillicItalic},
     Rect(170, 92, 236, 112)},
    {"ink_disc.emf", {}, {}, Rect(32, 12, 68, 48)},
    {"lo_disc.wmf", {}, {}, Rect(30, 13, 65, 48)},
};

// A test name from a file name: "ink_shapes.emf" → "ink_shapes_emf".
inline std::string TestName(const RealMetafile& m) {
    std::string name = m.Name;
    for (char& c : name) {
        if (c == '.') {
            c = '_';
        }
    }
    return name;
}

} // namespace realmetafile
