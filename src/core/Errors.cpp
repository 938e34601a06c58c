#include "core/Errors.h"

#include <fmt/format.h>

namespace tolvaris {

std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "Unknown error";
    }
}

void ThrowIndexOutOfRange(std::int64_t index, std::size_t size) {
    throw IndexOutOfRangeError(fmt::format("Index {} is out of range for a list of {}.", index, size));
}

} // namespace tolvaris
