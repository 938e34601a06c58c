/*
 * Fills the selection screen from the client state and turns clicks into the next scene. The first
 * hero is selected at the start; with no heroes, only creating one is possible.
 */
#include "game/startup/heroes/SelectHeroScreenPresenter.h"

#include "game/state/ClientState.h"

namespace tolvaris {

SelectHeroScreenPresenter::SelectHeroScreenPresenter(Ref<ISelectHeroScreenView> view, ClientState& clientState)
    : view(view), clientState(clientState) {
    view->GetHeroCollectionView().SetHeroes(clientState.heroes);
    view->SetStartGameEnabled(!clientState.heroes.empty());
    if (!clientState.heroes.empty())
        SelectHero(clientState.heroes.front());
    subscriptions += view->GetHeroCollectionView().heroClicked.Subscribe(this, &SelectHeroScreenPresenter::SelectHero);
    subscriptions += view->startGameClicked.Subscribe(this, &SelectHeroScreenPresenter::StartGame);
    subscriptions +=
        view->createHeroClicked.Subscribe([this] { sceneSelectionTcs.TrySetResult(SceneName::CreateHero); });
}

void SelectHeroScreenPresenter::SelectHero(const HeroDto& hero) {
    // Once a scene is chosen, a late click must not change the hero on view.
    if (sceneSelectionTcs.IsCompleted())
        return;
    view->GetSelectedHeroDetailsView().SetHero(hero);
    view->GetHeroCollectionView().SetSelected(hero.id);
    // A copy, so the selection does not depend on the list in the client state.
    selectedHero = std::make_shared<HeroDto>(hero);
}

void SelectHeroScreenPresenter::StartGame() {
    if (!selectedHero || sceneSelectionTcs.IsCompleted())
        return;
    // Set before the result, so the current hero is there when the waiting scene goes on.
    clientState.currentHero = selectedHero;
    sceneSelectionTcs.TrySetResult(SceneName::World);
    view->SetStartGameEnabled(false);
}

} // namespace tolvaris
