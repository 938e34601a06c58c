#pragma once

#include "json/JsonError.h"
#include "json/JsonView.h"

#include <memory>
#include <string_view>

namespace tolvaris {

/// Parses strict JSON (valid UTF-8, no comments or trailing commas, at most 64 levels) and owns the result.
/// Reuse one to keep its buffers; use each from one thread at a time.
class JsonDocument {
public:
    JsonDocument();
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    ~JsonDocument();

    /// Replaces what was parsed before. `text` need not outlive the call. Throws `JsonError`.
    JsonView Parse(std::string_view text);

private:
    struct Parser;
    std::unique_ptr<Parser> parser;
};

} // namespace tolvaris
