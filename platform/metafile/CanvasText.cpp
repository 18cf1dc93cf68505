#include "GdiCanvas.h"
#include "GdiGeometry.h"
#include "GdiObjects.h"
#include "PathBounds.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

// Text: the font a record selects made from the toolkit's faces, laid out
// glyph by glyph where the record gives advances.

namespace gdi {

namespace {

// The largest font the painter is asked for, in pixels: a glyph bigger
// than the bitmap shows nothing more, and costs with its area.
constexpr double MaxFontPixels = 4096;

// Glyphs up to this size go through the toolkit's glyph cache, larger ones
// are filled as outlines (the cache's own limit is 64).
constexpr double MaxCachedGlyphPixels = 64;

// The longest line of text laid out, in pixels.
constexpr double MaxTextReach = 1 << 24;

// What making a text's font costs, in characters laid out.
constexpr qsizetype FontGlyphs = 16;

// The families a font is looked for in: its own face, then, for the faces
// metafiles name most that fontconfig has no metric alias for, a face of
// the same metrics, so text keeps its width. (Arial, Times New Roman,
// Courier New and the PostScript faces fontconfig maps itself.) The
// fallback is the font's own: the program's font table stays as it was.
QStringList FamiliesFor(const QString& face) {
    QStringList families{face.isEmpty() ? QStringLiteral("Arial") : face};
    for (const char* sans : {"MS Sans Serif", "Microsoft Sans Serif"}) {
        if (face.compare(QLatin1String(sans), Qt::CaseInsensitive) == 0) {
            families.append(QStringLiteral("Liberation Sans"));
        }
    }
    return families;
}

// Whether the font's width is its em's rather than its average character
// width: LibreOffice writes its own font width there, which is the height
// for a font of natural shape, and draws such text unstretched, as does
// Inkscape. No face's average character width comes near its height.
bool EmWidth(const Font& f) {
    const double width = std::abs(static_cast<double>(f.Width));
    const double height = std::abs(static_cast<double>(f.Height));
    return std::abs(width - height) <= std::max(1.0, height / 50);
}

// The toolkit's font for a record's font, sized in pixels.
struct FontInPixels {
    QFont Font;
    double PixelHeight = 0; // the character height asked for
    double Stretch = 1;     // across, where the record asks for a width
};

FontInPixels MakeFont(const Font& f, const QTransform& t) {
    const double scaleY = ScaleAlong(t, QPointF(0, 1));
    // A height of 0 asks for the default size; 12 pixels is what the
    // device interface's default face measures on a 96 dpi screen.
    double height = f.Height == 0 ? 12.0 : std::abs(static_cast<double>(f.Height)) * scaleY;
    height = std::clamp(height, 1.0, MaxFontPixels);
    QFont font;
    font.setFamilies(FamiliesFor(f.Face));
    font.setStyleStrategy(QFont::NoAntialias);
    font.setKerning(false);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(height))));
    if (f.Height > 0) {
        // A positive height is the cell's (ascent plus descent), not the
        // character's.
        const double cell = QFontMetricsF(font).height();
        if (cell > 0) {
            height = std::clamp(height * height / cell, 1.0, MaxFontPixels);
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(height))));
        }
    }
    font.setWeight(static_cast<QFont::Weight>(f.Weight <= 0 ? 400 : std::clamp(f.Weight, 1, 1000)));
    font.setItalic(f.Italic);
    font.setUnderline(f.Underline);
    font.setStrikeOut(f.StrikeOut);
    double stretch = 1;
    if (f.Width != 0 && !EmWidth(f)) {
        const double natural = QFontMetricsF(font).averageCharWidth();
        const double wanted = std::abs(static_cast<double>(f.Width)) * ScaleAlong(t, QPointF(1, 0));
        if (natural > 0) {
            stretch = std::clamp(wanted / natural, 0.05, 20.0);
        }
    }
    return {font, height, stretch};
}

} // namespace

void GdiCanvas::Text(const TextRun& run) {
    drew_ = true;
    if (inPath_) {
        return;
    }
    const QTransform t = LogicalToImage();
    if (run.Rect && (run.Options & EtoOpaque) != 0) {
        QPainterPath box;
        box.addPolygon(t.map(QPolygonF(run.Rect->normalized())));
        box.closeSubpath();
        const QPainterPath area = FitPath(box, safeBox_, false);
        if (measuring_) {
            Measure(area.controlPointRect());
        } else {
            ChargePixels(area.controlPointRect());
            painter_.fillPath(area, ColorOf(dc_.BackgroundColor));
        }
    }
    if (run.Text.isEmpty() || (run.Options & EtoGlyphIndex) != 0) {
        return;
    }
    // Every character is laid out, drawn or not; making the font costs
    // about as much as laying out sixteen.
    budget_.Glyphs(run.Text.size() + FontGlyphs);
    painter_.save();
    if (run.Rect && (run.Options & EtoClipped) != 0) {
        QPainterPath box;
        box.addPolygon(t.map(QPolygonF(run.Rect->normalized())));
        painter_.setClipPath(FitPath(box, safeBox_, false), Qt::IntersectClip);
    }
    const FontInPixels made = MakeFont(dc_.CurrentFont, t);
    const QFont& font = made.Font;
    const double pixelHeight = made.PixelHeight;
    const double stretch = made.Stretch;
    const QFontMetricsF metrics(font);
    const double scaleX = ScaleAlong(t, QPointF(1, 0));

    // Where each character starts along the baseline, in pixels.
    std::vector<double> starts;
    double total = 0;
    if (!run.Advances.empty()) {
        starts.reserve(static_cast<std::size_t>(run.Text.size()));
        for (qsizetype i = 0; i < run.Text.size(); ++i) {
            starts.push_back(total);
            const auto k = static_cast<std::size_t>(i);
            total += (k < run.Advances.size() ? run.Advances[k] : 0) * scaleX;
        }
    } else {
        total = metrics.horizontalAdvance(run.Text) * stretch;
    }

    const bool updatePosition = (dc_.TextAlign & TaUpdateCp) != 0;
    const QPointF origin = t.map(updatePosition ? dc_.Position : run.Reference);
    // A line that cannot reach the bitmap is not laid out at all: the
    // toolkit's text layout counts in fixed point, far inside a double.
    const double reach = std::abs(total) + 2 * pixelHeight;
    if (!std::isfinite(reach) || reach > MaxTextReach ||
        !safeBox_.adjusted(-reach, -reach, reach, reach).contains(origin)) {
        painter_.restore();
        return;
    }
    double x0 = 0;
    switch (dc_.TextAlign & TaHorizontalMask) {
    case TaCenter:
        x0 = -total / 2;
        break;
    case TaRight:
        x0 = -total;
        break;
    default:
        break;
    }
    double y0 = metrics.ascent();
    switch (dc_.TextAlign & TaVerticalMask) {
    case TaBaseline:
        y0 = 0;
        break;
    case TaBottom:
        y0 = -metrics.descent();
        break;
    default:
        break;
    }
    QTransform placement;
    placement.translate(origin.x(), origin.y());
    // In double before the sign flips: a stored INT_MIN has no negative int.
    placement.rotate(-(double(dc_.CurrentFont.Escapement) / 10.0));
    if (measuring_) {
        painter_.restore();
        Measure(placement.mapRect(QRectF(x0, y0 - metrics.ascent(), total, metrics.height())));
        return;
    }

    const QRectF line(x0, y0 - metrics.ascent(), total, metrics.height());
    if (dc_.BackgroundMode == Opaque && (run.Options & EtoOpaque) == 0) {
        ChargePixels(placement.mapRect(line));
        painter_.setTransform(placement);
        painter_.fillRect(line, ColorOf(dc_.BackgroundColor));
    }
    painter_.setFont(font);
    // The box behind the text is painted above, where the mode asks for
    // it; the painter may still hold the opaque mode of the last shape.
    painter_.setBackgroundMode(Qt::TransparentMode);
    painter_.setPen(ColorOf(dc_.TextColor));
    painter_.setBrush(Qt::NoBrush);
    const QRectF visible =
        QRectF(QPointF(0, 0), QSizeF(size_))
            .adjusted(-2 * pixelHeight, -2 * pixelHeight, 2 * pixelHeight, 2 * pixelHeight);
    // Large glyphs are filled as outlines: the toolkit's glyph cache would
    // keep a texture of every one of them, and a few huge ones take
    // gigabytes.
    const bool outlines = pixelHeight * std::max(stretch, 1.0) > MaxCachedGlyphPixels;
    const QColor textColor = ColorOf(dc_.TextColor);
    const QRectF cell(0, -metrics.ascent(), metrics.maxWidth(), metrics.height());
    const auto draw = [&](const QTransform& where, QPointF at, const QString& text) {
        painter_.setTransform(where);
        if (outlines) {
            QPainterPath glyphs;
            glyphs.addText(at, font, text);
            painter_.fillPath(glyphs, textColor);
        } else {
            painter_.drawText(at, text);
        }
    };
    if (starts.empty()) {
        ChargePixels(placement.mapRect(line));
        draw(QTransform::fromScale(stretch, 1) * placement, QPointF(x0 / stretch, y0), run.Text);
    } else {
        for (qsizetype i = 0; i < run.Text.size(); ++i) {
            // A surrogate pair is one character with one advance per half.
            const qsizetype units =
                run.Text[i].isHighSurrogate() && i + 1 < run.Text.size() ? 2 : 1;
            const QTransform glyph =
                QTransform::fromScale(stretch, 1) *
                QTransform::fromTranslate(x0 + starts[static_cast<std::size_t>(i)], y0) * placement;
            if (visible.contains(glyph.map(QPointF(0, 0)))) {
                ChargePixels(glyph.mapRect(cell));
                draw(glyph, QPointF(0, 0), run.Text.mid(i, units));
            }
            i += units - 1;
        }
    }
    painter_.restore();
    if (updatePosition) {
        const QPointF end = placement.map(QPointF(total, 0));
        dc_.Position = t.inverted().map(end);
    }
}

} // namespace gdi
