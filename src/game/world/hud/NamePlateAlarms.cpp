#include "game/world/hud/NamePlateAlarms.h"

#include "engine/ui/CanvasGroup.h"
#include "game/world/hud/NamePlateHeads.h"
#include "game/world/hud/NamePlateSight.h"
#include "game/world/hud/ScreenRects.h"
#include "game/world/hud/WorldObjectInterfaceView.h"

#include <algorithm>

namespace tolvaris {

void NamePlateAlarms::Find(const std::vector<LaidOutPlate>& plates, const Camera* camera) {
    bodies.clear();
    for (const LaidOutPlate& plate : plates)
        if (plate.view->IsAlarmed())
            if (const std::optional<Rect> body = camera ? plate.view->DrawnBodyRect(*camera) : plate.view->BodyRect())
                bodies.emplace_back(plate.view, *body);
}

bool NamePlateAlarms::Covers(const LaidOutPlate& plate, const Rect& wanted) const {
    return std::ranges::any_of(bodies,
                               [&](const auto& mob) { return mob.first != plate.view && mob.second.Overlaps(wanted); });
}

void NamePlateAlarms::AddBodiesTo(const LaidOutPlate& plate, std::vector<Rect>& rects) const {
    for (const auto& [owner, body] : bodies)
        if (owner != plate.view)
            rects.push_back(body);
}

bool NamePlateAlarms::IsOverTheHero(const LaidOutPlate& plate, bool clear, const Rect& shown,
                                    const NamePlateHeads& heads, const std::optional<Rect>& hero) {
    // Only the names that mind no head can show right over the followed hero's, where his own would stand: the one he
    // would talk to, standing on his spot, and a mob upon him. The mob's, drawn as solid as his figure, would read as
    // his, and so it is seen through there even when it is the one he would deal with, as the mob nearest him mostly
    // is; any other he would talk to is named on the button too, and a half faded name there reads as one that is
    // going away.
    return plate.view->IsAlarmed() && clear && heads.InTheHerosNamePlace(shown, hero);
}

void NamePlateAlarms::FadeMark(const LaidOutPlate& plate, const NamePlateSight& sight, float step) {
    // Over what hides the mob the mark would read as that thing's.
    if (CanvasGroup* const mark = plate.view->IsAlarmed() ? plate.view->HeadMarkGroup() : nullptr) {
        const bool hidden = !plate.view->IsFocused() && sight.IsOwnerBehindAWall(plate);
        mark->SetAlpha(hidden ? mark->Alpha() - step : mark->Alpha() + step);
    }
}

std::optional<Rect> NamePlateAlarms::KeptOut(const LaidOutPlate& plate, std::optional<Rect> shown) {
    // Up to its plate, a mob that has noticed the hero carries the mark that says so.
    if (const std::optional<Rect> body = plate.view->IsAlarmed() ? plate.view->BodyRect() : std::nullopt)
        shown = shown ? Union(*shown, *body) : *body;
    return shown;
}

} // namespace tolvaris
