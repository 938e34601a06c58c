#pragma once

#include "protocol/Nullable.h"

#include <cstdint>
#include <string>

namespace tolvaris {

/// The codes that the client gives a call itself. The server may send any code.
namespace StatusCodes {
/// The caller chose not to send, because the connection is down.
inline constexpr std::int32_t NotConnected = 101;
inline constexpr std::int32_t Ok = 200;
/// The server gave no answer within the client's deadline.
inline constexpr std::int32_t TimedOut = 408;
inline constexpr std::int32_t Canceled = 499;
inline constexpr std::int32_t Failed = 500;
/// The hub connection refused the call, as it does while it is not active.
inline constexpr std::int32_t Unavailable = 503;
inline constexpr std::int32_t ClientsideException = 555;
} // namespace StatusCodes

/// How a server call ended.
struct Status {
    std::int32_t code = StatusCodes::Ok;
    std::string message;
    /// For diagnosis; never shown to the player.
    std::string details;

    bool IsSuccessful() const { return code >= 200 && code <= 299; }
};

/// What every server call ends with, whatever went wrong: `Response<>`, or `Response<T>` when the call has a result.
template <class T = void>
struct Response;

template <>
struct Response<void> {
    Status status;

    static Response Failure(Status status) { return {std::move(status)}; }

    bool IsSuccessful() const { return status.IsSuccessful(); }
};

template <class T>
struct Response : Response<> {
    Nullable<T> result;

    static Response Success(T result) { return {{}, std::move(result)}; }
    static Response Failure(Status status) { return {{std::move(status)}, {}}; }

    /// Stricter than the base's rule, which it hides: a good status without a result is a failure.
    bool IsSuccessful() const { return status.IsSuccessful() && result.has_value(); }
};

} // namespace tolvaris
