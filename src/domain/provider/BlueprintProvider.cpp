/*
 * Holds the game data together with indices over it, and answers every getter from those indices.
 * A refresh builds a complete new set of indices from the incoming collection and only then swaps
 * out the old data. The indices share ownership of the records with the collection, so moving the
 * collection leaves them valid. Single-record getters answer a miss with a default record, list
 * getters with an empty list.
 */
#include "domain/provider/BlueprintProvider.h"

#include "domain/Blueprints.h"
#include "domain/provider/BlueprintLookups.h"

#include <array>

namespace tolvaris {

// Thrown while indices are being built, which is before the provider has changed anything.
void ThrowDuplicateKey(std::string_view typeName, std::int64_t id) {
    throw DuplicateKeyError(fmt::format("{} ({}) has the same key as an earlier record", typeName, id));
}

// Built in one go and then held as const. It refers to the records through shared pointers and
// keeps no reference to the collection it was built from.
struct BlueprintProvider::Lookups {
    struct Category {
        // Records are stored without their type; the category's position in the array tells which
        // type they have.
        std::unordered_map<std::int64_t, BlueprintPtr<void>> byId;
        BlueprintPtr<void> missing;
    };

    /// Category by category in collection order, each id map before its lookups, so that of several duplicates the
    /// first one the server meets is the one reported.
    explicit Lookups(const BlueprintCollection& data) {
        ForEachCategory([&]<class T>() {
            const BlueprintList<T>& list = data.ListOf<T>();
            // The enum value is the array index, so each category's value must stay below `Count`.
            Category& category = categories[static_cast<std::size_t>(BlueprintTraits<T>::category)];
            // Set before the records are read, so a category with an empty list still has an
            // answer for a miss.
            category.missing = DefaultBlueprint<T>();
            for (const auto& record : list)
                if (!category.byId.emplace(record->id.value, BlueprintPtr<void>(record)).second)
                    ThrowDuplicateKey(BlueprintTraits<T>::typeName, record->id);
            // Overload resolution picks the work by record type: an exact overload below wins over
            // the template, which does nothing. A category that needs a new index gets its own
            // overload.
            Index(list);
        });
    }

    void Index(const BlueprintList<BaseStatsBlueprint>& list) {
        // Class and level together must be unique; a repeated pair throws from the lookup's
        // constructor.
        baseStats = {list, &BaseStatsBlueprint::heroClass, &BaseStatsBlueprint::level};
    }
    void Index(const BlueprintList<PortalBlueprint>& list) { portalsForZone = {list, &PortalBlueprint::zoneId}; }
    void Index(const BlueprintList<PowerCurveBlueprint>& list) {
        powerValues = {list, &PowerCurveBlueprint::type, &PowerCurveBlueprint::key};
    }
    void Index(const BlueprintList<ProgressionBlueprint>& list) {
        progressions = {list, &ProgressionBlueprint::type, &ProgressionBlueprint::level};
    }
    void Index(const BlueprintList<QuestBlueprint>& list) { questsByGiver = {list, &QuestBlueprint::questGiver}; }
    void Index(const BlueprintList<WorldObjectInstanceBlueprint>& list) {
        // The same records are grouped twice, once by zone and once by area.
        instancesByZone = {list, &WorldObjectInstanceBlueprint::zoneId};
        instancesByArea = {list, &WorldObjectInstanceBlueprint::areaId};
    }
    void Index(const BlueprintList<LootTableEntryBlueprint>& list) {
        lootTableEntries = {list, &LootTableEntryBlueprint::lootTableId};
    }
    void Index(const BlueprintList<ConfigBlueprint>& list) {
        for (const auto& config : list)
            configByKey.emplace(config->key, config);
    }
    void Index(const BlueprintList<HeroSkillBlueprint>& list) {
        heroSkillsByClass = {list, &HeroSkillBlueprint::heroClass};
    }
    void Index(const BlueprintList<InventoryUpgradeBlueprint>& list) {
        inventoryUpgrades = {list, &InventoryUpgradeBlueprint::category, &InventoryUpgradeBlueprint::level};
    }
    /// The other categories have only their id map.
    template <class T>
    void Index(const BlueprintList<T>&) {}

    std::array<Category, static_cast<std::size_t>(BlueprintCategory::Count)> categories;
    BlueprintLookupByKey<BaseStatsBlueprint, HeroClass> baseStats;
    BlueprintLookupByKey<PowerCurveBlueprint, PowerCurveType> powerValues;
    BlueprintLookupByKey<ProgressionBlueprint, ProgressionType> progressions;
    BlueprintLookupByKey<InventoryUpgradeBlueprint, InventoryCategory> inventoryUpgrades;
    BlueprintLookupListByKey<PortalBlueprint, std::int64_t> portalsForZone;
    BlueprintLookupListByKey<WorldObjectInstanceBlueprint, std::int64_t> instancesByZone;
    BlueprintLookupListByKey<WorldObjectInstanceBlueprint, Id<AreaBlueprint>> instancesByArea;
    BlueprintLookupListByKey<LootTableEntryBlueprint, Id<LootTableBlueprint>> lootTableEntries;
    BlueprintLookupListByKey<QuestBlueprint, Id<WorldObjectBlueprint>> questsByGiver;
    BlueprintLookupListByKey<HeroSkillBlueprint, HeroClass> heroSkillsByClass;
    /// Each key views the text of the record stored under it.
    std::unordered_map<std::string_view, BlueprintPtr<ConfigBlueprint>> configByKey;
};

// Starts from an empty collection, so `lookups` is set from the start and the getters can use it
// without a null check.
BlueprintProvider::BlueprintProvider() : BlueprintProvider(BlueprintCollection{}) {}

BlueprintProvider::BlueprintProvider(BlueprintCollection collection) {
    UpdateAll(std::move(collection));
}

// Defined here because destroying the `unique_ptr` needs the complete `Lookups`, which the header
// only declares.
BlueprintProvider::~BlueprintProvider() = default;

void BlueprintProvider::UpdateAll(BlueprintCollection collection) {
    // This must come before the move: it reads `collection`, and if it throws, both members still
    // hold the old data.
    lookups = std::make_unique<const Lookups>(collection);
    blueprints = std::move(collection);
}

BlueprintPtr<void> BlueprintProvider::GetRecord(BlueprintCategory category, std::int64_t id) const {
    const Lookups::Category& records = lookups->categories[static_cast<std::size_t>(category)];
    const auto found = records.byId.find(id);
    // An unknown id gives the category's default record, not null.
    return found == records.byId.end() ? records.missing : found->second;
}

BlueprintPtr<BaseStatsBlueprint> BlueprintProvider::GetBaseStats(HeroClass heroClass, int level) const {
    return lookups->baseStats.Get(heroClass, level);
}

// Levels past the end of a track also get a record, which lets `Progression::AddAmount` read the
// next level's cost without a check.
BlueprintPtr<ProgressionBlueprint> BlueprintProvider::GetProgression(ProgressionType type, int level) const {
    return lookups->progressions.Get(type, level);
}

BlueprintPtr<InventoryUpgradeBlueprint> BlueprintProvider::GetInventoryUpgrade(InventoryCategory category,
                                                                               int level) const {
    return lookups->inventoryUpgrades.Get(category, level);
}

BlueprintPtr<ConfigBlueprint> BlueprintProvider::GetConfig(std::string_view key) const {
    const auto found = lookups->configByKey.find(key);
    return found == lookups->configByKey.end() ? DefaultBlueprint<ConfigBlueprint>() : found->second;
}

int BlueprintProvider::GetPowerValue(PowerCurveType type, int key) const {
    // For an unknown pair this is the value of a default record.
    return lookups->powerValues.Get(type, key)->value;
}

// Like the other list getters, this returns a list of its own, which a later `UpdateAll` does not
// alter; its pointers keep the old records alive.
BlueprintList<PortalBlueprint> BlueprintProvider::GetPortalBlueprintsForZone(std::int64_t zoneId) const {
    return lookups->portalsForZone.Get(zoneId);
}

BlueprintList<HeroSkillBlueprint> BlueprintProvider::GetHeroSkills(HeroClass heroClass) const {
    return lookups->heroSkillsByClass.Get(heroClass);
}

BlueprintList<QuestBlueprint> BlueprintProvider::GetQuests(Id<WorldObjectBlueprint> worldObjectBlueprintId) const {
    return lookups->questsByGiver.Get(worldObjectBlueprintId);
}

BlueprintList<WorldObjectInstanceBlueprint> BlueprintProvider::GetWorldObjectsInZone(std::int64_t zoneId) const {
    return lookups->instancesByZone.Get(zoneId);
}

// Records come in the order they have in the collection, since the index appends them as it reads.
BlueprintList<WorldObjectInstanceBlueprint> BlueprintProvider::GetWorldObjectsInArea(Id<AreaBlueprint> areaId) const {
    return lookups->instancesByArea.Get(areaId);
}

BlueprintList<LootTableEntryBlueprint>
BlueprintProvider::GetLootTableEntries(Id<LootTableBlueprint> lootTableId) const {
    return lookups->lootTableEntries.Get(lootTableId);
}

} // namespace tolvaris
