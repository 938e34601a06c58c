#include "game/map/fog/FoggedAreaName.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"

#include <algorithm>
#include <utility>

namespace tolvaris {

void FoggedAreaName::OnLoaded() {
    places = {Object().LocalPosition()};
    places.insert(places.end(), spots.begin(), spots.end());
}

void FoggedAreaName::SetHidden(bool hidden) {
    revealIn = 0;
    peekLeft = 0;
    if (hidden)
        label->Object().SetActive(false);
    else
        Show();
}

void FoggedAreaName::RevealAfter(float seconds) {
    peekLeft = 0;
    label->Object().SetActive(false);
    revealIn = std::max(seconds, 1e-3f);
}

void FoggedAreaName::Peek(float seconds) {
    if (revealIn > 0 || (label->Object().IsActiveSelf() && peekLeft <= 0))
        return;
    peekLeft = std::max(seconds, 1e-3f);
    Show();
}

void FoggedAreaName::OnDisabled() {
    // The map was left: the fog is closed again over the place that was pointed out.
    if (std::exchange(peekLeft, 0.0f) > 0 && label)
        label->Object().SetActive(false);
}

void FoggedAreaName::OnUpdate() {
    if (peekLeft > 0 && (peekLeft -= UnscaledDeltaTime()) <= 0)
        label->Object().SetActive(false);
    if (revealIn <= 0)
        return;
    revealIn -= DeltaTime();
    if (revealIn <= 0)
        Show();
}

void FoggedAreaName::Show() {
    if (label->Object().IsActiveSelf())
        return;
    // It comes out faded, and the map's clearance fades it in where it is read.
    if (auto* const group = GetComponent<CanvasGroup>())
        group->SetAlpha(0);
    label->Object().SetActive(true);
}

} // namespace tolvaris
