/*
 * Lets picks from a leaderboard fill two teams, plays a fight between them and returns to the hub
 * after the result is closed. OnTeamClicked keeps the teams and the view in step, and CompletePick
 * fills in profiles that arrive late. StartFight admits one fight at a time and handles the
 * loading screen, failures and the way back. WatchFight does the work between: it loads both
 * teams, runs the fight and shows the message.
 */
#include "game/hub/leaderboards/ArenaScreenPresenter.h"

#include "client/IGameClient.h"
#include "combat/CombatContext.h"
#include "core/Random.h"
#include "core/ScopeGuard.h"
#include "core/Waits.h"
#include "domain/stats/StatsCalculator.h"
#include "game/fight/ICombatManager.h"
#include "game/state/ClientState.h"
#include "game/state/RequireResult.h"
#include "game/state/social/IHeroPublicProfileProvider.h"
#include "game/ui/loading/LoadingScreenPresenter.h"
#include "game/ui/navigation/ISceneNavigation.h"
#include "game/ui/popups/IPopupManager.h"
#include "game/ui/popups/WorldObjectMessagePopupPresenter.h"
#include "protocol/Conversions.h"

namespace tolvaris {
namespace {

// The most heroes that a team takes; OnTeamClicked adds none beyond it.
constexpr std::size_t teamSize = 6;
constexpr int seedLimit = 100'000'000;

// Puts each winner's name on a line of its own below the headline, so two winners make a message
// of three lines.
std::string Victory(std::string headline, const std::vector<ArenaFighter>& winners) {
    for (const ArenaFighter& winner : winners)
        headline += "\n" + winner.profile.name;
    return headline;
}

} // namespace

ArenaScreenPresenter::ArenaScreenPresenter(Ref<IArenaScreenView> view, ScreenManager& screenManager,
                                           const HubServices& services)
    : BoardScreenPresenter(view, screenManager, services), view(view) {
    // Without an active hero board nothing is listed and CurrentBoard stays null. The base
    // constructor has already initialized the view, which ListBoard relies on.
    if (const auto boards = ActiveHeroBoards(); !boards.empty())
        ListBoard(boards.front());
    subscriptions += view->fightClicked.Subscribe(this, &ArenaScreenPresenter::StartFight);
    subscriptions += view->teamClicked.Subscribe(this, &ArenaScreenPresenter::OnTeamClicked);
    view->SetTeams(team1, team2);
}

void ArenaScreenPresenter::OnTeamClicked(const LeaderboardEntry& entry, CombatTeam team) {
    ArenaTeam& picked = team == CombatTeam::TeamOne ? team1 : team2;
    ArenaTeam& other = team == CombatTeam::TeamOne ? team2 : team1;
    const auto isHero = [&entry](const HeroPublicProfile& hero) { return hero.heroId == entry.sourceId; };
    // A click on the team that already has the hero takes the hero out. Otherwise the hero leaves
    // the other team before joining this one, so nobody is in both. If hero 7 is in team one, a
    // click for team two moves them there, and a second such click removes them.
    if (std::erase_if(picked, isHero) == 0) {
        std::erase_if(other, isHero);
        if (picked.size() < teamSize)
            picked.push_back(ProfileOf(entry));
    }
    view->SetTeams(team1, team2);
    // An empty name is the sign of a profile that has not loaded. After a click that removed the
    // hero, the completion simply finds nobody to replace.
    if (ProfileOf(entry).name.empty())
        Ignore(CompletePick(entry.sourceId));
}

Task<> ArenaScreenPresenter::CompletePick(std::int64_t heroId) {
    const HeroPublicProfile profile = co_await services.clientState.heroPublicProfileProvider->Fetch(heroId);
    // The player may have moved or dropped the hero during the await, so both teams are searched
    // now. A profile that comes back with another id matches no pick of this hero.
    for (ArenaTeam* const team : {&team1, &team2})
        std::ranges::replace_if(*team, [&](const auto& hero) { return hero.heroId == profile.heroId; }, profile);
    view->SetTeams(team1, team2);
}

Task<> ArenaScreenPresenter::StartFight() {
    if (isFighting)
        co_return;
    // Held across every await below, so that further clicks on the fight button return above until
    // this fight is over.
    const auto fighting = ScopedFlag(isFighting);
    Ignore(services.loadingScreenPresenter.Show());
    try {
        co_await WatchFight(team1, team2);
    } catch (const OperationCanceledError&) {
        // A cancelled fight leaves the loading screen and the scene as they are, and skips the
        // return to the hub.
        throw;
    } catch (...) {
        Ignore(services.loadingScreenPresenter.Hide());
        // A failure while the teams load happens before the combat scene, and the player then
        // stays in the arena. Only a failure inside that scene needs the way back.
        if (services.sceneNavigation.CurrentScene() == SceneName::Combat)
            services.sceneNavigation.GoToScene(SceneName::Hub);
        throw;
    }
    // Awaited this time, so that the scene changes behind the loading screen.
    co_await services.loadingScreenPresenter.Show();
    services.sceneNavigation.GoToScene(SceneName::Hub);
}

// Takes the teams by value, so that picks made while the heroes load do not alter this fight.
Task<> ArenaScreenPresenter::WatchFight(ArenaTeam first, ArenaTeam second) {
    const auto one = co_await PrepareTeam(std::move(first));
    const auto two = co_await PrepareTeam(std::move(second));
    const CombatEngine fight =
        co_await services.combatManager.WatchPlayerFight(one, two, Random::RangeInt(0, seedLimit));
    co_await Delay(1);

    const auto result = co_await services.popupManager.ShowWorldObjectMessagePopup(
        MakeMessage(ResultMessage(fight.context->state.winner, one, two)));
    co_await result->WaitUntilClosed();
}

std::string ArenaScreenPresenter::ResultMessage(CombatTeam winner, const std::vector<ArenaFighter>& teamOne,
                                                const std::vector<ArenaFighter>& teamTwo) {
    switch (winner) {
    case CombatTeam::TeamOne: return Victory("Team 1 Wins!", teamOne);
    case CombatTeam::TeamTwo: return Victory("Team 2 Wins!", teamTwo);
    // Any value other than the two teams counts as a draw, and no heroes are named.
    default: return "It's a Draw!\nNeither team won.";
    }
}

// Loads the heroes one after another, which keeps them in the order of the picks. One hero that
// fails to load ends the whole preparation.
Task<std::vector<ArenaFighter>> ArenaScreenPresenter::PrepareTeam(ArenaTeam team) {
    std::vector<ArenaFighter> fighters;
    for (const HeroPublicProfile& hero : team)
        fighters.push_back(co_await PrepareHero(hero.heroId));
    co_return fighters;
}

// Needs only the id of a pick and fetches the profile itself, since the pick may date from before
// the class and level were known.
Task<ArenaFighter> ArenaScreenPresenter::PrepareHero(std::int64_t heroId) {
    const ClientState& clientState = services.clientState;
    const HeroPublicProfile profile = co_await clientState.heroPublicProfileProvider->Fetch(heroId);
    // Stats from a profile with another id would belong to the wrong hero, so the fight is given
    // up here and StartFight handles the error.
    if (profile.heroId != heroId)
        throw InvalidOperationError(fmt::format("The profile of hero {} could not be loaded.", heroId));
    const auto response = co_await services.client.Hero().GetEquippedItem(heroId);
    const EquippedItems equipped{ToDomain(RequireResult(response, "GetEquippedItem"))};
    co_return ArenaFighter{profile,
                           clientState.statsCalculator->CalculateHeroStats(profile.heroClass, profile.level, equipped)};
}

} // namespace tolvaris
