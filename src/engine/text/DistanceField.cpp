/*
 * Computes signed distance fields for glyphs. The coverage is placed in a grid of full resolution,
 * and two squared distance maps, to the nearest ink and to the nearest paper, are seeded from it
 * and completed by DistanceTransform. Their difference is then averaged over blocks of two by two
 * pixels and mapped to bytes.
 */
#include "engine/text/DistanceField.h"

#include <algorithm>
#include <cmath>

namespace tolvaris {
namespace {

// Marks a cell that has no distance yet; the transform skips such cells as sources.
constexpr float far = 1e10f;

/// Felzenszwalb and Huttenlocher's exact squared distance transform: the lower envelope of one parabola a sample.
class DistanceTransform {
public:
    DistanceTransform(int columns, int rows)
        : width(columns), height(rows), samples(static_cast<size_t>(std::max(columns, rows))), apexes(samples.size()),
          borders(samples.size() + 1) {}

    // Squared distances add up by axis, so a pass over the columns followed by one over the rows
    // gives the exact result in two dimensions.
    void Apply(std::vector<float>& grid) {
        for (int x = 0; x < width; ++x)
            ApplyToLine(grid.data() + x, width, height);
        for (int y = 0; y < height; ++y)
            ApplyToLine(grid.data() + ptrdiff_t{y} * width, 1, width);
    }

private:
    // The first loop stacks the parabolas that form the envelope, and `border` holds where each
    // one takes over. The second loop writes the envelope back. A line without any source is left
    // unchanged.
    void ApplyToLine(float* line, ptrdiff_t stride, int count) {
        float* value = samples.data();
        int* apex = apexes.data();
        float* border = borders.data();
        int last = -1;
        for (int at = 0; at < count; ++at) {
            value[at] = line[at * stride];
            if (value[at] >= far)
                continue;
            float crossing = -far;
            // A parabola that would take over no later than the one before it is hidden and
            // removed. For values 0, 5, 0 the second starts at 3; the third meets it at -1, so the
            // second goes, and the third meets the first at 1.
            for (; last >= 0; --last) {
                const int other = apex[last];
                crossing = (value[at] - value[other] + static_cast<float>(at * at - other * other)) /
                           static_cast<float>(2 * (at - other));
                if (crossing > border[last])
                    break;
            }
            ++last;
            apex[last] = at;
            border[last] = crossing;
        }
        for (int at = 0, segment = 0; at < count && last >= 0; ++at) {
            // Borders ascend, so the segment only ever moves forward.
            while (segment < last && border[segment + 1] < static_cast<float>(at))
                ++segment;
            const int step = at - apex[segment];
            line[at * stride] = value[apex[segment]] + static_cast<float>(step * step);
        }
    }

    int width;
    int height;
    std::vector<float> samples;
    std::vector<int> apexes;
    std::vector<float> borders;
};

} // namespace

GlyphBitmap MakeDistanceField(const GlyphBitmap& coverage, int spread) {
    if (coverage.pixels.empty())
        return {};
    // The margins are chosen so that the pen stays on a whole pixel of the halved picture.
    const int marginLeft = 2 * spread + (coverage.left & 1);
    const int marginTop = 2 * spread + (coverage.top & 1);
    // Sizes round up, so at least 2 * spread cells remain on the right and below. With spread 4,
    // left 3 and width 21, the left margin is 9, the field is 19 wide and its left is -3.
    GlyphBitmap field{(marginLeft + coverage.width + 1) / 2 + spread,
                      (marginTop + coverage.height + 1) / 2 + spread,
                      (coverage.left - marginLeft) / 2,
                      (coverage.top + marginTop) / 2,
                      {}};
    const int width = 2 * field.width;
    const int height = 2 * field.height;
    const auto cell = [width](int x, int y) { return static_cast<size_t>(y * width + x); };

    // The grid starts as all paper: no ink is known, and each cell is at distance 0 from paper.
    std::vector<float> toInk(cell(0, height), far);
    std::vector<float> toPaper(cell(0, height), 0);
    const uint8_t* source = coverage.pixels.data();
    for (int y = 0; y < coverage.height; ++y) {
        for (int x = 0; x < coverage.width; ++x) {
            const uint8_t ink = *source++;
            if (ink == 0)
                continue;
            // Partial coverage tells how far the outline passes from the pixel's centre.
            const float outside = 0.5f - static_cast<float>(ink) / 255;
            const size_t at = cell(x + marginLeft, y + marginTop);
            // Ink 51 is 0.2 covered and lies 0.3 outside, so it seeds 0.09 to ink and 0 to paper;
            // ink 204 is the reverse. Full ink gets `far`, so its distance to paper comes from
            // other cells.
            toInk[at] = outside > 0 ? outside * outside : 0;
            toPaper[at] = ink == 255 ? far : outside < 0 ? outside * outside : 0;
        }
    }
    DistanceTransform transform(width, height);
    transform.Apply(toInk);
    transform.Apply(toPaper);

    field.pixels.reserve(toInk.size() / 4);
    for (int y = 0; y < height; y += 2) {
        for (int x = 0; x < width; x += 2) {
            float sum = 0;
            for (const size_t at : {cell(x, y), cell(x + 1, y), cell(x, y + 1), cell(x + 1, y + 1)})
                sum += std::sqrt(toPaper[at]) - std::sqrt(toInk[at]);
            // Dividing by 4 averages the block, and by 2 more converts to pixels of the halved
            // picture. With spread 4, 2 pixels inside gives 0.75, stored as 191.
            const float inside = sum / 8;
            const float value = std::clamp(0.5f + inside / static_cast<float>(2 * spread), 0.0f, 1.0f);
            field.pixels.push_back(static_cast<uint8_t>(value * 255 + 0.5f));
        }
    }
    return field;
}

} // namespace tolvaris
