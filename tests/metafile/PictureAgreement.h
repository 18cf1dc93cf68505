#pragma once

// How far a picture we drew agrees with one another renderer drew of the
// same file. Renderers differ where they antialias: an edge pixel of theirs
// is a blend of the two colours that meet there, where ours is one of them,
// and an edge may fall a pixel to either side. So a pixel counts as
// explained when its colour lies within a tolerance of a colour of the other
// picture within one pixel of it, of a blend of two such colours, or of the
// full colour of a thin stroke the other spreads over two pixels. What is
// left unexplained is a wrong colour, a missing or extra shape, a shift of
// more than a pixel or different text. It is counted both ways (our pixels
// against theirs, theirs against ours), over the whole picture and in each
// tile, so that a small missing thing (a word of text) shows in its tile
// even when the picture as a whole is mostly right.

#include "platform/graphics/Geometry.h"
#include "platform/graphics/TBitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace agreement {

// A colour farther than this from every colour and blend near it is wrong:
// more than a rounding step or a gamma difference in a blend, well short of
// any two colours a drawing tells apart (Euclidean, 0..255 per channel).
constexpr double ColourTolerance = 40.0;
constexpr int Reach = 1; // how far, in pixels, an edge may fall
// How strong, at least, a thin stroke spread over two pixels stays in one.
constexpr double ThinnedShare = 0.4;
constexpr int TileSize = 16; // the area a small missing thing is judged in

struct Result {
    bool SizeMatches = false; // within a pixel each way
    double Share = 0;         // unexplained pixels of all compared, worse way
    double WorstTile = 0;     // the same in the worst tile
    int WorstTileX = 0;       // that tile's top-left pixel
    int WorstTileY = 0;
    int Compared = 0;              // pixels compared: those not left out
    std::vector<bool> Unexplained; // per pixel of the compared area, either way
    int Width = 0;                 // the compared area: what both pictures cover
    int Height = 0;
};

namespace detail {

struct Rgb {
    double R, G, B;
};

inline Rgb RgbOf(TPixel p) {
    return {static_cast<double>(RedOf(p)), static_cast<double>(GreenOf(p)),
            static_cast<double>(BlueOf(p))};
}

// The distance from c to the nearest point of the segment from a to b: the
// colours a blend of a and b can take.
inline double DistanceToBlend(Rgb c, Rgb a, Rgb b) {
    const Rgb ab{b.R - a.R, b.G - a.G, b.B - a.B};
    const Rgb ac{c.R - a.R, c.G - a.G, c.B - a.B};
    const double length = ab.R * ab.R + ab.G * ab.G + ab.B * ab.B;
    double t = length > 0 ? (ac.R * ab.R + ac.G * ab.G + ac.B * ab.B) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double dr = ac.R - t * ab.R;
    const double dg = ac.G - t * ab.G;
    const double db = ac.B - t * ab.B;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

// Whether thin is a blend of ground and c, at least ThinnedShare of the way
// from ground to c.
inline bool ThinnedFrom(Rgb thin, Rgb ground, Rgb c) {
    const Rgb gc{c.R - ground.R, c.G - ground.G, c.B - ground.B};
    const Rgb gt{thin.R - ground.R, thin.G - ground.G, thin.B - ground.B};
    const double length = gc.R * gc.R + gc.G * gc.G + gc.B * gc.B;
    if (length == 0) {
        return false;
    }
    const double t = (gt.R * gc.R + gt.G * gc.G + gt.B * gc.B) / length;
    if (t < ThinnedShare || t > 1) {
        return false;
    }
    const double dr = gt.R - t * gc.R;
    const double dg = gt.G - t * gc.G;
    const double db = gt.B - t * gc.B;
    return std::sqrt(dr * dr + dg * dg + db * db) <= ColourTolerance;
}

// Whether the colour of a at (x, y) is a colour, or a blend of two colours,
// that b has within Reach of (x, y), up to the tolerance. Beyond the
// picture's edge lies the white it is drawn on, which a renderer may blend
// in where a shape ends within the edge pixel.
inline bool Explained(const TBitmap& a, const TBitmap& b, int x, int y, int width, int height) {
    const Rgb c = RgbOf(a.Pixel(x, y));
    Rgb near[(2 * Reach + 1) * (2 * Reach + 1)];
    int count = 0;
    for (int ny = y - Reach; ny <= y + Reach; ++ny) {
        for (int nx = x - Reach; nx <= x + Reach; ++nx) {
            const bool inside = nx >= 0 && ny >= 0 && nx < width && ny < height;
            near[count++] = inside ? RgbOf(b.Pixel(nx, ny)) : Rgb{255, 255, 255};
        }
    }
    for (int i = 0; i < count; ++i) {
        for (int j = i; j < count; ++j) {
            if (DistanceToBlend(c, near[i], near[j]) <= ColourTolerance) {
                return true;
            }
        }
    }
    // A thin stroke (a glyph's stem, a hairline) that one renderer draws
    // whole in one pixel, the other spreads over two at part strength: c
    // is explained when a pixel near it is a blend of c and another colour
    // near it, at least ThinnedShare of the way to c.
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j) {
            if (i != j && ThinnedFrom(near[i], near[j], c)) {
                return true;
            }
        }
    }
    return false;
}

inline bool Inside(const TRect& r, int x, int y) {
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

} // namespace detail

// Compares got with want over the area both cover, leaving out the
// rectangles in ignored (where want is known to be drawn wrong).
inline Result Compare(const TBitmap& got, const TBitmap& want,
                      std::span<const TRect> ignored = {}) {
    Result r;
    r.SizeMatches =
        std::abs(got.Width() - want.Width()) <= 1 && std::abs(got.Height() - want.Height()) <= 1;
    r.Width = std::min(got.Width(), want.Width());
    r.Height = std::min(got.Height(), want.Height());
    r.Unexplained.assign(static_cast<std::size_t>(r.Width) * static_cast<std::size_t>(r.Height),
                         false);
    const int tilesAcross = (r.Width + TileSize - 1) / TileSize;
    const int tilesDown = (r.Height + TileSize - 1) / TileSize;
    std::vector<int> tileCompared(static_cast<std::size_t>(tilesAcross * tilesDown));
    std::vector<int> tileUnexplained[2] = {tileCompared, tileCompared};
    int compared = 0;
    int unexplained[2] = {0, 0};
    for (int y = 0; y < r.Height; ++y) {
        for (int x = 0; x < r.Width; ++x) {
            if (std::any_of(ignored.begin(), ignored.end(),
                            [&](const TRect& i) { return detail::Inside(i, x, y); })) {
                continue;
            }
            const auto tile = static_cast<std::size_t>(y / TileSize * tilesAcross + x / TileSize);
            ++compared;
            ++tileCompared[tile];
            const bool missed[2] = {!detail::Explained(got, want, x, y, r.Width, r.Height),
                                    !detail::Explained(want, got, x, y, r.Width, r.Height)};
            for (int way = 0; way < 2; ++way) {
                unexplained[way] += missed[way];
                tileUnexplained[way][tile] += missed[way];
            }
            r.Unexplained[static_cast<std::size_t>(y * r.Width + x)] = missed[0] || missed[1];
        }
    }
    r.Compared = compared;
    if (compared > 0) {
        r.Share = double(std::max(unexplained[0], unexplained[1])) / compared;
    }
    for (int t = 0; t < tilesAcross * tilesDown; ++t) {
        const auto i = static_cast<std::size_t>(t);
        // A tile cut down to a sliver by the picture's edge or a left-out
        // rectangle would judge a few pixels alone: it needs a quarter of
        // a whole tile.
        if (tileCompared[i] < TileSize * TileSize / 4) {
            continue;
        }
        const double share =
            double(std::max(tileUnexplained[0][i], tileUnexplained[1][i])) / tileCompared[i];
        if (share > r.WorstTile) {
            r.WorstTile = share;
            r.WorstTileX = t % tilesAcross * TileSize;
            r.WorstTileY = t / tilesAcross * TileSize;
        }
    }
    return r;
}

// Thresholds for agreement. README.md in fixtures/ derives them from how far
// the two renderers' references agree with each other.
constexpr double MaxShare = 0.01;
constexpr double MaxWorstTile = 0.12;

// "" when got agrees with want, else what is wrong with it.
inline std::string Disagreement(const Result& r) {
    char text[160];
    if (!r.SizeMatches) {
        return "size differs by more than a pixel";
    }
    if (r.Share > MaxShare || r.WorstTile > MaxWorstTile) {
        std::snprintf(text, sizeof text,
                      "%.2f%% of the pixels unexplained (at most %.2f%%); %.1f%% in the tile at "
                      "(%d, %d) (at most %.1f%%)",
                      r.Share * 100, MaxShare * 100, r.WorstTile * 100, r.WorstTileX, r.WorstTileY,
                      MaxWorstTile * 100);
        return text;
    }
    return {};
}

// got with its unexplained pixels in red over a pale copy of the rest, so a
// failing case can be looked at.
inline TBitmap DifferencePicture(const TBitmap& got, const Result& r) {
    TBitmap out(r.Width, r.Height);
    for (int y = 0; y < r.Height; ++y) {
        for (int x = 0; x < r.Width; ++x) {
            const TPixel p = got.Pixel(x, y);
            const auto pale = [](std::uint8_t v) {
                return static_cast<std::uint8_t>(255 - (255 - v) / 3);
            };
            out.SetPixel(x, y,
                         r.Unexplained[static_cast<std::size_t>(y * r.Width + x)]
                             ? PixelOf(255, 0, 0)
                             : PixelOf(pale(RedOf(p)), pale(GreenOf(p)), pale(BlueOf(p))));
        }
    }
    return out;
}

} // namespace agreement
