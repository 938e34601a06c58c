/*
 * Turns exceptions into statuses, so that whoever awaits AsResponse gets a failed Response instead
 * of the task's exception.
 */
#include "protocol/ResponseExtensions.h"

namespace tolvaris::ResponseExtensions {

Status ErrorFromException(const std::exception_ptr& error) {
    return {.code = StatusCodes::Failed, .message = MessageOf(error)};
}

Status ClientsideError(const std::exception_ptr& error) {
    return {.code = StatusCodes::ClientsideException, .message = "Clientside exception: " + MessageOf(error)};
}

Task<Response<>> AsResponse(Task<> task) {
    try {
        co_await task;
        // A default Status has code 200, so this counts as successful.
        co_return {};
    } catch (...) {
        co_return Response<>::Failure(ErrorFromException(std::current_exception()));
    }
}

} // namespace tolvaris::ResponseExtensions
