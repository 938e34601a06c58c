#pragma once

#include "game/state/ClientState.h"
#include "game/state/quests/IQuestManager.h"
#include "protocol/Conversions.h"

namespace tolvaris {

/// Applies the rewards and the quest progress of a gathering or of idle time. Their pickups start at `source`.
template <class OutcomeDto>
void ApplyEarnedRewards(ClientState& clientState, const OutcomeDto& outcome, Vec3 source) {
    const std::span sources(&source, 1);
    const RewardCollection collection = ToDomain(outcome.rewardCollection);
    clientState.ApplyReward(ToDomain(outcome.appliedReward), &collection, true, sources);
    clientState.questManager->UpdateQuestStateProgress(ToDomain(outcome.questProgress, clientState.CurrentHeroId()),
                                                       sources);
}

} // namespace tolvaris
