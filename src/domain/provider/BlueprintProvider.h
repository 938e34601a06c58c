#pragma once

#include "core/Errors.h"
#include "domain/blueprints/BlueprintCollection.h"
#include "domain/provider/IBlueprintProvider.h"

namespace tolvaris {

/// Two records of a category share an id, or a key that must be unique.
class DuplicateKeyError : public ArgumentError {
public:
    using ArgumentError::ArgumentError;
};

/// The in-memory store of all game data, refilled in place so that every holder sees a refresh at once.
class BlueprintProvider final : public IBlueprintProvider {
public:
    BlueprintProvider();
    explicit BlueprintProvider(BlueprintCollection collection);
    ~BlueprintProvider() override;

    /// Replaces all data, or nothing: a repeated id or lookup key is a `DuplicateKeyError` and leaves the old data in
    /// place.
    void UpdateAll(BlueprintCollection collection);

    /// Replaces one category, on the terms of `UpdateAll`.
    template <class T>
    void Update(BlueprintList<T> records) {
        BlueprintCollection changed = blueprints;
        changed.ListOf<T>() = std::move(records);
        UpdateAll(std::move(changed));
    }

    const BlueprintCollection& Blueprints() const override { return blueprints; }
    BlueprintPtr<BaseStatsBlueprint> GetBaseStats(HeroClass heroClass, int level) const override;
    BlueprintPtr<ProgressionBlueprint> GetProgression(ProgressionType type, int level) const override;
    BlueprintPtr<InventoryUpgradeBlueprint> GetInventoryUpgrade(InventoryCategory category, int level) const override;
    BlueprintPtr<ConfigBlueprint> GetConfig(std::string_view key) const override;
    int GetPowerValue(PowerCurveType type, int key) const override;
    BlueprintList<PortalBlueprint> GetPortalBlueprintsForZone(std::int64_t zoneId) const override;
    BlueprintList<HeroSkillBlueprint> GetHeroSkills(HeroClass heroClass) const override;
    BlueprintList<QuestBlueprint> GetQuests(Id<WorldObjectBlueprint> worldObjectBlueprintId) const override;
    BlueprintList<WorldObjectInstanceBlueprint> GetWorldObjectsInZone(std::int64_t zoneId) const override;
    BlueprintList<WorldObjectInstanceBlueprint> GetWorldObjectsInArea(Id<AreaBlueprint> areaId) const override;
    BlueprintList<LootTableEntryBlueprint> GetLootTableEntries(Id<LootTableBlueprint> lootTableId) const override;

private:
    struct Lookups;

    BlueprintPtr<void> GetRecord(BlueprintCategory category, std::int64_t id) const override;

    BlueprintCollection blueprints;
    std::unique_ptr<const Lookups> lookups;
};

} // namespace tolvaris
