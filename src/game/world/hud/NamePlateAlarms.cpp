#include "game/world/hud/NamePlateAlarms.h"

#include "engine/ui/CanvasGroup.h"
#include "game/world/hud/NamePlateHeads.h"
#include "game/world/hud/NamePlateSight.h"
#include "game/world/hud/ScreenRects.h"
#include "game/world/hud/WorldObjectInterfaceView.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace tolvaris {

namespace {

/// Beyond this many pixels, or where a number is not one, a pixel is too little to spare for rounding.
constexpr float screenScale = 1e6f;

bool OnTheScreen(const Rect& rect) {
    return std::abs(rect.min.x) < screenScale && std::abs(rect.max.x) < screenScale &&
           std::abs(rect.min.y) < screenScale && std::abs(rect.max.y) < screenScale;
}

} // namespace

void NamePlateAlarms::Find(const std::vector<LaidOutPlate>& plates, const Camera* camera, bool lookAtEvery) {
    OwnedRects mobs = std::move(bodies);
    mobs.clear();
    for (const LaidOutPlate& plate : plates)
        if (plate.view->IsAlarmed())
            if (const std::optional<Rect> body = camera ? plate.view->DrawnBodyRect(*camera) : plate.view->BodyRect())
                mobs.emplace_back(plate.view, *body);
    Keep(std::move(mobs), lookAtEvery);
}

void NamePlateAlarms::Keep(OwnedRects mobs, bool lookAtEvery) {
    bodies = std::move(mobs);
    inPlateOrder = bodies;
    everyBody = lookAtEvery;
    const auto far = std::ranges::partition(bodies, [](const auto& mob) { return OnTheScreen(mob.second); });
    sorted = static_cast<std::size_t>(far.begin() - bodies.begin());
    std::sort(bodies.begin(), far.begin(),
              [](const auto& a, const auto& b) { return a.second.min.x < b.second.min.x; });
    widest = 0;
    for (std::size_t i = 0; i < sorted; ++i)
        widest = std::max(widest, bodies[i].second.Width());
}

bool NamePlateAlarms::Covers(const LaidOutPlate& plate, const Rect& wanted) const {
    const auto covers = [&](const auto& mob) { return mob.first != plate.view && mob.second.Overlaps(wanted); };
    if (everyBody || !OnTheScreen(wanted))
        return std::ranges::any_of(bodies, covers);
    // One that starts further left than the widest reaches, a pixel to spare, ends left of it; one that starts at its
    // right side or beyond lies right of it.
    const auto near = std::span(bodies).first(sorted);
    const auto from = std::ranges::partition_point(
        near, [&](const auto& mob) { return mob.second.min.x < wanted.min.x - widest - 1; });
    for (auto at = from; at != near.end() && at->second.min.x < wanted.max.x; ++at)
        if (covers(*at))
            return true;
    return std::ranges::any_of(std::span(bodies).subspan(sorted), covers);
}

void NamePlateAlarms::AddBodiesTo(const LaidOutPlate& plate, std::vector<Rect>& rects) const {
    for (const auto& [owner, body] : inPlateOrder)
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
