/*
 * Instantiates the Json templates for the game data collection, so that callers need not include
 * WireJson.h themselves.
 */
#include "protocol/BlueprintCollectionJson.h"

#include "protocol/WireJson.h"

namespace tolvaris::BlueprintCollectionJson {

BlueprintCollectionDto Deserialize(std::string_view json) {
    return Json::Deserialize<BlueprintCollectionDto>(json);
}

std::string Serialize(const BlueprintCollectionDto& collection) {
    return Json::Serialize(collection, JsonDialect::Declared);
}

} // namespace tolvaris::BlueprintCollectionJson
