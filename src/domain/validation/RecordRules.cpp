// The `Validate` of every record that has rules.

#include "domain/Blueprints.h"
#include "domain/validation/BlueprintValidationContext.h"

namespace tolvaris {

// Both records of a clashing pair run this rule, so one duplicate key gives two findings, each
// naming the other's id.
void ConfigBlueprint::Validate(BlueprintValidationContext& context) const {
    context.EnsureUnique(*this, [this](const auto& other) { return other.key == key; });
}

// An item outside any set has a `setId` of 0, which passes. In `possibleModifiers` a 0 is an
// error, so an item without modifiers needs an empty list.
void ItemBlueprint::Validate(BlueprintValidationContext& context) const {
    context.EnsureReferenceExists(*this, setId);
    context.EnsureAllReferencesExists(*this, possibleModifiers);
}

void ItemSetBlueprint::Validate(BlueprintValidationContext& context) const {
    context.EnsureAllReferencesExists(*this, bonusModifiers);
    // The two lists are read in step, one modifier for each threshold. Three counts with two
    // modifiers would leave the third threshold without a bonus to grant.
    if (bonusCount.size() != bonusModifiers.size())
        context.LogError(*this, fmt::format("mismatching count BonusCount.Count != BonusModifiers.Count {} != {}",
                                            bonusCount.size(), bonusModifiers.size()));
}

void AreaBlueprint::Validate(BlueprintValidationContext& context) const {
    // `zoneId` carries no record type here, so the conversion selects the category that is
    // searched.
    context.EnsureReferenceExists(*this, Id<ZoneBlueprint>(zoneId));
}

void PortalBlueprint::Validate(BlueprintValidationContext& context) const {
    // A `targetId` of 0 passes as no target; any other value must resolve.
    context.EnsureReferenceExists(*this, targetId);
    context.EnsureReferenceExists(*this, Id<ZoneBlueprint>(zoneId));
}

void WorldObjectBlueprint::Validate(BlueprintValidationContext& context) const {
    // `contentBlueprintId` alone does not say which category it belongs to. The id 12 is looked up
    // among the vendors for `Vendor` and among the messages for `Message`. An id of 0 passes in
    // every case.
    switch (contentType) {
    case WorldObjectContentType::Message:
        return context.EnsureReferenceExists(*this, Id<MessageBlueprint>(contentBlueprintId));
    case WorldObjectContentType::EnemyEncounter:
        return context.EnsureReferenceExists(*this, Id<EnemyEncounterBlueprint>(contentBlueprintId));
    case WorldObjectContentType::Blocker:
        return context.EnsureReferenceExists(*this, Id<BlockerBlueprint>(contentBlueprintId));
    case WorldObjectContentType::Dynamic:
        return context.EnsureReferenceExists(*this, Id<DynamicSpawnBlueprint>(contentBlueprintId));
    case WorldObjectContentType::Gather:
        return context.EnsureReferenceExists(*this, Id<GatherBlueprint>(contentBlueprintId));
    case WorldObjectContentType::Vendor:
        return context.EnsureReferenceExists(*this, Id<VendorBlueprint>(contentBlueprintId));
    // Other content types pass without a lookup, so a new type that refers to a record needs its
    // own case.
    default: return;
    }
}

void WorldObjectInstanceBlueprint::Validate(BlueprintValidationContext& context) const {
    // Both references are tested even if the first fails, so one record can yield two findings.
    context.EnsureReferenceExists(*this, areaId);
    context.EnsureReferenceExists(*this, blueprintId);
}

void DynamicSpawnBlueprint::Validate(BlueprintValidationContext& context) const {
    context.EnsureAllReferencesExists(*this, content);
    // Each entry needs its own weight: three contents with two weights fail, while two empty lists
    // pass.
    context.Ensure(*this, contentWeights.size() == content.size());
}

void BlockerBlueprint::Validate(BlueprintValidationContext& context) const {
    // No requirement is written as an empty list; an entry of 0 is an error.
    context.EnsureAllReferencesExists(*this, requirements);
}

void EnemyEncounterBlueprint::Validate(BlueprintValidationContext& context) const {
    // Only the entries are checked, so an encounter with an empty list of mobs or loot tables
    // passes.
    context.EnsureAllReferencesExists(*this, mobs);
    context.EnsureAllReferencesExists(*this, lootTables);
}

void MobBlueprint::Validate(BlueprintValidationContext& context) const {
    context.EnsureAllReferencesExists(*this, skills);
}

void GatherBlueprint::Validate(BlueprintValidationContext& context) const {
    // Each bad entry is reported with its index, so several faults in one list show up in a single
    // run.
    context.EnsureAllReferencesExists(*this, lootTables);
    context.EnsureAllReferencesExists(*this, questObjectives);
}

void LootTableEntryBlueprint::Validate(BlueprintValidationContext& context) const {
    // A 0 means that the field is unused, so an entry that fills only `stackItem` passes all four
    // checks.
    context.EnsureReferenceExists(*this, lootTableId);
    context.EnsureReferenceExists(*this, item);
    context.EnsureReferenceExists(*this, stackItem);
    context.EnsureReferenceExists(*this, lootTableReference);
    // The rarity rule concerns items only; an entry for a stack item or another table ends here,
    // whatever its rarity.
    if (item == 0)
        return;

    // A `requiredLevel` of 0 marks an item as generated. An id that does not resolve has been
    // reported above but still reaches this test, so it may log a second error.
    const bool isGenerated = context.GetBlueprintProvider().Get(item)->requiredLevel == 0;
    // Rarity and kind of item must agree both ways. A required level of 0 passes with any rarity
    // but `None`, and a required level of 5 passes only with `None`.
    if (generatedItemRarity != Rarity::None)
        context.Ensure(
            *this, isGenerated,
            "Loot table entry expected a generated item, but targets a unique item. Set the rarity to None.");
    else
        context.Ensure(*this, !isGenerated,
                       "Loot table entry expected a unique item, but targets a generated item. Set the rarity to "
                       "target a generated item.");
}

void PowerCurveBlueprint::Validate(BlueprintValidationContext& context) const {
    // The same key may occur in different curves; only the pair of type and key must be unique.
    context.EnsureUnique(*this, [this](const auto& other) { return other.type == type && other.key == key; });
}

void BaseStatsBlueprint::Validate(BlueprintValidationContext& context) const {
    // Base stats are looked up by class and level, so a second record for the same pair would make
    // the result ambiguous.
    context.EnsureUnique(*this,
                         [this](const auto& other) { return other.level == level && other.heroClass == heroClass; });
}

void ProgressionBlueprint::Validate(BlueprintValidationContext& context) const {
    context.EnsureAllReferencesExists(*this, startConstraints);
    context.EnsureAllReferencesExists(*this, levelUpConstraints);
    // Levels may repeat across progression types but not within one.
    context.EnsureUnique(*this, [this](const auto& other) { return other.level == level && other.type == type; });
}

void TradeEntryBlueprint::Validate(BlueprintValidationContext& context) const {
    context.EnsureAllReferencesExists(*this, currencyCostIds);
    context.EnsureAllReferencesExists(*this, stackItemCostIds);
    context.EnsureAllReferencesExists(*this, currencyGainIds);
    context.EnsureAllReferencesExists(*this, stackItemGainIds);
    context.EnsureAllReferencesExists(*this, itemGainIds);
    // Ids and amounts are matched by position, so each pair of lists must have equal length.
    // `itemGainIds` has no list of amounts to compare with.
    context.Ensure(*this, currencyCostIds.size() == currencyCostAmount.size());
    context.Ensure(*this, stackItemCostIds.size() == stackItemCostAmount.size());
    context.Ensure(*this, currencyGainIds.size() == currencyGainAmount.size());
    context.Ensure(*this, stackItemGainIds.size() == stackItemGainAmount.size());
}

void CombatSkillBlueprint::Validate(BlueprintValidationContext& context) const {
    // A skill without logic records passes, since an empty list has nothing to resolve.
    context.EnsureAllReferencesExists(*this, logicBlueprintIds);
}

void HeroSkillBlueprint::Validate(BlueprintValidationContext& context) const {
    // One skill may appear for several classes and levels; only the full combination of skill,
    // class and level must be unique.
    context.EnsureUnique(*this, [this](const auto& other) {
        return other.skillId == skillId && other.heroClass == heroClass && other.level == level;
    });
}

void QuestBlueprint::Validate(BlueprintValidationContext& context) const {
    // The next quest, the giver and the chain are optional and hold 0 when absent. The lists below
    // show absence by being empty, and a 0 inside them is an error.
    context.EnsureReferenceExists(*this, autoAcceptNext);
    context.EnsureReferenceExists(*this, questGiver);
    context.EnsureAllReferencesExists(*this, rewardCurrencies);
    context.EnsureAllReferencesExists(*this, rewardProgression);
    context.EnsureAllReferencesExists(*this, rewardItems);
    context.EnsureReferenceExists(*this, questChain);
    context.EnsureAllReferencesExists(*this, requirements);
    context.EnsureAllReferencesExists(*this, objectives);
    context.EnsureAllReferencesExists(*this, prerequisites);
}

void QuestObjectiveBlueprint::Validate(BlueprintValidationContext& context) const {
    // Zone and area may each be 0; they are not compared with each other.
    context.EnsureReferenceExists(*this, zoneId);
    context.EnsureReferenceExists(*this, areaId);
    // The type decides which general-purpose lists must be filled. Only their sizes are tested
    // here; the entries of `ids` are not resolved to records.
    switch (type) {
    case QuestObjectiveType::KillMobs:
        context.Ensure(*this, !values.empty());
        context.Ensure(*this, !ids.empty());
        break;
    case QuestObjectiveType::GatherQuestItems:
        context.Ensure(*this, !values.empty());
        context.Ensure(*this, !ids.empty());
        // More than two means that indexes 0 to 2 exist; a list of exactly two strings fails.
        context.Ensure(*this, strings.size() > 2);
        // At least two weights are needed, whatever the number of ids.
        context.Ensure(*this, weights.size() > 1);
        break;
    case QuestObjectiveType::Interact:
        // Unlike the two types above, this one needs no `values`.
        context.Ensure(*this, !ids.empty());
        context.Ensure(*this, strings.size() > 2);
        break;
    case QuestObjectiveType::CompleteQuest: context.Ensure(*this, !ids.empty()); break;
    // Types not listed pass unchecked, so a new type that reads these lists needs its own case.
    default: break;
    }
}

} // namespace tolvaris
