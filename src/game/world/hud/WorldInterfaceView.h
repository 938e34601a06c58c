#pragma once

#include "engine/scene/Component.h"
#include "game/world/hud/WorldInterfacePresenter.h"

namespace tolvaris {

class Button;
class CanvasGroup;
class CurrencyItemView;
class HealthbarView;
class Label;
class QuestBarView;
class XPBarView;

/// Its template is "world/Hud".
class WorldInterfaceView final : public Component, public IWorldInterfaceView {
public:
    ICurrencyItemView& EnergyView() const override;
    ICurrencyItemView& GoldView() const override;
    ICurrencyItemView& GemsView() const override;
    IQuestBarView& GetQuestBarView() const override;
    IHealthBarView& HealthBarView() const override;
    IXPBarView& GetXPBarView() const override;
    InventoryItemCountView& GetInventoryItemCountView() const override { return *inventoryItemCountView; }
    void SetCurrentArea(const AreaBlueprint* areaBlueprint) override;

    /// Null on a HUD without one. The tutorial hides it at first.
    Button* IdleButton() const { return idleButton; }
    /// Where the name of the hero's area and the counts of its bags show, in pixels, while they do.
    std::vector<Rect> ReadoutsOnScreen() const;

private:
    void OnLoaded() override;

    Ref<CurrencyItemView> energyView, goldView, gemsView;
    Ref<QuestBarView> questBarView;
    Ref<HealthbarView> healthbarView;
    Ref<XPBarView> xpBarView;
    Ref<InventoryItemCountView> inventoryItemCountView;
    OptionalRef<Button> mapButton, emoteButton, worldButton, settingsButton, chatButton, idleButton;
    Ref<Label> areaLabel, areaLevelLabel;
    /// Fades out, keeping its place, while the hero is in no known area.
    OptionalRef<CanvasGroup> areaPill;
    SCENE_MEMBERS(WorldInterfaceView, Component, energyView, goldView, gemsView, questBarView, healthbarView, xpBarView,
                  inventoryItemCountView, mapButton, emoteButton, worldButton, settingsButton, chatButton, idleButton,
                  areaLabel, areaLevelLabel, areaPill)
};

} // namespace tolvaris
