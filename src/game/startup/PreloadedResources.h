#pragma once

#include <boost/describe/class.hpp>

#include <memory>

namespace tolvaris {

struct ViewPrefabMapping;
struct WorldObjectViewSettingsCollection;

/// The data that a session's view managers are made from.
struct PreloadedResources {
    std::shared_ptr<const ViewPrefabMapping> popupViewMapping;
    std::shared_ptr<const WorldObjectViewSettingsCollection> worldObjectViewSettings;
};
BOOST_DESCRIBE_STRUCT(PreloadedResources, (), (popupViewMapping, worldObjectViewSettings))

} // namespace tolvaris
