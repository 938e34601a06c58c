#pragma once

#include "core/Errors.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvaris {

/// Malformed JSON, or a value that does not fit the type asked for. Never quotes the value: it may be a secret.
class JsonError : public FormatError {
public:
    explicit JsonError(const std::string& problem);

    const char* what() const noexcept override { return message.c_str(); }

    /// Where the offending value sits, such as `result.items[3].id`; empty for the value at the top.
    const std::string& Path() const { return path; }

    /// Readers call these on their way out, so a path costs nothing until something fails.
    void PrependMember(std::string_view name);
    void PrependIndex(std::size_t index);

private:
    void Prepend(std::string step);

    std::string path;
    std::string message;
};

} // namespace tolvaris
