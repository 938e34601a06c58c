#pragma once

#include "core/Errors.h"

#include <string_view>

namespace tolvaris::sandbox {

/// The rules do not allow a call. It becomes the status of the answer, and the call changes nothing.
class Refusal : public Error {
public:
    static constexpr int notAllowed = 400;
    static constexpr int notYours = 403;
    static constexpr int notFound = 404;

    Refusal(int code, std::string_view message) : Error(std::string(message)), code(code) {}

    int code;
};

inline void Require(bool condition, std::string_view otherwise, int code = Refusal::notAllowed) {
    if (!condition)
        throw Refusal(code, otherwise);
}

} // namespace tolvaris::sandbox
