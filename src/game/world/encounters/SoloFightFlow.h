#pragma once

#include "core/Subscription.h"
#include "game/world/encounters/FightServices.h"

#include <vector>

namespace tolvaris {

class IInteractable;
class IWorldInteractionView;
struct CombatReward;

/// The fight with the mobs that chase the hero. The server fights first; this replays it and claims the outcome.
class SoloFightFlow final : public RefCounted {
public:
    /// Starts a fight whenever the view's fight button is pressed, unless one is under way.
    SoloFightFlow(IWorldInteractionView& view, const FightServices& services, IAnnouncements& announcements);

private:
    struct Fight;

    void OnFightAggroGroupClicked(const std::vector<Ref<IInteractable>>& interactables);
    Task<> PerformInstantCombat(std::vector<Ref<IInteractable>> interactables);
    Task<> StartFight(Fight* fight);
    Task<> Replay(Fight* fight);
    Task<> Claim(const Fight* fight);
    void ApplyReward(const Fight& fight, const CombatReward& reward) const;

    FightServices services;
    IAnnouncements& announcements;
    Subscription clicks;
    bool isRunning = false;
};

} // namespace tolvaris
