#pragma once

#include <cstdint>
#include <string>

namespace tolvaris {

class ColorLookup;
struct ChatMessage;

/// The rich text of chat. What players wrote, their names included, is shown literally.
namespace ChatText {

/// "#RRGGBBAA", always the same for a hero.
std::string GetColorString(std::int64_t heroId);

/// The message in its channel's colour.
std::string Body(const ChatMessage& message, const ColorLookup& colors);

/// The device's local time, the sender and the message.
std::string Line(const ChatMessage& message, const std::string& senderName, const ColorLookup& colors);

} // namespace ChatText

} // namespace tolvaris
