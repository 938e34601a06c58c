/*
 * Hands the view the hero's level, the experience and the amount needed at that level, again
 * whenever the level or the experience reports a change.
 */
#include "game/world/hud/XPBarPresenter.h"

#include "domain/Blueprints.h"

namespace tolvaris {

XPBarPresenter::XPBarPresenter(Ref<IXPBarView> view, const ProgressionState& progressionState,
                               const IBlueprintProvider& blueprintProvider)
    : view(std::move(view)), blueprintProvider(blueprintProvider), state(progressionState.Get(ProgressionType::Hero)) {
    subscriptions += state.level.Changed().Subscribe(this, &XPBarPresenter::Refresh);
    subscriptions += state.value.Subscribe(this, &XPBarPresenter::Refresh);
}

void XPBarPresenter::Refresh() {
    // Read once, so that the level shown and the progression looked up belong together.
    const int level = state.level.Value();
    view->UpdateXP(level, state.value.Value(),
                   blueprintProvider.GetProgression(ProgressionType::Hero, level)->amountNeeded);
}

} // namespace tolvaris
