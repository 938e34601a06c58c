/*
 * Resolves a placed object to the kind it shows at a given time and then to the record behind that
 * kind. GetContent first lets EvaluateDynamicWorldObject replace a rotating kind, and only then
 * maps the content type to a record category.
 */
#include "domain/provider/IBlueprintProvider.h"

#include "domain/blueprints/WorldBlueprints.h"
#include "domain/provider/DynamicSpawnEvaluator.h"

#include <optional>

namespace tolvaris {

namespace {

// An empty result marks a content type that GetContent cannot serve. A type added here becomes
// available through TryGetFromInstance.
std::optional<BlueprintCategory> CategoryOf(WorldObjectContentType contentType) {
    switch (contentType) {
    case WorldObjectContentType::Message: return BlueprintCategory::MessageBlueprint;
    case WorldObjectContentType::EnemyEncounter: return BlueprintCategory::EnemyEncounterBlueprint;
    case WorldObjectContentType::Blocker: return BlueprintCategory::BlockerBlueprint;
    case WorldObjectContentType::Gather: return BlueprintCategory::GatherBlueprint;
    default: return std::nullopt;
    }
}

} // namespace

BlueprintPtr<WorldObjectBlueprint>
IBlueprintProvider::EvaluateDynamicWorldObject(const WorldObjectInstanceBlueprint& worldObject,
                                               BlueprintPtr<WorldObjectBlueprint> worldObjectBlueprint,
                                               std::int64_t localSeed, DateTime now) const {
    if (worldObjectBlueprint->contentType != WorldObjectContentType::Dynamic)
        return worldObjectBlueprint;
    const DynamicSpawnEvaluator spawn(worldObject,
                                      Get<DynamicSpawnBlueprint>(worldObjectBlueprint->contentBlueprintId));
    // The check comes before the content is chosen, so a caller gets an error during the tail and
    // not the kind that was active before it.
    if (!spawn.IsActive(now))
        throw ArgumentError("Cannot fight inactive world object");
    // The chosen kind is not evaluated again. If it is dynamic itself, GetContent finds no
    // category for it and throws.
    return Get(spawn.GetContent(now, localSeed));
}

BlueprintPtr<void> IBlueprintProvider::GetContent(BlueprintCategory wanted, std::string_view wantedName,
                                                  Id<WorldObjectInstanceBlueprint> instanceId, std::int64_t localSeed,
                                                  DateTime now) const {
    const auto instance = Get(instanceId);
    const auto kind = EvaluateDynamicWorldObject(*instance, Get(instance->blueprintId), localSeed, now);
    const auto category = CategoryOf(kind->contentType);
    if (!category)
        throw ArgumentError(fmt::format("Type {} not supported in TryGetFromInstance", wantedName));
    // The static cast in TryGetFromInstance relies on this comparison: a record goes out only when
    // its category is the one that belongs to the requested type.
    return *category == wanted ? GetRecord(wanted, kind->contentBlueprintId) : nullptr;
}

} // namespace tolvaris
