#pragma once

#include "protocol/records/BlueprintCollectionDto.h"

#include <string>
#include <string_view>

/// Game data as a file, for those who need no other wire record as JSON.
namespace tolvaris::BlueprintCollectionJson {

/// Reads either dialect. Throws JsonError, also for the text `null`.
BlueprintCollectionDto Deserialize(std::string_view json);

/// Writes the members' declared names, as the device's cache holds them.
std::string Serialize(const BlueprintCollectionDto& collection);

} // namespace tolvaris::BlueprintCollectionJson
