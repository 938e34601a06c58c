#pragma once

#include "domain/blueprints/BlueprintCollection.h"
#include "sandbox/AreaOutlines.h"

#include <filesystem>
#include <string_view>

namespace tolvaris::sandbox {

/// The game data in `sandbox/world`. Its `lastUpdated` follows from the files' contents, so an edit outdates every
/// client's cached copy.
BlueprintCollection LoadStarterWorld();
/// The game data of the `.json` files of a folder in that form, read in name order.
BlueprintCollection LoadWorld(const std::filesystem::path& folder);

/// The client's outlines of the starter world's areas, read once.
const AreaOutlines& StarterAreas();

/// Appends the records of one file in the form that `world/README.md` describes.
/// A `JsonError` names the member that is unknown or does not fit.
void ReadWorldFile(std::string_view text, BlueprintCollection& world);

} // namespace tolvaris::sandbox
