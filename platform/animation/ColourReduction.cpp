#include "ColourReduction.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

namespace {

struct ColourCount {
    TPixel colour;
    std::uint32_t count;
};

using Rgb = std::array<int, 3>;

Rgb Channels(TPixel p) {
    return {RedOf(p), GreenOf(p), BlueOf(p)};
}

// Every colour of the picture once, ascending, with its number of pixels.
std::vector<ColourCount> CountColours(const TBitmap& picture) {
    const std::size_t size =
        static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height());
    std::vector<TPixel> pixels(size);
    std::transform(picture.Data(), picture.Data() + size, pixels.begin(),
                   [](TPixel p) { return p | OpaqueAlpha; });
    std::sort(pixels.begin(), pixels.end());
    std::vector<ColourCount> colours;
    for (const TPixel p : pixels) {
        if (colours.empty() || colours.back().colour != p) {
            colours.push_back({p, 0});
        }
        ++colours.back().count;
    }
    return colours;
}

// The weighted sums over a run of colours that give its mean and error.
struct Moments {
    double weight = 0;
    std::array<double, 3> sum{};
    double squares = 0;

    void Add(const ColourCount& c) {
        const Rgb rgb = Channels(c.colour);
        const double w = c.count;
        weight += w;
        for (std::size_t i = 0; i < 3; ++i) {
            sum[i] += w * rgb[i];
            squares += w * rgb[i] * rgb[i];
        }
    }
    // The squared error of the run around its mean.
    double Error() const {
        if (weight == 0) {
            return 0;
        }
        return squares - (sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]) / weight;
    }
    TPixel Mean() const {
        auto channel = [&](std::size_t i) {
            return static_cast<std::uint8_t>(std::clamp(sum[i] / weight + 0.5, 0.0, 255.0));
        };
        return PixelOf(channel(0), channel(1), channel(2));
    }
    Moments Plus(const Moments& other) const {
        Moments m = *this;
        m.weight += other.weight;
        for (std::size_t i = 0; i < 3; ++i) {
            m.sum[i] += other.sum[i];
        }
        m.squares += other.squares;
        return m;
    }
    Moments Minus(const Moments& other) const {
        Moments m = *this;
        m.weight -= other.weight;
        for (std::size_t i = 0; i < 3; ++i) {
            m.sum[i] -= other.sum[i];
        }
        m.squares -= other.squares;
        return m;
    }
};

struct Box {
    std::size_t begin;
    std::size_t end;
    Moments moments;
};

Moments MomentsOf(const std::vector<ColourCount>& colours, std::size_t begin, std::size_t end) {
    Moments m;
    for (std::size_t i = begin; i < end; ++i) {
        m.Add(colours[i]);
    }
    return m;
}

// Splits the box across the channel and at the value that lower its error
// most. Each channel's candidates come from a histogram of the box's
// colours by that channel's value, so a split costs one pass over the box.
std::pair<Box, Box> Split(std::vector<ColourCount>& colours, const Box& box) {
    double bestError = std::numeric_limits<double>::max();
    std::size_t bestChannel = 0;
    int bestThreshold = 0; // values up to this go left
    for (std::size_t channel = 0; channel < 3; ++channel) {
        // Only the values the box spans are binned and scanned.
        int low = 255;
        int high = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            const int v = Channels(colours[i].colour)[channel];
            low = std::min(low, v);
            high = std::max(high, v);
        }
        std::array<Moments, 256> bins;
        std::fill(bins.begin() + low, bins.begin() + high + 1, Moments{});
        for (std::size_t i = box.begin; i < box.end; ++i) {
            bins[static_cast<std::size_t>(Channels(colours[i].colour)[channel])].Add(colours[i]);
        }
        Moments left;
        for (int v = low; v < high; ++v) {
            const Moments& bin = bins[static_cast<std::size_t>(v)];
            if (bin.weight == 0) {
                continue;
            }
            left = left.Plus(bin);
            const double error = left.Error() + box.moments.Minus(left).Error();
            if (error < bestError) {
                bestError = error;
                bestChannel = channel;
                bestThreshold = v;
            }
        }
    }
    const auto first = colours.begin() + static_cast<std::ptrdiff_t>(box.begin);
    const auto last = colours.begin() + static_cast<std::ptrdiff_t>(box.end);
    const auto middle = std::partition(first, last, [&](const ColourCount& c) {
        return Channels(c.colour)[bestChannel] <= bestThreshold;
    });
    const std::size_t at = static_cast<std::size_t>(middle - colours.begin());
    return {Box{box.begin, at, MomentsOf(colours, box.begin, at)},
            Box{at, box.end, MomentsOf(colours, at, box.end)}};
}

// The first palette: boxes split, the one with the largest error first, until
// there are maxColours of them.
std::vector<TPixel> SplitIntoBoxes(std::vector<ColourCount> colours, std::size_t maxColours) {
    std::vector<Box> boxes{Box{0, colours.size(), MomentsOf(colours, 0, colours.size())}};
    while (boxes.size() < maxColours) {
        auto worst = boxes.end();
        for (auto it = boxes.begin(); it != boxes.end(); ++it) {
            if (it->end - it->begin > 1 &&
                (worst == boxes.end() || it->moments.Error() > worst->moments.Error())) {
                worst = it;
            }
        }
        if (worst == boxes.end()) {
            break;
        }
        auto [a, b] = Split(colours, *worst);
        *worst = a;
        boxes.push_back(b);
    }
    std::vector<TPixel> palette;
    palette.reserve(boxes.size());
    for (const Box& box : boxes) {
        palette.push_back(box.moments.Mean());
    }
    return palette;
}

int Distance(const Rgb& a, const Rgb& b) {
    const int dr = a[0] - b[0];
    const int dg = a[1] - b[1];
    const int db = a[2] - b[2];
    return dr * dr + dg * dg + db * db;
}

// Finds the nearest palette colour fast: the palette is kept sorted by
// r + g + b, and since (Δr + Δg + Δb)² / 3 never exceeds the squared
// distance, the search outwards stops where that bound passes the best.
class NearestColour {
public:
    explicit NearestColour(const std::vector<TPixel>& palette) {
        entries_.reserve(palette.size());
        for (std::size_t i = 0; i < palette.size(); ++i) {
            const Rgb rgb = Channels(palette[i]);
            entries_.push_back({rgb[0] + rgb[1] + rgb[2], rgb, i});
            rgbs_.push_back(rgb);
        }
        std::sort(entries_.begin(), entries_.end(),
                  [](const Entry& a, const Entry& b) { return a.key < b.key; });
    }

    // hint: an entry likely to be near (the one found last round), which
    // tightens the bound from the start.
    std::size_t Find(TPixel colour, std::size_t hint) const {
        const Rgb rgb = Channels(colour);
        const int key = rgb[0] + rgb[1] + rgb[2];
        const auto start = std::lower_bound(entries_.begin(), entries_.end(), key,
                                            [](const Entry& e, int k) { return e.key < k; });
        int best = Distance(rgb, rgbs_[hint]);
        std::size_t bestIndex = hint;
        auto consider = [&](const Entry& e) {
            const int gap = e.key - key;
            if (gap * gap >= 3 * best) {
                return false;
            }
            const int d = Distance(rgb, e.rgb);
            if (d < best) {
                best = d;
                bestIndex = e.index;
            }
            return true;
        };
        for (auto it = start; it != entries_.end() && consider(*it); ++it) {
        }
        for (auto it = start; it != entries_.begin() && consider(*(it - 1)); --it) {
        }
        return bestIndex;
    }

private:
    struct Entry {
        int key;
        Rgb rgb;
        std::size_t index;
    };
    std::vector<Entry> entries_;
    std::vector<Rgb> rgbs_; // by palette index
};

// Moves every palette colour to the mean of the colours nearest to it, while
// that still lowers the error noticeably; returns which entry each colour got.
std::vector<std::size_t> Refine(const std::vector<ColourCount>& colours,
                                std::vector<TPixel>& palette) {
    constexpr int rounds = 12;
    constexpr double worthwhile = 0.002; // of the error, gained in one round
    std::vector<std::size_t> nearest(colours.size());
    double previousError = std::numeric_limits<double>::max();
    for (int round = 0;; ++round) {
        const NearestColour search(palette);
        double error = 0;
        for (std::size_t i = 0; i < colours.size(); ++i) {
            nearest[i] = search.Find(colours[i].colour, nearest[i]);
            error += static_cast<double>(colours[i].count) *
                     Distance(Channels(colours[i].colour), Channels(palette[nearest[i]]));
        }
        if (round == rounds || error >= previousError * (1 - worthwhile)) {
            return nearest;
        }
        previousError = error;
        std::vector<Moments> clusters(palette.size());
        for (std::size_t i = 0; i < colours.size(); ++i) {
            clusters[nearest[i]].Add(colours[i]);
        }
        for (std::size_t k = 0; k < palette.size(); ++k) {
            if (clusters[k].weight > 0) {
                palette[k] = clusters[k].Mean();
            }
        }
    }
}

} // namespace

IndexedImage ReduceColours(const TBitmap& picture, int maxColours) {
    const std::size_t limit = static_cast<std::size_t>(std::clamp(maxColours, 1, 256));
    const std::vector<ColourCount> colours = CountColours(picture);
    IndexedImage result;
    // For each distinct colour (in ascending order) its palette index.
    std::vector<std::uint8_t> indexOf(colours.size());
    if (colours.size() <= limit) {
        for (std::size_t i = 0; i < colours.size(); ++i) {
            result.palette.push_back(colours[i].colour);
            indexOf[i] = static_cast<std::uint8_t>(i);
        }
    } else {
        std::vector<TPixel> palette = SplitIntoBoxes(colours, limit);
        const std::vector<std::size_t> nearest = Refine(colours, palette);
        // Entries that no colour kept are dropped, so the table stays small.
        std::vector<int> renumbered(palette.size(), -1);
        for (std::size_t i = 0; i < colours.size(); ++i) {
            int& n = renumbered[nearest[i]];
            if (n < 0) {
                n = static_cast<int>(result.palette.size());
                result.palette.push_back(palette[nearest[i]]);
            }
            indexOf[i] = static_cast<std::uint8_t>(n);
        }
    }
    const std::size_t size =
        static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height());
    result.indices.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        const TPixel p = picture.Data()[i] | OpaqueAlpha;
        const auto it =
            std::lower_bound(colours.begin(), colours.end(), p,
                             [](const ColourCount& c, TPixel v) { return c.colour < v; });
        result.indices.push_back(indexOf[static_cast<std::size_t>(it - colours.begin())]);
    }
    return result;
}
