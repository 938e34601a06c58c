/*
 * Builds a failing value's path from the inside out: a new step goes in front of those already
 * there, and the message is rebuilt from the unchanged base text.
 */
#include "json/JsonError.h"

namespace tolvaris {

JsonError::JsonError(const std::string& problem) : FormatError("JSON: " + problem), message(FormatError::what()) {}

void JsonError::PrependMember(std::string_view name) {
    Prepend(std::string(name));
}

void JsonError::PrependIndex(std::size_t index) {
    Prepend("[" + std::to_string(index) + "]");
}

void JsonError::Prepend(std::string step) {
    // Putting items before [3].id gives items[3].id, and result before that gives
    // result.items[3].id.
    if (!path.empty() && path.front() != '[')
        step += '.';
    path.insert(0, step);
    message = std::string(FormatError::what()) + " at " + path;
}

} // namespace tolvaris
