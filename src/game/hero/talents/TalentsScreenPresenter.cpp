#include "game/hero/talents/TalentsScreenPresenter.h"

#include "game/hero/HeroScreenPresenter.h"

namespace tolvaris {

TalentsScreenPresenter::TalentsScreenPresenter(Ref<ITalentsScreenView> view, ScreenManager& screenManager)
    : view(view), screenManager(screenManager),
      subscription(view->backClicked.Subscribe(this, &TalentsScreenPresenter::OnBackClicked)) {}

Task<> TalentsScreenPresenter::OnBackClicked() {
    return screenManager.ChangeScreen<HeroScreenPresenter>();
}

} // namespace tolvaris
