#pragma once

#include "json/JsonError.h"
#include "json/JsonView.h"

#include <cstddef>
#include <memory>
#include <string_view>

namespace tolvaris {

/// Parses strict JSON (valid UTF-8, no comments or trailing commas, at most 64 levels). It keeps no tree: its views
/// read the text itself, so that a document costs little beyond its text. Use each from one thread at a time.
///
/// What is read from it is held to a budget of `bytesPerTextByte` times its text, plus `budgetFloor` so that a short
/// text may fill a large record: readers charge what they allocate (see `JsonView::Charge`), and one that would pass
/// the budget fails. Well-formed text of a few bytes per value, such as a long list of empty objects, would otherwise
/// cost many times its size.
class JsonDocument {
public:
    /// Records cost less than the text that they are read from; this leaves them room.
    static constexpr double recordBytesPerTextByte = 1;
    static constexpr std::size_t budgetFloor = std::size_t{256} << 10;

    explicit JsonDocument(double bytesPerTextByte = recordBytesPerTextByte);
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
    double bytesPerTextByte;
    std::unique_ptr<Parser> parser;
};

} // namespace tolvaris
