#pragma once

#include "domain/Enums.h"
#include "domain/blueprints/BlueprintBase.h"
#include "domain/movement/Vector3f.h"

#include <string>

namespace tolvaris {

/// A separately loaded region of the world.
struct ZoneBlueprint : BlueprintBase<ZoneBlueprint> {
    std::string name;
    int levelRangeLow = 0;
    int levelRangeHigh = 0;
};

/// A named part of a zone.
struct AreaBlueprint : BlueprintBase<AreaBlueprint> {
    std::int64_t zoneId = 0;
    std::string name;
    std::string description;
    int level = 0;
    std::string combatScene;

    void Validate(BlueprintValidationContext& context) const;
};

/// One end of a portal.
struct PortalBlueprint : BlueprintBase<PortalBlueprint> {
    /// 0: the portal leads nowhere.
    Id<PortalBlueprint> targetId;
    std::int64_t zoneId = 0;
    /// The middle of the trigger box's base.
    Vector3f position;
    /// The direction the portal faces.
    Vector3f normal;
    /// Size of the trigger box.
    Vector3f bounds;
    float duration = 0;

    void Validate(BlueprintValidationContext& context) const;
};

/// One kind of world object.
struct WorldObjectBlueprint : BlueprintBase<WorldObjectBlueprint> {
    std::string name;
    /// Key of the object's view settings.
    std::string view;
    WorldObjectContentType contentType = WorldObjectContentType::None;
    /// A record of the category that `contentType` names.
    std::int64_t contentBlueprintId = -1;

    void Validate(BlueprintValidationContext& context) const;
};

/// One object placed in the world.
struct WorldObjectInstanceBlueprint : BlueprintBase<WorldObjectInstanceBlueprint> {
    Vector3f position;
    /// Euler angles in degrees.
    Vector3f rotation;
    std::int64_t zoneId = 0;
    Id<AreaBlueprint> areaId;
    /// Sets the object's spawn cycles and its wandering.
    std::int64_t seed = 0;
    int level = 0;
    Id<WorldObjectBlueprint> blueprintId;

    void Validate(BlueprintValidationContext& context) const;
};

/// Content that changes from one cycle to the next; see `DynamicSpawnEvaluator`. Durations are seconds.
struct DynamicSpawnBlueprint : BlueprintBase<DynamicSpawnBlueprint> {
    int duration = 0;
    int inactiveMinDuration = 0;
    int inactiveMaxDuration = 0;
    /// One for each entry of `content`. Only their number takes part in the choice.
    std::vector<int> contentWeights;
    std::vector<Id<WorldObjectBlueprint>> content;
    bool useLocalContentSeed = false;

    void Validate(BlueprintValidationContext& context) const;
};

/// A barrier that lifts once the hero has completed every listed quest.
struct BlockerBlueprint : BlueprintBase<BlockerBlueprint> {
    std::vector<Id<QuestBlueprint>> requirements;

    void Validate(BlueprintValidationContext& context) const;
};

/// The text of a message object.
struct MessageBlueprint : BlueprintBase<MessageBlueprint> {
    std::string text;
    /// "short" selects the short popup.
    std::string contentJson;
};

} // namespace tolvaris
