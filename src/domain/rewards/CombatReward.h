#pragma once

#include "domain/player/QuestState.h"
#include "domain/rewards/AppliedReward.h"
#include "domain/rewards/RewardCollection.h"

namespace tolvaris {

/// The whole result of a fight as the server reports it.
struct CombatReward {
    AppliedReward appliedReward;
    RewardCollection rewardCollection;
    CombatOutcome outcome = CombatOutcome::Draw;
    std::vector<QuestStateUpdate> questProgress;
    /// The hero's health after the fight.
    WalletCurrencyState healthCurrency;
    std::vector<Id<WorldObjectInstanceBlueprint>> killedInstances;
};

} // namespace tolvaris
