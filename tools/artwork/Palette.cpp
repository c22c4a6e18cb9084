/*
 * Reduces a picture to a fixed-size palette and one index per pixel. Distinct colours are counted,
 * split into translucent and opaque, and each group is cut separately into boxes whose weighted
 * means become its palette entries. Each colour is then matched to the nearest entry of its own
 * group, and the pixels are looked up from those matches. Translucent colours are cut and compared
 * in premultiplied form but stored straight, so the conversions on both sides have to agree.
 */
#include "Palette.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <tuple>

namespace {

// A colour in the space it is quantised in (premultiplied for translucent ones, so that faint pixels weigh
// little), with the number of pixels that have it.
struct Sample {
    // For an opaque colour the fourth value is 0 rather than its alpha, so it adds nothing to
    // spreads or distances.
    std::array<int, 4> v;
    Rgba8 colour;
    int64_t count;
};

// The cuts never overlap and together cover all samples, so sorting inside one leaves the others
// intact.
struct Cut {
    size_t begin, end; // range of the sorted samples
};

// The cut must not be empty, or low and high keep their starting limits and the subtraction
// overflows.
int64_t Spread(const std::vector<Sample>& samples, const Cut& cut, int channel)
{
    int low = std::numeric_limits<int>::max(), high = std::numeric_limits<int>::min();
    for (size_t i = cut.begin; i < cut.end; ++i) {
        low = std::min(low, samples[i].v[channel]);
        high = std::max(high, samples[i].v[channel]);
    }
    return high - low;
}

// Splits the samples into at most `boxes` groups and gives each group's weighted mean.
std::vector<std::array<int64_t, 4>> MedianCut(std::vector<Sample>& samples, int boxes)
{
    std::vector<Cut> cuts;
    if (!samples.empty())
        cuts.push_back({0, samples.size()});
    while (static_cast<int>(cuts.size()) < boxes) {
        // The group whose widest channel, weighted by its pixels, is largest.
        int64_t best = 0;
        size_t bestCut = 0;
        int bestChannel = 0;
        for (size_t c = 0; c < cuts.size(); ++c) {
            if (cuts[c].end - cuts[c].begin < 2)
                continue;
            int64_t pixels = 0;
            for (size_t i = cuts[c].begin; i < cuts[c].end; ++i)
                pixels += samples[i].count;
            for (int channel = 0; channel < 4; ++channel) {
                const int64_t spread = Spread(samples, cuts[c], channel);
                // Wide and well-populated groups go first: a spread of 10 over 50 pixels scores
                // 5000 and beats a spread of 20 over 10 pixels, at 4000. On equal scores the
                // earlier group and channel win.
                const int64_t score = spread * spread * pixels;
                if (score > best) {
                    best = score;
                    bestCut = c;
                    bestChannel = channel;
                }
            }
        }
        // No group can be split further: each holds one sample, or samples whose values are equal,
        // as faint colours can be once premultiplied. The result then has fewer than `boxes`
        // groups. Empty input ends here too.
        if (best == 0)
            break;
        Cut& cut = cuts[bestCut];
        std::sort(samples.begin() + static_cast<std::ptrdiff_t>(cut.begin), samples.begin() + static_cast<std::ptrdiff_t>(cut.end),
                  [bestChannel](const Sample& a, const Sample& b) {
                      // Samples level on the chosen channel are ordered by all four values.
                      return std::tie(a.v[bestChannel], a.v) < std::tie(b.v[bestChannel], b.v);
                  });
        int64_t total = 0;
        for (size_t i = cut.begin; i < cut.end; ++i)
            total += samples[i].count;
        int64_t running = 0;
        size_t middle = cut.begin + 1;
        // Finds the first place where the lower part holds at least half the pixels. Counts 5, 1,
        // 1 split after the first sample. Stopping one short of the end leaves the upper part at
        // least one sample, even for counts 1, 1, 6.
        for (size_t i = cut.begin; i + 1 < cut.end; ++i) {
            running += samples[i].count;
            middle = i + 1;
            if (2 * running >= total)
                break;
        }
        const Cut upper{middle, cut.end};
        // `cut` refers into the vector, and push_back may move its storage, so the lower part is
        // shortened first.
        cut.end = middle;
        cuts.push_back(upper);
    }
    std::vector<std::array<int64_t, 4>> means;
    for (const Cut& cut : cuts) {
        std::array<int64_t, 4> sum{};
        int64_t pixels = 0;
        for (size_t i = cut.begin; i < cut.end; ++i) {
            for (int channel = 0; channel < 4; ++channel)
                sum[channel] += samples[i].v[channel] * samples[i].count;
            pixels += samples[i].count;
        }
        for (int channel = 0; channel < 4; ++channel)
            sum[channel] = (sum[channel] + pixels / 2) / pixels;
        means.push_back(sum);
    }
    return means;
}

std::array<int, 4> Premultiplied(const Rgba8& c)
{
    // Integer division rounds down: 200 at alpha 128 becomes 100.
    return {c.r * c.a / 255, c.g * c.a / 255, c.b * c.a / 255, c.a};
}

Rgba8 Straight(const std::array<int64_t, 4>& v)
{
    // Keeps the entry from becoming fully transparent or opaque, and the divisor below above zero.
    const int64_t a = std::clamp<int64_t>(v[3], 1, 254);
    const auto channel = [a](int64_t premultiplied) {
        return static_cast<uint8_t>(std::clamp<int64_t>((premultiplied * 255 + a / 2) / a, 0, 255));
    };
    return {channel(v[0]), channel(v[1]), channel(v[2]), static_cast<uint8_t>(a)};
}

// Squared distance, without a root, since it is only compared with others of its kind.
int64_t Distance(const std::array<int, 4>& a, const std::array<int, 4>& b)
{
    int64_t d = 0;
    for (int channel = 0; channel < 4; ++channel) {
        const int64_t e = a[channel] - b[channel];
        d += e * e;
    }
    return d;
}

bool ByAlphaThenColour(const Rgba8& a, const Rgba8& b)
{
    return std::tie(a.a, a.r, a.g, a.b) < std::tie(b.a, b.r, b.g, b.b);
}

} // namespace

PalettePicture Quantise(const std::vector<Rgba8>& pixels)
{
    // Distinct colours with their counts, in a fixed order.
    std::map<std::tuple<int, int, int, int>, int64_t> counts;
    for (const Rgba8& p : pixels) {
        // Fully transparent pixels take no part in the cuts, whatever their r, g and b; they get
        // index 0 at the end.
        if (p.a != 0)
            ++counts[{p.a, p.r, p.g, p.b}];
    }
    std::vector<Sample> translucent, opaque;
    for (const auto& [key, count] : counts) {
        const auto [a, r, g, b] = key;
        const Rgba8 colour{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), static_cast<uint8_t>(a)};
        if (a == 255)
            opaque.push_back({{r, g, b, 0}, colour, count});
        else
            translucent.push_back({Premultiplied(colour), colour, count});
    }

    PalettePicture out;
    // Entry 0 is fully transparent; the other translucent entries follow by alpha, then the opaque ones.
    std::vector<Rgba8> translucentEntries;
    // One box fewer than the group has entries, because entry 0 is reserved.
    for (const auto& mean : MedianCut(translucent, kTranslucentCount - 1))
        translucentEntries.push_back(Straight(mean));
    std::sort(translucentEntries.begin(), translucentEntries.end(), ByAlphaThenColour);
    std::vector<Rgba8> opaqueEntries;
    for (const auto& mean : MedianCut(opaque, kPaletteSize - kTranslucentCount)) {
        opaqueEntries.push_back({static_cast<uint8_t>(mean[0]), static_cast<uint8_t>(mean[1]), static_cast<uint8_t>(mean[2]), 255});
    }
    std::sort(opaqueEntries.begin(), opaqueEntries.end(), ByAlphaThenColour);

    // Fewer distinct colours than entries: the spare entries repeat the last one of their group.
    out.palette[0] = {0, 0, 0, 0};
    for (int i = 1; i < kTranslucentCount; ++i) {
        const size_t n = translucentEntries.size();
        // With three means, entries 1 to 3 take them and any later translucent entry repeats the
        // third.
        out.palette[i] = n == 0 ? Rgba8{0, 0, 0, 0} : translucentEntries[std::min(static_cast<size_t>(i - 1), n - 1)];
    }
    for (int i = kTranslucentCount; i < kPaletteSize; ++i) {
        const size_t n = opaqueEntries.size();
        out.palette[i] = n == 0 ? Rgba8{0, 0, 0, 255} : opaqueEntries[std::min(static_cast<size_t>(i - kTranslucentCount), n - 1)];
    }

    // Each distinct colour goes to the nearest entry of its own group.
    std::map<std::tuple<int, int, int, int>, uint8_t> chosen;
    for (const auto& [key, count] : counts) {
        const auto [a, r, g, b] = key;
        const Rgba8 colour{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), static_cast<uint8_t>(a)};
        const bool isOpaque = a == 255;
        const std::array<int, 4> v = isOpaque ? std::array<int, 4>{r, g, b, 0} : Premultiplied(colour);
        // The translucent search includes entry 0, so a very faint pixel may become fully
        // transparent: premultiplied (0, 0, 0, 1) is at distance 1 from it, but at 9 from (0, 0,
        // 0, 4).
        const int first = isOpaque ? kTranslucentCount : 0;
        const int last = isOpaque ? kPaletteSize : kTranslucentCount;
        int64_t best = std::numeric_limits<int64_t>::max();
        int bestIndex = first;
        for (int i = first; i < last; ++i) {
            const Rgba8& e = out.palette[i];
            const std::array<int, 4> ev = isOpaque ? std::array<int, 4>{e.r, e.g, e.b, 0} : Premultiplied(e);
            const int64_t d = Distance(v, ev);
            // The strict comparison keeps the lowest index on a tie, so the repeated spare entries
            // are not chosen.
            if (d < best) {
                best = d;
                bestIndex = i;
            }
        }
        // Indices are stored in a byte, so kPaletteSize must not exceed 256.
        chosen[key] = static_cast<uint8_t>(bestIndex);
    }
    out.indices.reserve(pixels.size());
    // Each pixel with some alpha was counted above, so its key is already in `chosen`; the order
    // of the indices is that of the input pixels.
    for (const Rgba8& p : pixels)
        out.indices.push_back(p.a == 0 ? uint8_t{0} : chosen[{p.a, p.r, p.g, p.b}]);
    return out;
}
