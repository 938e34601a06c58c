/*
 * Builds JSON requests, looks up request headers and words the texts that errors show for refused
 * sizes and HTTP statuses.
 */
#include "net/Http.h"

#include "core/Text.h"

#include <fmt/format.h>

namespace tolvaris {
namespace {

// Searched from the top by HttpStatusName, so the order is only for the reader; of two entries
// with one code, the first would win.
constexpr std::pair<int, std::string_view> statusNames[] = {
    {100, "Continue"},
    {101, "SwitchingProtocols"},
    {200, "OK"},
    {201, "Created"},
    {202, "Accepted"},
    {204, "NoContent"},
    {300, "MultipleChoices"},
    {301, "MovedPermanently"},
    {302, "Found"},
    {303, "SeeOther"},
    {304, "NotModified"},
    {305, "UseProxy"},
    {307, "TemporaryRedirect"},
    {308, "PermanentRedirect"},
    {400, "BadRequest"},
    {401, "Unauthorized"},
    {402, "PaymentRequired"},
    {403, "Forbidden"},
    {404, "NotFound"},
    {405, "MethodNotAllowed"},
    {406, "NotAcceptable"},
    {407, "ProxyAuthenticationRequired"},
    {408, "RequestTimeout"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "LengthRequired"},
    {412, "PreconditionFailed"},
    {413, "RequestEntityTooLarge"},
    {414, "RequestUriTooLong"},
    {415, "UnsupportedMediaType"},
    {416, "RequestedRangeNotSatisfiable"},
    {417, "ExpectationFailed"},
    {421, "MisdirectedRequest"},
    {422, "UnprocessableEntity"},
    {423, "Locked"},
    {424, "FailedDependency"},
    {426, "UpgradeRequired"},
    {428, "PreconditionRequired"},
    {429, "TooManyRequests"},
    {431, "RequestHeaderFieldsTooLarge"},
    {451, "UnavailableForLegalReasons"},
    {500, "InternalServerError"},
    {501, "NotImplemented"},
    {502, "BadGateway"},
    {503, "ServiceUnavailable"},
    {504, "GatewayTimeout"},
    {505, "HttpVersionNotSupported"},
    {506, "VariantAlsoNegotiates"},
    {507, "InsufficientStorage"},
    {508, "LoopDetected"},
    {510, "NotExtended"},
    {511, "NetworkAuthenticationRequired"},
};

} // namespace

// The content type is the only header set here; a caller adds others, such as authorization, to
// the result.
HttpRequest HttpRequest::PostJson(std::string url, std::string json) {
    return {"POST", std::move(url), {{"Content-Type", "application/json; charset=utf-8"}}, std::move(json)};
}

// The view points into this request's `headers`, so it must not be used after they change or the
// request is gone.
std::string_view HttpRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (EqualsIgnoreCase(key, name))
            return value;
    // A header that is missing and one with an empty value look the same to the caller.
    return {};
}

// With 5000000 bytes come so far, a limit of 4194304 and `sizeIsKnown` false, the text says "of
// 5000000 or more bytes".
NetworkError MessageTooLong(std::string_view what, std::uint64_t size, std::size_t limit, bool sizeIsKnown) {
    return NetworkError(fmt::format("{} of {}{} bytes is refused, as it is longer than the limit of {} bytes", what,
                                    size, sizeIsKnown ? "" : " or more", limit));
}

std::string HttpStatusName(int status) {
    for (const auto& [code, name] : statusNames)
        if (code == status)
            return std::string(name);
    // An unlisted status such as 299 comes back as "299", so the result is never empty.
    return std::to_string(status);
}

} // namespace tolvaris
