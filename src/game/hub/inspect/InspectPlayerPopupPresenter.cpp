/*
 * Fills a popup about another hero from two loads that can finish in either order, the public
 * profile and the equipped items, and runs a duel against that hero. The constructor starts both,
 * and a profile update fetches the items again. Stats are worked out by a fetch that finds the
 * profile present, and a fight cannot start without them. The flag isLeaving lets either a fight
 * or a close go ahead, but not both.
 */
#include "game/hub/inspect/InspectPlayerPopupPresenter.h"

#include "client/IGameClient.h"
#include "combat/CombatContext.h"
#include "core/Random.h"
#include "domain/items/EvaluatedItem.h"
#include "domain/items/ItemEvaluator.h"
#include "domain/stats/StatsCalculator.h"
#include "game/fight/ICombatManager.h"
#include "game/state/ClientState.h"
#include "game/state/social/IHeroPublicProfileProvider.h"
#include "game/ui/loading/LoadingScreenPresenter.h"
#include "game/ui/navigation/ISceneNavigation.h"
#include "game/ui/popups/IPopupManager.h"
#include "game/ui/popups/WorldObjectMessagePopupPresenter.h"
#include "protocol/Conversions.h"

namespace tolvaris {
namespace {

constexpr int seedLimit = 2'000'000;

} // namespace

// The initializer of `profile` reads heroId, so heroId must stay declared before it in the class.
InspectPlayerPopupPresenter::InspectPlayerPopupPresenter(const HubServices& services, Ref<IInspectPlayerPopupView> view,
                                                         const HeroPublicProfile& hero, bool canDuel,
                                                         ITooltipManager& tooltipManager)
    : PopupPresenterBase(view), view(view), services(services), heroId(hero.heroId),
      profile(services.clientState.heroPublicProfileProvider->ForceRefresh(heroId)), hasHeader(!hero.name.empty()) {
    // Comes before SetProfile, which already draws the stats view that this call sets up.
    view->Initialize(tooltipManager, *services.clientState.statsCalculator, canDuel);
    view->SetProfile(hero);
    subscriptions += view->closeClicked.Subscribe(this, &InspectPlayerPopupPresenter::Close);
    subscriptions += view->fightClicked.Subscribe(this, &InspectPlayerPopupPresenter::StartFight);
    subscriptions += services.popupManager.outsideClicked.Subscribe(this, &InspectPlayerPopupPresenter::Close);
    subscriptions += profile.Subscribe(this, &InspectPlayerPopupPresenter::OnProfileUpdated);
    // Does not wait for the profile, so the items can show early. If the profile is still missing
    // when they arrive, the update that brings it fetches again and gets the stats.
    Ignore(FetchEquippedItems());
}

void InspectPlayerPopupPresenter::OnProfileUpdated(const HeroPublicProfile& updated) {
    if (updated.heroId != heroId)
        return;
    // The exchange returns the old flag, so this sets the header once at most: after opening
    // without a name, the first matching update fills it in and the second leaves it alone.
    if (!std::exchange(hasHeader, true))
        view->SetProfile(updated);
    Ignore(FetchEquippedItems());
}

Task<> InspectPlayerPopupPresenter::FetchEquippedItems() {
    const auto response = co_await services.client.Hero().GetEquippedItem(heroId);
    // The popup may have gone during the await, so this check must come before the view is
    // touched. A failed answer leaves what is on show unchanged.
    if (!response.IsSuccessful() || IsDisposed())
        co_return;

    const ClientState& clientState = services.clientState;
    const EquippedItems equipped{ToDomain(*response.result)};
    std::vector<EvaluatedItemPtr> items;
    for (const InventoryItemPtr& item : equipped.items)
        items.push_back(std::make_shared<EvaluatedItem>(clientState.itemEvaluator->Evaluate(item)));
    view->SetEquippedItems(items);

    // The calculation needs the hero's class and level. Without them the items are shown alone,
    // and the stats stay absent.
    if (const HeroPublicProfile& hero = profile.Value(); hero.heroId == heroId) {
        stats = clientState.statsCalculator->CalculateHeroStats(hero.heroClass, hero.level, equipped);
        view->SetStats(*stats);
    }
}

Task<> InspectPlayerPopupPresenter::StartFight() {
    // The order matters: while the stats are absent the flag is not raised, so the popup can still
    // be closed. Once it is raised, a second click on the fight button ends here.
    if (!stats || std::exchange(isLeaving, true))
        co_return;
    // Copied before the first await, so that a fetch finishing later cannot change the opponent.
    const Stats opponentStats = *stats;
    co_await services.popupManager.Clear();
    std::optional<CombatEngine> duel;
    try {
        duel =
            co_await services.combatManager.FightPlayer(profile.Value(), opponentStats, Random::RangeInt(0, seedLimit));
    } catch (const OperationCanceledError&) {
        // The next fight has the stage, and this duel has no winner to announce.
        co_return;
    }

    // Any outcome but a win for team one is announced as a defeat.
    const bool hasWon = duel->context->state.winner == CombatTeam::TeamOne;
    const auto result = co_await services.popupManager.ShowWorldObjectMessagePopup(MakeMessage(
        hasWon ? "After a tough battle, you come out victorius!" : "After a tough battle, you suffered a defeat!"));
    co_await result->WaitUntilClosed();
    co_await services.loadingScreenPresenter.Show();
    services.sceneNavigation.GoToScene(SceneName::World);
}

// Serves both the close button and clicks outside. Without focus the flag stays down, so a later
// click can still close the popup; after StartFight has raised it, this does nothing.
void InspectPlayerPopupPresenter::Close() {
    if (HasFocus() && !std::exchange(isLeaving, true))
        Ignore(services.popupManager.Close(this));
}

} // namespace tolvaris
