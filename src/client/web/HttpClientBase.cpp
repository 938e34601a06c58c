/*
 * Holds the parts of HttpClientBase that do not depend on the result type: its construction, the
 * status for a failed HTTP answer and the building of URLs.
 */
#include "client/web/HttpClientBase.h"

namespace tolvaris {

HttpClientBase::HttpClientBase(INetwork& network, std::string baseAddress,
                               std::shared_ptr<const IJsonSerializer> jsonSerializer,
                               CancellationToken lifetimeCancellationToken)
    : network(network), baseAddress(std::move(baseAddress)), jsonSerializer(std::move(jsonSerializer)),
      lifetimeCancellationToken(std::move(lifetimeCancellationToken)) {}

Status HttpClientBase::BadHttpStatus(const HttpRequest& request, int status) {
    std::string description = request.method + " " + request.url;
    // Headers follow one a line; the body is left out.
    for (const auto& [name, value] : request.headers)
        description += "\n" + name + ": " + value;
    return {status, "Bad http request status code: " + HttpStatusName(status), std::move(description)};
}

std::string HttpClientBase::UrlOf(std::string_view path, std::optional<std::int64_t> parameter) const {
    std::string url = baseAddress + std::string(path);
    // The path "/get" with 42 ends in "/get/42". A 0 is appended too, as only a missing parameter
    // is skipped.
    if (parameter)
        url += "/" + std::to_string(*parameter);
    return url;
}

} // namespace tolvaris
