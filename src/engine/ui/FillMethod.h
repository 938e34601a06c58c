#pragma once

#include <boost/describe/enum.hpp>

namespace tolvaris {

/// How an image shows only a share of itself.
enum class FillMethod : unsigned char {
    None,
    Horizontal, ///< From the left.
    Vertical,   ///< From the bottom.
    Radial,     ///< Clockwise.
};
BOOST_DESCRIBE_ENUM(FillMethod, None, Horizontal, Vertical, Radial)

} // namespace tolvaris
