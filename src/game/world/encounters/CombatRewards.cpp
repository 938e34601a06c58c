/*
 * Hands one fight's reward to the client state, then its quest progress to the quest manager; if
 * the first step throws, the second never runs.
 */
#include "game/world/encounters/CombatRewards.h"

#include "domain/rewards/CombatReward.h"
#include "game/state/ClientState.h"
#include "game/state/quests/IQuestManager.h"

namespace tolvaris {

void ApplyCombatReward(ClientState& clientState, const CombatReward& reward, std::span<const Vec3> sources) {
    clientState.ApplyReward(reward.appliedReward, &reward.rewardCollection, true, sources);
    clientState.questManager->UpdateQuestStateProgress(reward.questProgress, sources);
}

} // namespace tolvaris
