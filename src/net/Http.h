#pragma once

#include "core/Errors.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvaris {

/// A peer could not be reached, refused us, or broke off. The text never holds an address's query,
/// where tokens travel.
class NetworkError : public Error {
public:
    using Error::Error;
};

/// The largest HTTP body, WebSocket message or hub message that a client accepts. The largest that the game gets, its
/// game data, is about 200 KB: this leaves it room to grow twentyfold, while the parse of a message at the limit still
/// costs no more than some tens of megabytes. A longer message is refused as soon as its size is known, unread.
inline constexpr std::size_t maxMessageSize = std::size_t{4} << 20;

/// The error for a message over `limit`; `size` may be only what has come of it so far.
NetworkError MessageTooLong(std::string_view what, std::uint64_t size, std::size_t limit, bool sizeIsKnown);

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";
    /// Absolute. A server may be given the path and query alone.
    std::string url;
    HttpHeaders headers;
    std::string body;

    /// A POST of UTF-8 JSON text.
    static HttpRequest PostJson(std::string url, std::string json);

    /// The value of the first header of that name in any letter case; empty when there is none.
    std::string_view Header(std::string_view name) const;
};

struct HttpResponse {
    int status = 200;
    std::string body;

    bool IsSuccessful() const { return status >= 200 && status <= 299; }
};

/// "NotFound" for 404; the number for a status that has no name.
std::string HttpStatusName(int status);

} // namespace tolvaris
