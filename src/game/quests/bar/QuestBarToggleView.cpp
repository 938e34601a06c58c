/*
 * Shows the filter as a text and as a turned arrow, and passes the toggle button's clicks on for
 * the presenter to act on.
 */
#include "game/quests/bar/QuestBarToggleView.h"

#include "core/Enum.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

#include <fmt/format.h>

namespace tolvaris {

void QuestBarToggleView::OnLoaded() {
    subscriptions += toggleButton->clicked.ForwardTo(toggleClicked);
}

void QuestBarToggleView::UpdateState(QuestToggleState state, int count, int total) {
    // With 2 of 5 side quests listed under Area this reads "Area: 2/5".
    label->SetText(fmt::format("{}: {}/{}", EnumName(state), count, total));
    const float angle = state == QuestToggleState::All ? -90 : state == QuestToggleState::Area ? 0 : 90;
    indicator->SetLocalEulerAngles({0, 0, angle});
}

} // namespace tolvaris
