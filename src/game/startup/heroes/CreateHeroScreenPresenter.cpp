/*
 * Runs hero creation from the view's events to the choice of the next scene. The handlers keep the
 * current name and class, and a click on create starts CreateHero, which asks the server and ends
 * in either Enter or ShowFailure. Run's task completes once, with World from Enter or SelectHero
 * from Back. A creation that got no answer is remembered in the client state and looked up before
 * another is asked for.
 */
#include "game/startup/heroes/CreateHeroScreenPresenter.h"

#include "client/IGameClient.h"
#include "core/Log.h"
#include "core/ScopeGuard.h"
#include "core/Text.h"
#include "game/startup/StartupRetry.h"
#include "game/state/ClientState.h"
#include "game/state/analytics/IAnalyticsManager.h"
#include "game/ui/loading/LoadingScreenPresenter.h"

#include <algorithm>

namespace tolvaris {
namespace {

constexpr int shortestName = 3;

/// The call may have been carried out although no answer came.
bool IsUnanswered(const Status& status) {
    return status.code == StatusCodes::TimedOut || status.code == StatusCodes::Failed;
}

/// The server turned the name or class down and said why in words for the player. The client's own codes and the
/// server's failures carry words meant for the log.
bool IsRefusal(const Status& status) {
    return status.code >= 400 && status.code < 500 && status.code != StatusCodes::TimedOut &&
           status.code != StatusCodes::Canceled;
}

/// The server counts a name's length in UTF-16 units.
int Utf16Length(std::string_view text) {
    // TakeCodePoint shortens text from the front, which is what ends the loop. U+1F600 lies above
    // 0xFFFF and counts 2, so that emoji and one letter make the three units that a name needs.
    int length = 0;
    while (!text.empty())
        length += TakeCodePoint(text) > 0xFFFF ? 2 : 1;
    return length;
}

} // namespace

CreateHeroScreenPresenter::CreateHeroScreenPresenter(Ref<ICreateHeroScreenView> view, ClientState& clientState,
                                                     IGameClient& client,
                                                     LoadingScreenPresenter& loadingScreenPresenter,
                                                     IAnalyticsManager& analyticsManager)
    : view(view), client(client), clientState(clientState), loadingScreenPresenter(loadingScreenPresenter),
      analyticsManager(analyticsManager) {
    subscriptions += view->createHeroClicked.Subscribe(this, &CreateHeroScreenPresenter::OnCreateHeroClicked);
    subscriptions += view->heroClassClicked.Subscribe(this, &CreateHeroScreenPresenter::OnHeroClassClicked);
    subscriptions += view->backClicked.Subscribe(this, &CreateHeroScreenPresenter::OnBackClicked);
    subscriptions += view->nameFieldChanged.Subscribe(this, &CreateHeroScreenPresenter::OnNameFieldChanged);
    // Gives the view a first selection; the button stays disabled, since the name is still empty.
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
    // The refusal was about the earlier name, so it goes as soon as the name changes.
    view->SetRefusal("");
    UpdateCreateHeroButton();
}

void CreateHeroScreenPresenter::UpdateCreateHeroButton() {
    view->SetCreateHeroEnabled(Utf16Length(currentName) >= shortestName && currentHeroClass != HeroClass::Undefined);
}

void CreateHeroScreenPresenter::OnBackClicked() {
    // Back does nothing during a creation, which may be about to lead into the World.
    if (!isCreating)
        sceneChangeTcs.TrySetResult(SceneName::SelectHero);
}

void CreateHeroScreenPresenter::OnCreateHeroClicked() {
    // The button's state is not enough of a guard: editing the name during a creation can enable
    // it again. CreateHero takes its arguments by value, so such an edit does not alter the
    // request under way.
    if (!isCreating && !sceneChangeTcs.IsCompleted())
        Ignore(CreateHero(currentName, currentHeroClass));
}

Task<> CreateHeroScreenPresenter::CreateHero(std::string name, HeroClass heroClass) {
    // Holds isCreating until the coroutine ends, whichever return it takes.
    const auto creating = ScopedFlag(isCreating);
    co_await loadingScreenPresenter.Show(Color::White());
    view->SetCreateHeroEnabled(false);

    // A creation without an answer may have been carried out: until a look at the heroes says it was not, asking
    // again could make a second hero. The client state keeps it, so a screen opened after Back looks first too.
    auto& unanswered = clientState.unansweredCreation;
    if (unanswered) {
        // Looks for the remembered name and class, not the ones just entered. If that hero turns
        // up, the player enters with it and nothing new is created.
        const auto found = co_await FindCreatedHero(unanswered->name, unanswered->heroClass);
        if (!found) {
            co_await ShowFailure("Failed to create hero: the heroes could not be looked at", {});
            co_return;
        }
        // Cleared only once the server has answered the lookup; after a failed one, the next click
        // has to look again.
        unanswered.reset();
        if (*found) {
            Enter(std::move(*found));
            co_return;
        }
    }

    ConnectAgainIfClosed(client);
    const auto response = co_await client.Hero().CreateHero(client.UserId(), name, heroClass);
    std::shared_ptr<const HeroDto> hero;
    if (response.IsSuccessful()) {
        hero = std::make_shared<HeroDto>(*response.result);
    } else if (IsUnanswered(response.status)) {
        // Stored before the lookup, so that it remains if the lookup fails too.
        unanswered = UnansweredHeroCreation{name, heroClass};
        // This tests whether the lookup worked, not whether it found a hero. A null pointer inside
        // means that the server made none, and so leads to the failure below.
        if (const auto found = co_await FindCreatedHero(name, heroClass)) {
            unanswered.reset();
            hero = *found;
        }
    }
    if (!hero) {
        co_await ShowFailure(fmt::format("Failed to create hero: {}", response.status.message), response.status);
        co_return;
    }
    Enter(std::move(hero));
}

Task<> CreateHeroScreenPresenter::ShowFailure(std::string logged, Status status) {
    Log::Error("{}", logged);
    UpdateCreateHeroButton();
    co_await loadingScreenPresenter.Hide();
    // Set after the cover is gone. Only a refusal shows the server's own words; other failures get
    // the general sentence.
    view->SetRefusal(IsRefusal(status) && !status.message.empty() ? status.message : "The hero could not be created.");
}

void CreateHeroScreenPresenter::Enter(std::shared_ptr<const HeroDto> hero) {
    // Set before the result, so that whoever waits on Run finds the hero in place.
    clientState.currentHero = std::move(hero);
    analyticsManager.TrackHeroCreated();
    analyticsManager.TrackFunnelEvent("hero_created");
    sceneChangeTcs.TrySetResult(SceneName::World);
}

Task<std::optional<std::shared_ptr<const HeroDto>>> CreateHeroScreenPresenter::FindCreatedHero(std::string name,
                                                                                               HeroClass heroClass) {
    ConnectAgainIfClosed(client);
    const auto heroes = co_await client.Hero().GetHeroesByUser(client.UserId());
    if (!heroes.IsSuccessful())
        co_return std::nullopt;
    // A hero of that name and class that the user had before is not the one just asked for.
    const auto isNew = [&](const HeroDto& hero) {
        // If the user already had hero 7, Ann the Warrior, and the server now lists 7 and 9 with
        // that name and class, only 9 passes.
        return hero.name == name && hero.heroClass == heroClass &&
               std::ranges::find(clientState.heroes, hero.id, &HeroDto::id) == clientState.heroes.end();
    };
    const auto found = std::ranges::find_if(*heroes.result, isNew);
    if (found == heroes.result->end())
        co_return std::shared_ptr<const HeroDto>();
    Log::Info("The server created the hero without answering in time");
    // Must follow the search, which needs the old list to tell new heroes from known ones.
    clientState.heroes = *heroes.result;
    co_return std::make_shared<const HeroDto>(*found);
}

} // namespace tolvaris
