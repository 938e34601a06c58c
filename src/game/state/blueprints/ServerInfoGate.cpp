/*
 * Reduces version texts to numbers, compares the client's with the server's minimum, and then
 * deals with the server's message. The version test comes first and ends the check, so an
 * unsupported client gets no server message. A confirmed message goes into the preferences, where
 * the next check looks it up.
 */
#include "game/state/blueprints/ServerInfoGate.h"

#include "core/Text.h"
#include "engine/platform/Preferences.h"
#include "protocol/records/SessionDtos.h"

namespace tolvaris {
namespace {

constexpr std::string_view lastSeenMessageKey = "LastSeenServerMessage";

/// The first UTF-16 code unit of a text that is not empty.
std::int64_t FirstCodeUnit(std::string_view text) {
    const char32_t character = TakeCodePoint(text);
    // A character beyond 0xFFFF counts as its high surrogate: 0x1F600 gives 0xD800 + 0x3D =
    // 0xD83D.
    return character < 0x10000 ? character : 0xD800 + ((character - 0x10000) >> 10);
}

} // namespace

std::int64_t ServerInfoGate::ToLong(std::string_view version, std::string_view minorVersion) {
    constexpr std::int64_t weights[] = {1'000'000, 10'000, 100};
    const auto parts = Split(version, '.');
    // Parts after the third are ignored.
    if (parts.size() < std::size(weights) || minorVersion.empty())
        return 0;
    std::int64_t total = FirstCodeUnit(minorVersion);
    for (std::size_t i = 0; i < std::size(weights); ++i) {
        const auto number = ParseNumber<std::int64_t>(Trim(parts[i]));
        std::int64_t weighted = 0;
        if (!number || __builtin_mul_overflow(*number, weights[i], &weighted) ||
            __builtin_add_overflow(total, weighted, &total))
            return 0;
    }
    return total;
}

bool ServerInfoGate::ShouldSkipMessage(const ServerInfoDto& info) const {
    return !info.blockAccess && info.message.find('-') == std::string::npos &&
           preferences.GetString(lastSeenMessageKey) == info.message;
}

Task<ServerInfoGate::Verdict> ServerInfoGate::Check(ServerInfoDto info, ShowMessage showMessage) {
    // Equal versions pass, and a malformed minimum counts as 0.
    if (clientVersion < ToLong(info.minSupportedClientVersionV2, info.minSupportedClientVersionMinorV2)) {
        co_await showMessage("Unsupported version", info.unsupportedVersionMessage);
        co_return Verdict::UnsupportedVersion;
    }
    if (!info.message.empty() && !ShouldSkipMessage(info)) {
        co_await showMessage("Server Message", info.message);
        // Stored only once the player has confirmed. Just one text is kept, so the messages A, B,
        // A are shown three times.
        if (!info.blockAccess)
            preferences.SetString(lastSeenMessageKey, info.message);
    }
    co_return info.blockAccess ? Verdict::Blocked : Verdict::Passed;
}

} // namespace tolvaris
