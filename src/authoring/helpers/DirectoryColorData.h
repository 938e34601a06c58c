#pragma once

#include "engine/platform/Math.h"
#include "engine/scene/NamedAsset.h"

#include <vector>

namespace tolvaris {

struct ColorEntry {
    std::string id;
    Color color;
};
BOOST_DESCRIBE_STRUCT(ColorEntry, (), (id, color))

/// The colours in which a tool may show the folders of assets.
struct DirectoryColorData : NamedAsset {
    std::vector<ColorEntry> coloredDirectories;
};
BOOST_DESCRIBE_STRUCT(DirectoryColorData, (NamedAsset), (coloredDirectories))

} // namespace tolvaris
