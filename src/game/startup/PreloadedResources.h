#pragma once

#include <boost/describe/class.hpp>

#include <memory>

namespace tolvaris {

struct ViewPrefabMapping;

/// The data that a session's view managers are made from.
struct PreloadedResources {
    std::shared_ptr<const ViewPrefabMapping> popupViewMapping;
};
BOOST_DESCRIBE_STRUCT(PreloadedResources, (), (popupViewMapping))

} // namespace tolvaris
