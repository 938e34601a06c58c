#pragma once

#include "json/JsonError.h"
#include "json/JsonView.h"

#include <memory>
#include <string_view>

namespace tolvaris {

/// Parses strict JSON (valid UTF-8, no comments or trailing commas, at most 64 levels). It keeps no tree: its views
/// read the text itself, so that a document costs little beyond its text. Use each from one thread at a time.
class JsonDocument {
public:
    JsonDocument();
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    ~JsonDocument();

    /// Replaces what was parsed before. `text` need not outlive the call: the document keeps a copy. Throws
    /// `JsonError`.
    JsonView Parse(std::string_view text);
    /// Like `Parse`, without the copy: `text` must outlive the views.
    JsonView ParseInPlace(std::string_view text);

private:
    struct Parser;
    std::unique_ptr<Parser> parser;
};

} // namespace tolvaris
