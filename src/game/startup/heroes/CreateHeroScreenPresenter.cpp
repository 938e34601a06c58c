#include "game/startup/heroes/CreateHeroScreenPresenter.h"

#include "client/IGameClient.h"
#include "core/Log.h"
#include "core/ScopeGuard.h"
#include "core/Text.h"
#include "game/state/ClientState.h"
#include "game/state/analytics/IAnalyticsManager.h"
#include "game/ui/loading/LoadingScreenPresenter.h"

namespace tolvaris {
namespace {

constexpr int shortestName = 3;

/// The server counts a name's length in UTF-16 units.
int Utf16Length(std::string_view text) {
    int length = 0;
    while (!text.empty())
        length += TakeCodePoint(text) > 0xFFFF ? 2 : 1;
    return length;
}

} // namespace

CreateHeroScreenPresenter::CreateHeroScreenPresenter(Ref<ICreateHeroScreenView> view, IGameClient& client,
                                                     ClientState& clientState,
                                                     LoadingScreenPresenter& loadingScreenPresenter,
                                                     IAnalyticsManager& analyticsManager)
    : view(view), client(client), clientState(clientState), loadingScreenPresenter(loadingScreenPresenter),
      analyticsManager(analyticsManager) {
    subscriptions += view->createHeroClicked.Subscribe(this, &CreateHeroScreenPresenter::OnCreateHeroClicked);
    subscriptions += view->heroClassClicked.Subscribe(this, &CreateHeroScreenPresenter::OnHeroClassClicked);
    subscriptions += view->backClicked.Subscribe(this, &CreateHeroScreenPresenter::OnBackClicked);
    subscriptions += view->nameFieldChanged.Subscribe(this, &CreateHeroScreenPresenter::OnNameFieldChanged);
    OnHeroClassClicked(HeroClass::Warrior);
}

Task<SceneName> CreateHeroScreenPresenter::Run() {
    analyticsManager.TrackFunnelEvent("create_hero_opened");
    return sceneChangeTcs.GetTask();
}

void CreateHeroScreenPresenter::OnHeroClassClicked(HeroClass heroClass) {
    currentHeroClass = heroClass;
    view->SetSelectedHeroClass(heroClass);
    UpdateCreateHeroButton();
}

void CreateHeroScreenPresenter::OnNameFieldChanged(const std::string& name) {
    currentName = name;
    view->SetRefusal("");
    UpdateCreateHeroButton();
}

void CreateHeroScreenPresenter::UpdateCreateHeroButton() {
    view->SetCreateHeroEnabled(Utf16Length(currentName) >= shortestName && currentHeroClass != HeroClass::Undefined);
}

void CreateHeroScreenPresenter::OnBackClicked() {
    if (!isCreating)
        sceneChangeTcs.TrySetResult(SceneName::SelectHero);
}

void CreateHeroScreenPresenter::OnCreateHeroClicked() {
    if (!isCreating && !sceneChangeTcs.IsCompleted())
        Ignore(CreateHero(currentName, currentHeroClass));
}

Task<> CreateHeroScreenPresenter::CreateHero(std::string name, HeroClass heroClass) {
    const auto creating = ScopedFlag(isCreating);
    co_await loadingScreenPresenter.Show(Color::White());
    view->SetCreateHeroEnabled(false);

    const auto response = co_await client.Hero().CreateHero(client.UserId(), name, heroClass);
    if (!response.IsSuccessful()) {
        Log::Error("Failed to create hero: {}", response.status.message);
        UpdateCreateHeroButton();
        co_await loadingScreenPresenter.Hide();
        view->SetRefusal(response.status.message.empty() ? "The hero could not be created." : response.status.message);
        co_return;
    }
    clientState.currentHero = std::make_shared<HeroDto>(*response.result);
    analyticsManager.TrackHeroCreated();
    analyticsManager.TrackFunnelEvent("hero_created");
    sceneChangeTcs.TrySetResult(SceneName::World);
}

} // namespace tolvaris
