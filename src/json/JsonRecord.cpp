/*
 * Moves records between memory and JSON through a table of type-erased fields. Reading follows the
 * order of the text and looks up each member in the table, while writing follows the order of the
 * table.
 */
#include "json/JsonRecord.h"

#include "json/JsonError.h"
#include "json/JsonWriter.h"

namespace tolvaris {
namespace {

/// Peers write members in the declared order, so a search that starts at `expected` ends at once.
const JsonField* FindField(std::span<const JsonField> fields, std::size_t expected, std::string_view name) {
    for (std::size_t step = 0; step < fields.size(); ++step) {
        const std::size_t index = expected + step;
        // The wrap covers the whole table once from any start: with 3 fields and expected at 2 it
        // tries 2, 0, 1. An expected equal to the size starts again at 0.
        const JsonField& field = fields[index < fields.size() ? index : index - fields.size()];
        if (field.name.size() == name.size() && (field.name == name || JsonNamesMatch(field.name, name)))
            return &field;
    }
    return nullptr;
}

} // namespace

void ReadJsonRecord(JsonView json, std::span<const JsonField> fields, void* record) {
    std::size_t expected = 0;
    for (const JsonMemberView member : json.Members()) {
        const JsonField* field = FindField(fields, expected, member.name);
        if (!field)
            continue;
        // Set only after a match, so an unknown member does not disturb the guess for the next
        // one.
        expected = static_cast<std::size_t>(field - fields.data()) + 1;
        try {
            field->read(member.value, record);
        } catch (JsonError& error) {
            // Uses the declared spelling, whatever letter case the text had. Rethrowing the same
            // error lets outer readers add their own steps.
            error.PrependMember(field->name);
            throw;
        }
    }
}

void WriteJsonRecord(JsonWriter& writer, std::span<const JsonField> fields, const void* record, bool keepNames) {
    writer.BeginObject();
    for (const JsonField& field : fields)
        field.write(keepNames ? writer.Key(field.name) : writer.DialectKey(field.name), record);
    writer.EndObject();
}

} // namespace tolvaris
