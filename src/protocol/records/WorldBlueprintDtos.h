/*
 * Holds the wire records of the game world: zones, their areas, portals, world objects and their
 * placed instances, spawns, blockers and messages. The structs have no methods and refer to each
 * other by id. A placed instance names the world object that it shows, and adds its own position,
 * rotation, seed and level.
 */
#pragma once

#include "domain/Enums.h"
#include "domain/Forward.h"
#include "domain/Id.h"
#include "protocol/Nullable.h"
#include "protocol/records/Vector3Dto.h"

#include <cstdint>
#include <string>

namespace tolvaris {

// Each record mirrors the blueprint of the same name, which explains its members.

struct ZoneBlueprintDto {
    Id<ZoneBlueprint> id;
    std::int64_t version = 0;
    std::string name;
    std::int32_t levelRangeLow = 0;
    std::int32_t levelRangeHigh = 0;
};

struct AreaBlueprintDto {
    // A plain integer here and in the portal and instance records, whereas the zone's own id is an
    // Id<ZoneBlueprint>.
    std::int64_t zoneId = 0;
    std::string name;
    std::string description;
    std::int32_t level = 0;
    std::int64_t version = 0;
    Id<AreaBlueprint> id;
    std::string combatScene;
};

struct PortalBlueprintDto {
    Id<PortalBlueprint> id;
    Id<PortalBlueprint> targetId;
    std::int64_t version = 0;
    std::int64_t zoneId = 0;
    Nullable<Vector3Dto> position;
    Nullable<Vector3Dto> normal;
    Nullable<Vector3Dto> bounds;
    float duration = 0;
};

struct WorldObjectBlueprintDto {
    Id<WorldObjectBlueprint> id;
    std::int64_t version = 0;
    std::string name;
    std::string view;
    WorldObjectContentType contentType{};
    // Starts at -1 and not at 0, so an untouched record differs from one that holds the id 0.
    std::int64_t contentBlueprintId = -1;
};

struct WorldObjectInstanceBlueprintDto {
    Nullable<Vector3Dto> position;
    Nullable<Vector3Dto> rotation;
    std::int64_t zoneId = 0;
    Id<AreaBlueprint> areaId;
    std::int64_t seed = 0;
    std::int32_t level = 0;
    Id<WorldObjectBlueprint> blueprintId;
    std::int64_t version = 0;
    Id<WorldObjectInstanceBlueprint> id;
};

struct DynamicSpawnBlueprintDto {
    std::int32_t duration = 0;
    std::int32_t inactiveMinDuration = 0;
    std::int32_t inactiveMaxDuration = 0;
    WireList<std::int32_t> contentWeights;
    WireList<Id<WorldObjectBlueprint>> content;
    bool useLocalContentSeed = false;
    std::int64_t version = 0;
    Id<DynamicSpawnBlueprint> id;
};

struct BlockerBlueprintDto {
    // Starts present and empty, unlike the two lists of a dynamic spawn above.
    WireList<Id<QuestBlueprint>> requirements = std::in_place;
    std::int64_t version = 0;
    Id<BlockerBlueprint> id;
};

struct MessageBlueprintDto {
    std::string text;
    std::string contentJson;
    std::int64_t version = 0;
    Id<MessageBlueprint> id;
};

} // namespace tolvaris
