#include "game/world/hud/NamePlateHeads.h"

#include "game/world/hud/ScreenRects.h"
#include "game/world/hud/WorldObjectInterfaceView.h"

#include <cmath>

namespace tolvaris {

void NamePlateHeads::Begin(const Measures& value, std::size_t expected) {
    measures = value;
    heads.clear();
    heads.reserve(expected);
}

std::size_t NamePlateHeads::Add(const WorldObjectInterfaceView* owner, const Rect& body, float depth) {
    heads.push_back({owner, Rect{{body.min.x, body.max.y - measures.headShare * body.Height()}, body.max}, true, false,
                     body, depth});
    return heads.size() - 1;
}

float NamePlateHeads::RiseOverThoseInFront(const LaidOutPlate& plate, const PlateStand& stand, float rise,
                                           const WorldObjectInterfaceView*& restsOn, bool* overOneBehind) const {
    // The one the player walks up to rises over the heads of those who stand in front of its owner or beside him, over
    // whom its name would be drawn. Over one who stands with him behind it rises only where that one has a name of his
    // own, which then shows under it: lying on a head whose name gives way to it, it reads as that one's. Over one who
    // has none it stays where it is, just over its own owner, for risen over him it would float off its owner and read
    // as his.
    const auto nearer = [&](const PlateHead& head) {
        if (head.owner == plate.view)
            return false;
        const float depth = plate.view->Depth();
        return head.depth < depth + measures.frontDepth || (head.hasName && head.depth < depth + measures.groupDepth);
    };
    const Rect& shown = stand.shown;
    const float lift = stand.lift, gapPixels = measures.gapPixels;
    // Each rise is higher than the last, so this ends.
    for (bool rose = true; rose;) {
        rose = false;
        const Vec2 by(0, rise - lift);
        const Rect wanted = Grown({shown.min + by, shown.max + by}, gapPixels);
        rose = FirstNear(Grown(wanted, 1), nearOnRise, [&](const PlateHead& head) {
                   if (!nearer(head) || !head.rect.Overlaps(wanted))
                       return false;
                   // Only a rise that is higher counts, lest rounding keep it on a head it has already cleared.
                   const float over = head.rect.max.y + gapPixels - (shown.min.y - lift);
                   if (!(over > rise))
                       return false;
                   rise = over;
                   restsOn = head.owner;
                   if (overOneBehind && head.depth >= plate.view->Depth() + measures.frontDepth)
                       *overOneBehind = true;
                   return true;
               }).has_value();
    }
    return rise;
}

bool NamePlateHeads::OnOneStandingWith(const LaidOutPlate& plate, const Rect& wanted) const {
    // Over the head of one who stands with its own, a name would read as that one's; one far behind is seen apart.
    return FirstNear(Grown(wanted, 1), nearOnClear,
                     [&](const PlateHead& head) {
                         return head.ranksAbove && head.owner != plate.view &&
                                std::abs(head.depth - plate.view->Depth()) < measures.groupDepth &&
                                head.rect.Overlaps(wanted);
                     })
        .has_value();
}

bool NamePlateHeads::InNamePlaceOf(const Rect& shown, const Rect& head) const {
    // Its middle over the head, or right above it within its own height.
    const float middle = shown.Center().x;
    return middle >= head.min.x && middle <= head.max.x && shown.max.y > head.min.y &&
           shown.min.y < head.max.y + shown.Height() + measures.gapPixels;
}

bool NamePlateHeads::InTheHerosNamePlace(const Rect& shown, const std::optional<Rect>& hero) const {
    return hero && InNamePlaceOf(shown, {{hero->min.x, hero->max.y - measures.headShare * hero->Height()}, hero->max});
}

bool NamePlateHeads::InPlaceOfAnothersName(const LaidOutPlate& plate, const Rect& shown,
                                           const std::optional<Rect>& hero) const {
    if (InTheHerosNamePlace(shown, hero))
        return true;
    // A head whose name's place it takes lies under its middle, at most its own height and a gap below it.
    const float middle = shown.Center().x, below = shown.Height() + measures.gapPixels + 1;
    return FirstNear({{middle - 1, shown.min.y - below}, {middle + 1, shown.max.y + 1}}, nearOnName,
                     [&](const PlateHead& head) {
                         return head.owner != plate.view && !head.named &&
                                head.depth < plate.view->Depth() - measures.frontDepth &&
                                InNamePlaceOf(shown, head.rect);
                     })
        .has_value();
}

} // namespace tolvaris
