#include "GifEncoder.h"

#include "ColourReduction.h"
#include "EncoderError.h"
#include "GifDelays.h"
#include "GifStream.h"

#include <algorithm>
#include <array>
#include <limits>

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

// One way to store a frame: which pixels of the rectangle it draws, and from
// which colour table.
struct Choice {
    bool transparent; // unchanged pixels are left transparent
    bool local;       // a table of the drawn colours instead of the global one
};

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
        // frame's; one slot beyond its colours is kept for transparency.
        global_ = all.size() <= MaxGifColours ? all : SortedColours(shown_.front());
        if (frames.size() > 1 && global_.size() < MaxGifColours) {
            globalTransparent_ = static_cast<int>(global_.size());
        }
    }

    std::vector<std::byte> Encode() {
        Pixels table = global_;
        if (globalTransparent_ >= 0) {
            table.push_back(OpaqueAlpha);
        }
        GifStream out(width_, height_, table);
        GifStream trial(width_, height_, table);
        out.LoopForever();
        out.Add(Image(0, Rect{0, 0, width_, height_}, Choice{false, false}));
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
        for (const Choice choice : {Choice{false, false}, Choice{true, false},
                                    Choice{false, true}, Choice{true, true}}) {
            if (!Possible(k, rect, choice)) {
                continue;
            }
            GifImage image = Image(k, rect, choice);
            const std::size_t before = trial.Size();
            trial.Add(image);
            if (trial.Size() - before < bestSize) {
                bestSize = trial.Size() - before;
                best = std::move(image);
            }
        }
        return best;
    }

    // The colours frame k draws in the rectangle.
    Pixels Drawn(std::size_t k, const Rect& rect, bool transparent) const {
        Pixels drawn;
        ForEachPixel(rect, [&](std::size_t i) {
            if (!transparent || shown_[k][i] != shown_[k - 1][i]) {
                drawn.push_back(shown_[k][i]);
            }
        });
        return SortedColours(std::move(drawn));
    }

    bool Possible(std::size_t k, const Rect& rect, Choice choice) const {
        const Pixels drawn = Drawn(k, rect, choice.transparent);
        if (choice.local) {
            return drawn.size() + (choice.transparent ? 1 : 0) <= MaxGifColours;
        }
        if (choice.transparent && globalTransparent_ < 0) {
            return false;
        }
        return std::all_of(drawn.begin(), drawn.end(),
                           [&](TPixel p) { return Contains(global_, p); });
    }

    GifImage Image(std::size_t k, const Rect& rect, Choice choice) const {
        GifImage image;
        image.left = rect.left;
        image.top = rect.top;
        image.width = rect.width;
        image.height = rect.height;
        image.delay = delays_[k];
        Pixels palette = global_;
        if (choice.local) {
            palette = Drawn(k, rect, choice.transparent);
            image.localPalette = palette;
        }
        if (choice.transparent) {
            image.transparentIndex = choice.local ? static_cast<int>(palette.size())
                                                  : globalTransparent_;
            if (choice.local) {
                image.localPalette.push_back(OpaqueAlpha);
            }
        }
        image.indices.reserve(static_cast<std::size_t>(rect.width) *
                              static_cast<std::size_t>(rect.height));
        ForEachPixel(rect, [&](std::size_t i) {
            const bool kept = choice.transparent && shown_[k][i] == shown_[k - 1][i];
            image.indices.push_back(kept ? static_cast<std::uint8_t>(image.transparentIndex)
                                         : IndexIn(palette, shown_[k][i]));
        });
        return image;
    }

    template <typename F>
    void ForEachPixel(const Rect& rect, F&& visit) const {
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
    int globalTransparent_ = -1;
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
