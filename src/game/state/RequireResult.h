#pragma once

#include "core/Errors.h"
#include "protocol/Response.h"

#include <fmt/core.h>

namespace tolvaris {

/// A server call that its caller cannot do without has failed.
class ServerCallError : public Error {
public:
    ServerCallError(std::string_view call, const Status& status)
        : Error(fmt::format("{} failed ({}): {}", call, status.code,
                            status.IsSuccessful() ? "the answer has no result" : status.message)) {}
};

/// The result of a successful response, or a ServerCallError that names `call`.
template <class T>
const T& RequireResult(const Response<T>& response, std::string_view call) {
    if (!response.IsSuccessful())
        throw ServerCallError(call, response.status);
    return *response.result;
}

} // namespace tolvaris
