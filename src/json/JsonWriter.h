#pragma once

#include "json/JsonDialect.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvaris {

/// Builds compact JSON text and places the commas. The caller pairs its `Begin` and `End` calls.
class JsonWriter {
public:
    explicit JsonWriter(JsonDialect dialect = JsonDialect::Declared) : dialect(dialect) {}

    JsonDialect Dialect() const { return dialect; }

    /// Throw `JsonError` beyond `maxJsonDepth` levels.
    JsonWriter& BeginObject();
    JsonWriter& BeginArray();
    JsonWriter& EndObject();
    JsonWriter& EndArray();

    /// Starts a member with exactly this name.
    JsonWriter& Key(std::string_view name);
    /// Starts a member, spelling the camelCase `name` as the dialect does.
    JsonWriter& DialectKey(std::string_view name);

    JsonWriter& Null();
    JsonWriter& Bool(bool value);
    JsonWriter& Integer(std::int64_t value);
    /// The shortest text that reads back to the same value. Infinity and NaN throw `JsonError`.
    JsonWriter& Real(double value);
    JsonWriter& Real(float value);
    /// Bytes that are not UTF-8 become U+FFFD, since a peer would refuse the whole message.
    JsonWriter& String(std::string_view value);
    /// Inserts one value that is JSON text already.
    JsonWriter& Raw(std::string_view json);

    /// Hands over the text and leaves the writer empty.
    std::string Take();

private:
    void Separate();
    JsonWriter& Open(char bracket);
    JsonWriter& Close(char bracket);

    std::string text;
    JsonDialect dialect;
    int depth = 0;
    bool needsComma = false;
};

} // namespace tolvaris
