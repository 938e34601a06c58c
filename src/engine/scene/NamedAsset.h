#pragma once

#include <boost/describe/class.hpp>

#include <string>

namespace tolvaris {

/// Base of a data record that is looked up by name. A record in a file of its own is named after the file.
struct NamedAsset {
    std::string assetName;
};
BOOST_DESCRIBE_STRUCT(NamedAsset, (), (assetName))

} // namespace tolvaris
