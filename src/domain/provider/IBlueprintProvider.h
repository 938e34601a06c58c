#pragma once

#include "core/DateTime.h"
#include "domain/Enums.h"
#include "domain/blueprints/BlueprintCategory.h"

#include <string_view>

namespace tolvaris {

/// Read access to all game data. A record is never null: a miss gives a default record, whose id is 0.
/// Records and lists handed out keep their contents when the data is refreshed.
class IBlueprintProvider {
public:
    virtual ~IBlueprintProvider() = default;

    template <class T>
    BlueprintPtr<T> Get(Id<T> id) const {
        return std::static_pointer_cast<const T>(GetRecord(BlueprintTraits<T>::category, id));
    }

    /// The current set. A refresh replaces its lists, so do not iterate over one across a wait.
    virtual const BlueprintCollection& Blueprints() const = 0;

    virtual BlueprintPtr<BaseStatsBlueprint> GetBaseStats(HeroClass heroClass, int level) const = 0;
    virtual BlueprintPtr<ProgressionBlueprint> GetProgression(ProgressionType type, int level) const = 0;
    virtual BlueprintPtr<InventoryUpgradeBlueprint> GetInventoryUpgrade(InventoryCategory category,
                                                                        int level) const = 0;
    /// Of several records with one key, the first.
    virtual BlueprintPtr<ConfigBlueprint> GetConfig(std::string_view key) const = 0;
    /// 0 where the curve has no such point.
    virtual int GetPowerValue(PowerCurveType type, int key) const = 0;

    virtual BlueprintList<PortalBlueprint> GetPortalBlueprintsForZone(std::int64_t zoneId) const = 0;
    virtual BlueprintList<HeroSkillBlueprint> GetHeroSkills(HeroClass heroClass) const = 0;
    /// The quests that this kind of object gives.
    virtual BlueprintList<QuestBlueprint> GetQuests(Id<WorldObjectBlueprint> worldObjectBlueprintId) const = 0;
    virtual BlueprintList<WorldObjectInstanceBlueprint> GetWorldObjectsInZone(std::int64_t zoneId) const = 0;
    virtual BlueprintList<WorldObjectInstanceBlueprint> GetWorldObjectsInArea(Id<AreaBlueprint> areaId) const = 0;
    virtual BlueprintList<LootTableEntryBlueprint> GetLootTableEntries(Id<LootTableBlueprint> lootTableId) const = 0;

    /// The kind that a placed object shows at `now`; its own unless it is dynamic. An argument error while it is
    /// inactive.
    BlueprintPtr<WorldObjectBlueprint>
    EvaluateDynamicWorldObject(const WorldObjectInstanceBlueprint& worldObject,
                               BlueprintPtr<WorldObjectBlueprint> worldObjectBlueprint, std::int64_t localSeed,
                               DateTime now) const;

    /// The content that a placed object has at `now`, or null when that is not a `T`.
    /// An argument error unless the object is a message, an encounter, a blocker or a gather object.
    template <class T>
    BlueprintPtr<T> TryGetFromInstance(Id<WorldObjectInstanceBlueprint> instanceId, std::int64_t localSeed,
                                       DateTime now) const {
        return std::static_pointer_cast<const T>(
            GetContent(BlueprintTraits<T>::category, BlueprintTraits<T>::typeName, instanceId, localSeed, now));
    }

private:
    virtual BlueprintPtr<void> GetRecord(BlueprintCategory category, std::int64_t id) const = 0;

    BlueprintPtr<void> GetContent(BlueprintCategory wanted, std::string_view wantedName,
                                  Id<WorldObjectInstanceBlueprint> instanceId, std::int64_t localSeed,
                                  DateTime now) const;
};

} // namespace tolvaris
