#pragma once

#include "protocol/Nullable.h"
#include "protocol/records/BlueprintCollectionDto.h"

#include <cstdint>
#include <string>

namespace tolvaris {

/// Offers the server a new set of game data.
struct BlueprintCollectionUpdateRequestDto {
    Nullable<BlueprintCollectionDto> blueprints;
    bool applyChanges = false;
};

/// The ids of one category that differ between two sets of game data.
struct BlueprintCategoryDiffDto {
    std::string category;
    WireList<std::int64_t> created = std::in_place;
    WireList<std::int64_t> modified = std::in_place;
    WireList<std::int64_t> removed = std::in_place;

    bool HasAnyChange() const { return !created->empty() || !modified->empty() || !removed->empty(); }
};

/// The difference between two sets of game data.
struct BlueprintCollectionDiffDto {
    WireList<BlueprintCategoryDiffDto> diffs = std::in_place;
};

/// Asks a server to send its game data to another.
struct SendBlueprintsRequestDto {
    std::string targetUrl;
    bool applyChanges = false;
};

/// One category has a new version.
struct BlueprintsUpdatedDto {
    std::string blueprintType;
    std::int64_t version = 0;
};

} // namespace tolvaris
