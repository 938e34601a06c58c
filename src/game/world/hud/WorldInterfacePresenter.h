#pragma once

#include "core/Event.h"
#include "game/state/Forward.h"
#include "game/world/WorldServices.h"

namespace tolvaris {

class ChatMessagesPresenter;
class CurrencyItemPresenter;
class HealthBarPresenter;
class ICurrencyItemView;
class IHealthBarView;
class IMapPingManager;
class InventoryItemCountView;
class IPopupManager;
class IQuestBarView;
class ISceneNavigation;
class IXPBarView;
class LoadingScreenPresenter;
class LocalHeroView;
class QuestBarPresenter;
class XPBarPresenter;

class IWorldInterfaceView : public virtual RefCounted {
public:
    Event<> mapButtonClicked;
    Event<> worldButtonClicked;
    Event<> settingsButtonClicked;
    Event<> emoteButtonClicked;
    Event<> chatButtonClicked;
    Event<> idleButtonClicked;

    virtual ICurrencyItemView& EnergyView() const = 0;
    virtual ICurrencyItemView& GoldView() const = 0;
    virtual ICurrencyItemView& GemsView() const = 0;
    virtual IQuestBarView& GetQuestBarView() const = 0;
    virtual IHealthBarView& HealthBarView() const = 0;
    virtual IXPBarView& GetXPBarView() const = 0;
    virtual InventoryItemCountView& GetInventoryItemCountView() const = 0;
    /// Null empties the area's labels.
    virtual void SetCurrentArea(const AreaBlueprint* areaBlueprint) = 0;
};

/// The HUD over the world, or the one over the map.
class WorldInterfacePresenter final : public RefCounted {
public:
    /// The map's HUD has a ping manager, with which it locates quests, and no hero. The world's has only the hero.
    WorldInterfacePresenter(Ref<IWorldInterfaceView> view, const WorldServices& services,
                            IMapPingManager* mapPingManager, LocalHeroView* hero, Preferences& preferences);

    /// Call it whenever the HUD's scene is shown.
    void OnSceneChanged();

private:
    void OnMapButtonClicked();
    void OnWorldButtonClicked();
    void OnEmoteButtonClicked();
    void OnIdleButtonClicked();
    void OnAreaChanged(const AreaData& area);

    Ref<IWorldInterfaceView> view;
    const WorldServices services;
    IPopupManager& popupManager;
    ISceneNavigation& sceneNavigation;
    Ref<LocalHeroView> heroView;
    Ref<CurrencyItemPresenter> goldPresenter, gemsPresenter, energyPresenter;
    Ref<QuestBarPresenter> questBarPresenter;
    Ref<HealthBarPresenter> healthBarPresenter;
    Ref<XPBarPresenter> xpBarPresenter;
    Subscriptions subscriptions;
};

} // namespace tolvaris
