#pragma once

#include "json/JsonView.h"

#include <span>
#include <string_view>

namespace tolvaris {

class JsonWriter;

/// One member of a record with its type erased, so that one reader and one writer serve every record.
struct JsonField {
    /// The member's camelCase name.
    std::string_view name;
    void (*read)(JsonView json, void* record);
    void (*write)(JsonWriter& writer, const void* record);
};

/// Skips members that the record lacks, and leaves alone the fields that the object lacks.
void ReadJsonRecord(JsonView json, std::span<const JsonField> fields, void* record);

/// With `keepNames` the names stay camelCase whatever the writer's dialect.
void WriteJsonRecord(JsonWriter& writer, std::span<const JsonField> fields, const void* record, bool keepNames);

} // namespace tolvaris
