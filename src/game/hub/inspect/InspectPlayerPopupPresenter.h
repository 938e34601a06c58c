#pragma once

#include "core/ReactiveProperty.h"
#include "domain/player/PlayerRecords.h"
#include "domain/stats/Stats.h"
#include "game/hub/HubServices.h"
#include "game/ui/popups/PopupPresenterBase.h"

namespace tolvaris {

class IStatsCalculator;
class ITooltipManager;

class IInspectPlayerPopupView : public virtual IPopupView {
public:
    Event<> fightClicked;
    Event<> closeClicked;

    virtual void Initialize(ITooltipManager& tooltipManager, const IStatsCalculator& statsCalculator, bool canDuel) = 0;
    virtual void SetProfile(const HeroPublicProfile& profile) = 0;
    virtual void SetEquippedItems(const std::vector<EvaluatedItemPtr>& equippedItems) = 0;
    /// Also enables the fight button.
    virtual void SetStats(const Stats& finalStats) = 0;
};

/// Another player's hero, with what it wears and its stats. A duel against it is played on this device alone.
class InspectPlayerPopupPresenter final : public PopupPresenterBase {
public:
    /// `hero` must have its hero's id; the rest may be yet to load.
    InspectPlayerPopupPresenter(const HubServices& services, Ref<IInspectPlayerPopupView> view,
                                const HeroPublicProfile& hero, bool canDuel, ITooltipManager& tooltipManager);

private:
    void OnProfileUpdated(const HeroPublicProfile& updated);
    Task<> FetchEquippedItems();
    Task<> StartFight();
    void Close();

    Ref<IInspectPlayerPopupView> view;
    const HubServices services;
    const std::int64_t heroId;
    const ReactiveProperty<HeroPublicProfile>& profile;
    bool hasHeader;
    /// Absent until both the profile and the items have arrived.
    std::optional<Stats> stats;
    bool isLeaving = false;
};

} // namespace tolvaris
