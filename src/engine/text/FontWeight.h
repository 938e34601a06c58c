/*
 * Defines the font weights and describes them to Boost, so a new one belongs in both lists.
 */
#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace tolvaris {

enum class FontWeight : uint8_t { Regular, SemiBold, Bold, ExtraBold };
BOOST_DESCRIBE_ENUM(FontWeight, Regular, SemiBold, Bold, ExtraBold)

} // namespace tolvaris
