#pragma once

#include "core/Task.h"
#include "json/Json.h"
#include "protocol/Response.h"

#include <memory>

namespace tolvaris {

/// A `Response` without its result's type, so that the code that sends and waits exists once and not once a call.
struct HubReply {
    using Decoder = HubReply (*)(JsonView);

    Status status;
    /// Null when there is no result.
    std::shared_ptr<void> result;

    /// Runs on the network's thread.
    template <class T>
    static HubReply Decode(JsonView json) {
        auto response = Json::Read<Response<T>>(json);
        HubReply reply{std::move(response.status)};
        if constexpr (!std::is_void_v<T>) {
            if (response.result)
                reply.result = std::make_shared<T>(std::move(*response.result));
        }
        return reply;
    }

    /// Takes the result out of a reply that `Decode<T>` made.
    template <class T>
    static Task<Response<T>> ToResponse(Task<HubReply> pending) {
        HubReply reply = co_await pending;
        Response<T> response;
        response.status = std::move(reply.status);
        if constexpr (!std::is_void_v<T>) {
            if (reply.result)
                response.result = std::move(*static_cast<T*>(reply.result.get()));
        }
        co_return std::move(response);
    }
};

} // namespace tolvaris
