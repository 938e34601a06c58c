/*
 * Ties the view's back click to a change to the hero screen, for as long as the subscription is
 * held.
 */
#include "game/hero/talents/TalentsScreenPresenter.h"

#include "game/hero/HeroScreenPresenter.h"

namespace tolvaris {

TalentsScreenPresenter::TalentsScreenPresenter(Ref<ITalentsScreenView> view, ScreenManager& screenManager)
    : view(view), subscription(screenManager.ChangeScreenOn<HeroScreenPresenter>(view->backClicked)) {}

} // namespace tolvaris
