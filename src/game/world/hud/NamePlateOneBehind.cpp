#include "game/world/hud/NamePlateOneBehind.h"

#include "game/world/hud/NamePlateHeads.h"

#include <algorithm>
#include <array>

namespace tolvaris {

std::optional<float> NamePlateOneBehind::Slide(const NamePlateHeads& heads, const LaidOutPlate& plate,
                                               const Rect& shown, float side) const {
    const PlateHead& own = heads[*plate.head];
    const float gapPixels = heads.Measured().gapPixels, frontDepth = heads.Measured().frontDepth;
    // How far from the side of one behind a name at `at` keeps. Level with him it reads as his unless it stands well
    // nearer its own owner: further from his side than twice its own height and its way to its owner; the figure
    // reaches a gap below his feet, for the front of its foot stands nearer the camera. A touch at the top of the box
    // that is a body, which fits it loosely there, is not yet on it.
    const auto keepLevel = [&](const Rect& at) {
        const Vec2 apart = glm::max(Vec2(0), glm::max(at.min - own.body.max, own.body.min - at.max));
        return std::max(gapPixels, 2 * (glm::length(apart) + at.Height()));
    };
    const auto keep = [&](const PlateHead& head, const Rect& at) {
        const bool level = at.max.y > head.body.min.y - gapPixels && at.min.y < head.body.max.y - gapPixels;
        return level ? keepLevel(at) : gapPixels;
    };
    const auto liesOn = [&](const PlateHead& head, const Rect& at) {
        if (head.depth <= own.depth + frontDepth || head.owner == plate.view || !head.ranksAbove || head.named)
            return false;
        const float reach = keep(head, at);
        const float middle = at.Center().x;
        const Rect beside{{head.body.min.x - reach, head.body.min.y - gapPixels},
                          {head.body.max.x + reach, head.body.max.y - gapPixels}};
        return beside.Overlaps(at) ||
               (middle >= head.body.min.x && middle <= head.body.max.x && at.min.y >= head.body.max.y &&
                at.min.y < head.body.max.y + at.Height() + gapPixels);
    };
    // Each slide goes past a body that it lay on, the same way, so it ends; of the bodies that it lies on, the first
    // counts.
    float by = 0;
    for (;;) {
        const Rect at{shown.min + Vec2(by, 0), shown.max + Vec2(by, 0)};
        // It lies on a body that reaches, within the farthest that `keep` keeps, beside it, or right under it.
        const float farthest = keepLevel(at) + 1;
        const auto found = heads.FirstNear({{at.min.x - farthest, at.min.y - at.Height() - gapPixels - 1},
                                            {at.max.x + farthest, at.max.y + gapPixels + 1}},
                                           near, [&](const PlateHead& head) { return liesOn(head, at); });
        if (!found)
            return by;
        const PlateHead* const first = &heads[*found];
        // A pixel more, lest rounding have them touch.
        const float reach = keep(*first, at) + 1;
        const float past = side > 0 ? first->body.max.x + reach - shown.min.x : first->body.min.x - reach - shown.max.x;
        // It still spans its owner's middle, or it would read as the name of whatever it came to lie over.
        const float middle = own.body.Center().x - past;
        if ((past - by) * side <= 0 || middle < shown.min.x || middle > shown.max.x)
            return std::nullopt;
        by = past;
    }
}

bool NamePlateOneBehind::StepOff(const NamePlateHeads& heads, const LaidOutPlate& plate, const PlateStand& stand,
                                 bool clear, const std::function<bool(const Rect&)>& isClear, float& rise,
                                 float& slide) const {
    // Where it has no room beside that one at its height, it may come down as far as its own point, the top of what it
    // names, slid as far aside: the foot of that one's figure reaches below his feet. Where it has none there either,
    // it gives way. It never sinks lower: a name reads as that of what stands under it, and under the top of its owner
    // it would lie on him rather than over him.
    const Rect& own = heads[*plate.head].body;
    const float top = rise + std::min(0.0f, own.max.y - stand.At(rise).min.y);
    for (const float to : {rise, top}) {
        std::array ways{Slide(heads, plate, stand.At(to), 1), Slide(heads, plate, stand.At(to), -1)};
        if (ways[1] && (!ways[0] || -*ways[1] < *ways[0]))
            std::swap(ways[0], ways[1]);
        // Where it lies on none, it keeps its place, or gives way to what has taken it.
        if (to == rise && ways[0] == 0)
            return clear;
        for (const std::optional<float>& way : ways)
            if (way && Slide(heads, plate, stand.At(to, *way), *way) == 0 && isClear(stand.At(to, *way))) {
                rise = to;
                slide = *way;
                return true;
            }
    }
    return false;
}

} // namespace tolvaris
