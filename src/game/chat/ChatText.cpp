/*
 * Builds a chat line from the inside out: Line sets the clock time and coloured sender before
 * Body's coloured message. Names and messages are escaped, so tags typed by players show as text.
 */
#include "game/chat/ChatText.h"

#include "domain/player/PlayerRecords.h"
#include "engine/text/RichText.h"
#include "game/art/lookups/ColorLookup.h"

#include <fmt/core.h>

#include <ctime>

namespace tolvaris {
namespace {

// Each channel is one trapezoid over six hue sectors, shifted, at full brightness: hue 0 with
// saturation 1 gives (1, 0, 0), red.
Color BrightColor(float hue, float saturation) {
    const auto channel = [&](float sectorShift) {
        const float sector = std::fmod(sectorShift + hue * 6, 6.0f);
        return 1 - saturation * Clamp01(std::min(sector, 4 - sector));
    };
    return {channel(5), channel(3), channel(1), 1};
}

std::string LocalClockTime(DateTime time) {
    const std::time_t seconds = (time - DateTime::UnixEpoch()).ticks / TimeSpan::ticksPerSecond;
    std::tm local{};
    localtime_r(&seconds, &local);
    return fmt::format("{:02}:{:02}", local.tm_hour, local.tm_min);
}

} // namespace

std::string ChatText::GetColorString(std::int64_t heroId) {
    // Two moduli let heroes who share a hue differ in saturation: ids 1 and 100'002 both have hue
    // 0.00001, but saturations 1/61'230 and 38'771/61'230.
    const float hue = static_cast<float>(heroId % 100'001) / 100'000;
    const float saturation = static_cast<float>(heroId % 61'231) / 61'230;
    return "#" + BrightColor(hue, saturation).ToHexRgba();
}

std::string ChatText::Body(const ChatMessage& message, const ColorLookup& colors) {
    const Color color = message.isNearby ? colors.NearbyChatColor() : colors.ZoneChatColor();
    return fmt::format("<color=#{}>{}</color>", color.ToHexRgba(), EscapeRichText(message.message));
}

std::string ChatText::Line(const ChatMessage& message, const std::string& senderName, const ColorLookup& colors) {
    return fmt::format("[{}] <color={}>{}: </color>{}", LocalClockTime(message.timestamp),
                       GetColorString(message.heroId), EscapeRichText(senderName), Body(message, colors));
}

} // namespace tolvaris
