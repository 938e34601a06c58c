#pragma once

#include "core/Task.h"
#include "protocol/Response.h"

#include <exception>
#include <functional>

/// Puts work that can throw into an envelope. The tasks returned never fail.
namespace tolvaris::ResponseExtensions {

/// Code 500 with the error's message, also for a cancellation.
Status ErrorFromException(const std::exception_ptr& error);

/// Code 555, for an error of the client's own sending code.
Status ClientsideError(const std::exception_ptr& error);

Task<Response<>> AsResponse(Task<> task);

template <class T, class Map, class Result = std::remove_cvref_t<std::invoke_result_t<Map&, T>>>
Task<Response<Result>> AsResponse(Task<T> task, Map map) {
    try {
        co_return Response<Result>::Success(map(co_await task));
    } catch (...) {
        co_return Response<Result>::Failure(ErrorFromException(std::current_exception()));
    }
}

template <class T>
Task<Response<T>> AsResponse(Task<T> task) {
    return AsResponse(std::move(task), std::identity());
}

} // namespace tolvaris::ResponseExtensions
