#pragma once

#include "authoring/records/BlueprintAssetLibrary.h"
#include "domain/blueprints/BlueprintCollection.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tolvaris::author {

/// Reads a folder of game data in the sandbox's form. A folder that is missing, or a file of it that cannot be read or
/// does not fit, is a `UsageError` that says which.
BlueprintCollection ReadWorld(const std::filesystem::path& folder);

/// Writes each category that has records to "<list>.json" in the form that the sandbox reads (see
/// `sandbox/world/README.md`): members that differ from their defaults, an `id` only where it does not follow the
/// record before.
void WriteWorld(const BlueprintCollection& world, const std::filesystem::path& folder);
/// The whole collection in that form, in one text: two worlds with the same records have the same text.
std::string WorldText(const BlueprintCollection& world);

/// Writes the assets to "<AssetClass>.json", one asset a line, which refers to another as "<AssetClass>/<id>".
void WriteAssets(const BlueprintAssetLibrary& library, const std::filesystem::path& folder);

struct AssetSet {
    BlueprintAssetLibrary library;
    /// Each reference to an asset that the set does not hold, with the file and the asset's place in it:
    /// "PortalBlueprintSO.json [0]: PortalBlueprintSO/9 is not in the set".
    std::vector<std::string> problems;
};
/// Reads what `WriteAssets` writes. A file that does not fit throws a `FormatError` that names the file and member.
AssetSet ReadAssets(const std::filesystem::path& folder);

} // namespace tolvaris::author
