/*
 * Fills a HUD view from the client state and turns its button clicks into actions. The constructor
 * does nearly all the work: it shows the current area, makes presenters for the counters and bars,
 * then subscribes to the view's buttons. Afterwards area changes and clicks drive the handlers,
 * and OnSceneChanged refreshes the quest toggle. A null ping manager or hero switches off what
 * depends on it.
 */
#include "game/world/hud/WorldInterfacePresenter.h"

#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "game/chat/ChatMessagesPresenter.h"
#include "game/items/loot/InventoryItemCountView.h"
#include "game/quests/bar/QuestBarPresenter.h"
#include "game/state/ClientState.h"
#include "game/state/areas/AreaData.h"
#include "game/state/movement/ILocalHeroMovementManager.h"
#include "game/ui/bars/CurrencyItemPresenter.h"
#include "game/ui/bars/HealthBarPresenter.h"
#include "game/ui/loading/LoadingScreenPresenter.h"
#include "game/ui/navigation/ISceneNavigation.h"
#include "game/ui/popups/IPopupManager.h"
#include "game/world/heroes/LocalHeroView.h"
#include "game/world/hud/XPBarPresenter.h"
#include "game/world/idle/IdleInfoPopupPresenter.h"

namespace tolvaris {

WorldInterfacePresenter::WorldInterfacePresenter(Ref<IWorldInterfaceView> view, const WorldServices& services,
                                                 IMapPingManager* mapPingManager, LocalHeroView* hero,
                                                 Preferences& preferences)
    : view(view), services(services), popupManager(services.popupManager), sceneNavigation(services.sceneNavigation),
      heroView(hero) {
    ClientState& clientState = services.clientState;
    const IServerTime& serverTime = services.serverTime;
    LoadingScreenPresenter& loadingScreen = services.loadingScreenPresenter;
    ChatMessagesPresenter& chat = services.chatMessagesPresenter;
    const IBlueprintProvider& blueprints = *clientState.blueprintProvider;
    const WalletState& wallet = *clientState.walletState;
    ILocalHeroMovementManager& movement = *clientState.localHeroMovementManager;

    // Set by hand first: areaChanged is subscribed to only on the next line, so an area entered
    // before that would not be shown. With no current area the view gets null.
    view->SetCurrentArea(movement.CurrentArea() ? movement.CurrentArea()->blueprint.get() : nullptr);
    subscriptions += movement.areaChanged.Subscribe(this, &WorldInterfacePresenter::OnAreaChanged);

    const auto counter = [&](ICurrencyItemView& counterView, Id<CurrencyBlueprint> currency) {
        return MakeRef<CurrencyItemPresenter>(&counterView, wallet.Get(currency), blueprints.Get(currency), serverTime);
    };
    goldPresenter = counter(view->GoldView(), CurrencyBlueprint::Gold);
    gemsPresenter = counter(view->GemsView(), CurrencyBlueprint::Gems);
    energyPresenter = counter(view->EnergyView(), CurrencyBlueprint::Energy);
    // The flag follows the pointer, so the quest bar is told to locate quests only when it also
    // gets a manager to do it with.
    const bool useQuestLocate = mapPingManager != nullptr;
    questBarPresenter =
        MakeRef<QuestBarPresenter>(&view->GetQuestBarView(), *clientState.questManager, popupManager, useQuestLocate,
                                   mapPingManager, sceneNavigation, movement, &loadingScreen, blueprints, preferences);
    // Health is looked up in the wallet as a currency, like the three counters, but its bar also
    // takes the current stats.
    healthBarPresenter =
        MakeRef<HealthBarPresenter>(&view->HealthBarView(), wallet.Get(CurrencyBlueprint::Health),
                                    blueprints.Get(CurrencyBlueprint::Health), serverTime, clientState.CurrentStats());
    xpBarPresenter = MakeRef<XPBarPresenter>(&view->GetXPBarView(), *clientState.progressionState, blueprints);
    view->GetInventoryItemCountView().Initialize(*clientState.inventoryState);

    subscriptions += view->mapButtonClicked.Subscribe(this, &WorldInterfacePresenter::OnMapButtonClicked);
    subscriptions += view->worldButtonClicked.Subscribe(this, &WorldInterfacePresenter::OnWorldButtonClicked);
    subscriptions += view->emoteButtonClicked.Subscribe(this, &WorldInterfacePresenter::OnEmoteButtonClicked);
    // The chat presenter itself is the subscriber here, so this click passes through no handler of
    // this class.
    subscriptions += view->chatButtonClicked.Subscribe(&chat, &ChatMessagesPresenter::ToggleVisible);
    subscriptions += view->idleButtonClicked.Subscribe(this, &WorldInterfacePresenter::OnIdleButtonClicked);
}

void WorldInterfacePresenter::OnSceneChanged() {
    questBarPresenter->UpdateQuestToggleState();
}

void WorldInterfacePresenter::OnMapButtonClicked() {
    // From World the button opens WorldMap; from any other scene, WorldMap included, it leads to
    // World.
    const bool isInWorld = sceneNavigation.CurrentScene() == SceneName::World;
    sceneNavigation.GoToScene(isInWorld ? SceneName::WorldMap : SceneName::World);
}

void WorldInterfacePresenter::OnWorldButtonClicked() {
    sceneNavigation.GoToScene(SceneName::World);
}

void WorldInterfacePresenter::OnEmoteButtonClicked() {
    // Without a hero, as on the map's HUD, the click does nothing.
    if (heroView)
        heroView->ToggleEmote();
}

void WorldInterfacePresenter::OnIdleButtonClicked() {
    // This uses the copy of the services kept since construction; the client state it refers to is
    // not owned here and must outlive this presenter.
    Ignore(ShowIdleInfo(popupManager, services.clientState, services.client, services.serverTime,
                        services.worldObjectViewManager, services.analyticsManager, services.announcements));
}

void WorldInterfacePresenter::OnAreaChanged(const AreaData& area) {
    // An area without a blueprint passes null on, which empties the labels just as having no area
    // does.
    view->SetCurrentArea(area.blueprint.get());
}

} // namespace tolvaris
