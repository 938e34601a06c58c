/*
 * Declares the popup for an enemy encounter, joining the popup base class to the interface that
 * its presenter header supplies. Initialize brings the encounter's data, its clock and an optional
 * despawn time; the fight and group calls then change the state of an open popup. The two getters
 * hand out nested views by reference, so a caller can drive them directly.
 */
#pragma once

#include "game/ui/popups/PopupViewBase.h"
#include "game/world/encounters/WorldObjectEnemyEncounterPopupPresenter.h"

namespace tolvaris {

class Button;
class ColorLookup;
class GroupFightView;
class HealthbarView;
class Image;
class Label;
class MobView;

class WorldObjectEnemyEncounterPopupView final : public PopupViewBase, public IWorldObjectEnemyEncounterPopupView {
public:
    WorldObjectEnemyEncounterPopupView();
    // Declared only, so a file that includes this header need not know the complete widget types
    // to destroy the members.
    ~WorldObjectEnemyEncounterPopupView() override;

    void Initialize(const std::string& title, int energyCost, int level, const BlueprintList<MobBlueprint>& mobs,
                    int heroLevel, const IWorldObjectViewManager& worldObjectViewManager,
                    const IBlueprintProvider& blueprintProvider, const IStatsCalculator& statsCalculator,
                    const IServerTime& time, std::optional<DateTime> despawn) override;
    void PrepareFight() override;
    void CancelFight() override;
    void SetGroupStatus(GroupFightStatus status) override;
    IHealthBarView& GetHealthBarView() const override;
    IGroupFightView& GetGroupFightView() const override;

private:
    void OnLoaded() override;
    void OnUpdate() override;
    /// Answers whether the encounter is gone.
    bool UpdateTimeLeft();

    Ref<Label> titleLabel;
    Ref<Button> fightButton;
    Ref<Button> readyButton;
    Ref<Button> leaveButton;
    Ref<Button> closeButton;
    std::vector<Ref<MobView>> mobViews;
    std::shared_ptr<const ColorLookup> colorLookup;
    std::vector<Ref<Label>> energyCostLabels;
    Ref<HealthbarView> healthBarView;
    Ref<Label> tempPower;
    Ref<Image> tempIcon;
    Ref<GroupFightView> groupFightView;
    Ref<Label> typeLabel;
    Ref<Label> levelLabel;
    Ref<Label> countLabel;
    Ref<Label> timeLeftLabel;
    // Names each scene reference declared above, so a new one has to be added here as well. The
    // clock, despawn time and expiry flag stay out: they are state of the running popup.
    SCENE_MEMBERS(WorldObjectEnemyEncounterPopupView, PopupViewBase, titleLabel, fightButton, readyButton, leaveButton,
                  closeButton, mobViews, colorLookup, energyCostLabels, healthBarView, tempPower, tempIcon,
                  groupFightView, typeLabel, levelLabel, countLabel, timeLeftLabel)

    const IServerTime* serverTime = nullptr;
    // Empty until a time is given.
    std::optional<DateTime> despawnTime;
    bool hasExpired = false;
};

} // namespace tolvaris
