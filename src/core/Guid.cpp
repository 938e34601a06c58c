#include "core/Guid.h"

#include "core/Errors.h"

#include <fmt/format.h>
#include <unistd.h>

#include <charconv>

namespace tolvaris {
namespace {

bool FollowsHyphen(std::size_t byteIndex) {
    return byteIndex == 4 || byteIndex == 6 || byteIndex == 8 || byteIndex == 10;
}

} // namespace

Guid Guid::NewGuid() {
    Guid guid;
    if (getentropy(guid.bytes.data(), guid.bytes.size()) != 0)
        throw Error("The system has no source of random bytes.");
    guid.bytes[6] = (guid.bytes[6] & 0x0F) | 0x40;
    guid.bytes[8] = (guid.bytes[8] & 0x3F) | 0x80;
    return guid;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    if (text.size() != 36)
        return std::nullopt;
    Guid guid;
    const char* next = text.data();
    for (std::size_t i = 0; i < guid.bytes.size(); ++i, next += 2) {
        if (FollowsHyphen(i) && *next++ != '-')
            return std::nullopt;
        if (std::from_chars(next, next + 2, guid.bytes[i], 16).ptr != next + 2)
            return std::nullopt;
    }
    return guid;
}

std::string Guid::ToString() const {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        text += fmt::format("{}{:02x}", FollowsHyphen(i) ? "-" : "", bytes[i]);
    return text;
}

} // namespace tolvaris
