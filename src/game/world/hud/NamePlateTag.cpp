/*
 * Finds whether a name lies over the hero or another's body, and sets how strongly its backdrop
 * shows. Neither step keeps state: the opacity lives in the view.
 */
#include "game/world/hud/NamePlateTag.h"

#include "game/world/hud/NamePlateHeads.h"
#include "game/world/hud/NamePlateHeroClearance.h"
#include "game/world/hud/ScreenRects.h"
#include "game/world/hud/WorldObjectInterfaceView.h"

#include <algorithm>

namespace tolvaris {

bool NamePlateTag::IsWanted(const LaidOutPlate& plate, bool clear, bool mindsHeads, const Rect& shown,
                            const NamePlateHeroClearance& hero, const NamePlateHeads& heads) {
    if (!clear || mindsHeads || !plate.hasText)
        return false;
    const Rect text = Grown(shown, 1);
    const std::optional<Rect>& drawn = hero.AsDrawnNear(text);
    return (drawn && drawn->Overlaps(text)) || std::ranges::any_of(heads.All(), [&](const PlateHead& head) {
               // Its owner's body does not count, or a name touching him would ask for a tag.
               return head.owner != plate.view && head.body.Overlaps(text);
           });
}

void NamePlateTag::Fade(WorldObjectInterfaceView& view, bool liesOnOthers, float step) {
    // With a step of 0.25 a full tag is gone after four calls.
    view.SetBackdropAlpha(liesOnOthers ? 1 : std::max(0.0f, view.BackdropAlpha() - step));
}

} // namespace tolvaris
