#pragma once

#include "domain/rewards/RewardCollection.h"

#include <optional>

namespace tolvaris {

class ILootTableEvaluator;

/// Rolls the rewards of encounters and gather objects.
class IRewardBuilder {
public:
    virtual ~IRewardBuilder() = default;

    /// Loot, experience, gold and gems. Draws for the loot, then once for gold, then at most once for gems.
    virtual RewardCollection BuildReward(Id<EnemyEncounterBlueprint> encounterId, int level, int heroLevel,
                                         SeededRandom& random) const = 0;
    virtual RewardCollection BuildGatherReward(Id<GatherBlueprint> gatherId, int level, SeededRandom& random) const = 0;
    /// Replaces the stacks of each kind that is not packed full-first with new stacks at the end of the list.
    virtual void CombineStackItems(InventoryItemList& items) const = 0;
};

/// The reward rules shared with the server.
class RewardBuilder final : public IRewardBuilder {
public:
    RewardBuilder(const IBlueprintProvider& blueprintProvider, const ILootTableEvaluator& lootTableEvaluator)
        : provider(blueprintProvider), loot(lootTableEvaluator) {}

    RewardCollection BuildReward(Id<EnemyEncounterBlueprint> encounterId, int level, int heroLevel,
                                 SeededRandom& random) const override;
    RewardCollection BuildGatherReward(Id<GatherBlueprint> gatherId, int level, SeededRandom& random) const override;
    void CombineStackItems(InventoryItemList& items) const override;

    /// Shrinks as the hero outlevels the encounter; nothing when it comes to less than one point.
    std::optional<ProgressionReward> CreateXpReward(int level, int heroLevel) const;
    /// Evenly 0 to `level`.
    static CurrencyReward CreateGoldReward(int level, SeededRandom& random);

private:
    std::optional<CurrencyReward> CreateGemReward(Id<EnemyEncounterBlueprint> encounterId, SeededRandom& random) const;
    void CombineStacksOfKind(InventoryItemList& items, Id<StackItemBlueprint> kind) const;

    const IBlueprintProvider& provider;
    const ILootTableEvaluator& loot;
};

} // namespace tolvaris
