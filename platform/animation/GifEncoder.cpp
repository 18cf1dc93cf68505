#include "GifEncoder.h"

#include "ColourReduction.h"
#include "EncoderError.h"
#include "GifDelays.h"
#include "GifStream.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace {

using Pixels = std::vector<TPixel>;

constexpr std::size_t MaxGifColours = 256;

// The frame as the GIF will show it: its own pixels, or their nearest
// colours when it has more than a GIF can hold.
Pixels ShownPixels(const TBitmap& frame) {
    const IndexedImage indexed = ReduceColours(frame, static_cast<int>(MaxGifColours));
    Pixels shown;
    shown.reserve(indexed.indices.size());
    for (const std::uint8_t i : indexed.indices) {
        shown.push_back(indexed.palette[i]);
    }
    return shown;
}

Pixels SortedColours(Pixels colours) {
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    return colours;
}

bool Contains(const Pixels& sorted, TPixel p) {
    return std::binary_search(sorted.begin(), sorted.end(), p);
}

std::uint8_t IndexIn(const Pixels& sorted, TPixel p) {
    return static_cast<std::uint8_t>(std::lower_bound(sorted.begin(), sorted.end(), p) -
                                     sorted.begin());
}

struct Rect {
    int left = 0;
    int top = 0;
    int width = 1;
    int height = 1;
};

// The smallest rectangle that holds every pixel that changed; a frame like
// the one before still needs an image, so it gets one pixel.
Rect ChangedRect(const Pixels& before, const Pixels& now, int width, int height) {
    int left = width;
    int right = -1;
    int top = height;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x);
            if (before[i] != now[i]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return {};
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

// How a frame after the first treats the pixels that did not change.
enum class Kept {
    Drawn,       // drawn again in their colour
    Transparent, // left transparent
};

// One way to store a frame: its unchanged pixels, and its colour table.
struct Choice {
    Kept kept;
    bool local; // a table of the drawn colours instead of the global one
};

// giflib writes a table of a power of two entries, at least two.
std::size_t TableSize(std::size_t colours) {
    std::size_t size = 2;
    while (size < colours) {
        size *= 2;
    }
    return size;
}

class GifPlanner {
public:
    GifPlanner(std::span<const TBitmap> frames, int intervalMs)
        : width_(frames.front().Width())
        , height_(frames.front().Height())
        , delays_(GifDelays(static_cast<int>(frames.size()), intervalMs)) {
        shown_.reserve(frames.size());
        Pixels all;
        for (const TBitmap& frame : frames) {
            shown_.push_back(ShownPixels(frame));
            if (all.size() <= MaxGifColours) {
                all.insert(all.end(), shown_.back().begin(), shown_.back().end());
                all = SortedColours(std::move(all));
            }
        }
        // The global table holds every colour when they fit, else the first
        // frame's.
        global_ = all.size() <= MaxGifColours ? all : SortedColours(shown_.front());
    }

    std::vector<std::byte> Encode() {
        GifStream out(width_, height_, global_);
        GifStream trial(width_, height_, global_);
        out.LoopForever();
        out.Add(*Image(0, Rect{0, 0, width_, height_}, Choice{Kept::Drawn, false}));
        for (std::size_t k = 1; k < shown_.size(); ++k) {
            out.Add(Smallest(k, trial));
        }
        return out.Finish();
    }

private:
    // Of the ways to store frame k that are possible, the one giflib makes
    // smallest.
    GifImage Smallest(std::size_t k, GifStream& trial) const {
        const Rect rect = ChangedRect(shown_[k - 1], shown_[k], width_, height_);
        GifImage best;
        std::size_t bestSize = std::numeric_limits<std::size_t>::max();
        for (const bool local : {false, true}) {
            for (const Kept kept : {Kept::Drawn, Kept::Transparent}) {
                const std::optional<GifImage> image = Image(k, rect, Choice{kept, local});
                if (!image) {
                    continue;
                }
                const std::size_t before = trial.Size();
                trial.Add(*image);
                if (trial.Size() - before < bestSize) {
                    bestSize = trial.Size() - before;
                    best = *image;
                }
            }
        }
        return best;
    }

    bool Changed(std::size_t k, std::size_t i) const {
        return k == 0 || shown_[k][i] != shown_[k - 1][i];
    }

    // The colours frame k must draw in the rectangle.
    Pixels Drawn(std::size_t k, const Rect& rect, Kept kept) const {
        Pixels drawn;
        ForEachPixel(rect, [&](std::size_t i) {
            if (kept == Kept::Drawn || Changed(k, i)) {
                drawn.push_back(shown_[k][i]);
            }
        });
        return SortedColours(std::move(drawn));
    }

    // Frame k stored the chosen way, or nothing when the table cannot hold
    // its colours and a transparent index.
    std::optional<GifImage> Image(std::size_t k, const Rect& rect, Choice choice) const {
        const Pixels drawn = Drawn(k, rect, choice.kept);
        const Pixels& palette = choice.local ? drawn : global_;
        if (!std::all_of(drawn.begin(), drawn.end(),
                         [&](TPixel p) { return Contains(palette, p); })) {
            return std::nullopt;
        }
        GifImage image;
        image.left = rect.left;
        image.top = rect.top;
        image.width = rect.width;
        image.height = rect.height;
        image.delay = delays_[k];
        if (choice.local) {
            image.localPalette = palette;
        }
        if (choice.kept != Kept::Drawn) {
            // Any entry this image does not draw can stand for transparency:
            // a spare slot of the table, or a colour only other frames use.
            std::size_t free = 0;
            while (free < palette.size() && Contains(drawn, palette[free])) {
                ++free;
            }
            const std::size_t room = choice.local ? MaxGifColours : TableSize(palette.size());
            if (free >= room) {
                return std::nullopt;
            }
            if (choice.local && free == palette.size()) {
                image.localPalette.push_back(OpaqueAlpha);
            }
            image.transparentIndex = static_cast<int>(free);
        }
        image.indices.reserve(static_cast<std::size_t>(rect.width) *
                              static_cast<std::size_t>(rect.height));
        const auto transparent = static_cast<std::uint8_t>(image.transparentIndex);
        ForEachPixel(rect, [&](std::size_t i) {
            const bool kept = choice.kept == Kept::Transparent && !Changed(k, i);
            image.indices.push_back(kept ? transparent : IndexIn(palette, shown_[k][i]));
        });
        return image;
    }

    template <typename F> void ForEachPixel(const Rect& rect, F&& visit) const {
        for (int y = rect.top; y < rect.top + rect.height; ++y) {
            for (int x = rect.left; x < rect.left + rect.width; ++x) {
                visit(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                      static_cast<std::size_t>(x));
            }
        }
    }

    int width_;
    int height_;
    std::vector<int> delays_;
    std::vector<Pixels> shown_;
    Pixels global_;
};

} // namespace

std::vector<std::byte> EncodeGif(std::span<const TBitmap> frames, int intervalMs) {
    constexpr int maxSide = 65535; // a GIF's sizes are 16-bit
    if (frames.empty() || frames.front().Empty() || frames.front().Width() > maxSide ||
        frames.front().Height() > maxSide) {
        throw EncoderError("GIF size");
    }
    return GifPlanner(frames, intervalMs).Encode();
}
