#pragma once

#include <string>
#include <string_view>

namespace tolvaris::Unicode {

inline constexpr char32_t zeroWidthJoiner = 0x200D;
inline constexpr char32_t textPresentation = 0xFE0E;
inline constexpr char32_t emojiPresentation = 0xFE0F;

/// Malformed bytes become U+FFFD.
std::u32string Decode(std::string_view utf8);
std::string Encode(std::u32string_view characters);

/// Whether `text[index]` belongs to the symbol that the character before it is part of: an accent, a skin tone, the
/// second half of a flag, a joined emoji.
bool ContinuesCluster(std::u32string_view text, size_t index);

} // namespace tolvaris::Unicode
