/*
 * Keeps typed values in a sorted map and mirrors them to a small text file. The constructor loads
 * the file, setters and deletions change only the map and mark it changed, and Save writes the
 * whole file anew. A file that can't be read or parsed is moved aside, and the store starts empty.
 */
#include "engine/platform/Preferences.h"

#include "core/Errors.h"
#include "core/Files.h"
#include "core/Log.h"
#include "core/Text.h"

#include <fmt/format.h>

// The file is a heading, a line of "type<tab>key<tab>value" for each value, and a closing line that shows it is whole.

namespace tolvaris {
namespace {

constexpr std::string_view heading = "preferences 1\n";
constexpr std::string_view closing = "end\n";

// The percent sign goes first, or it would escape the signs that the other two steps add.
// "a<tab>b%" becomes "a%09b%25", so a raw tab or newline in the file is always a separator.
std::string Escape(std::string_view text) {
    return ReplaceAll(ReplaceAll(ReplaceAll(text, "%", "%25"), "\t", "%09"), "\n", "%0A");
}

// "%25" goes last: a literal "%09" is stored as "%2509" and must come back as "%09", not as a tab.
std::string Unescape(std::string_view text) {
    return ReplaceAll(ReplaceAll(ReplaceAll(text, "%0A", "\n"), "%09", "\t"), "%25", "%");
}

template <class T>
T RequireNumber(std::string_view text) {
    if (const std::optional<T> number = ParseNumber<T>(text))
        return *number;
    throw FormatError("a value is not a number");
}

} // namespace

Preferences::Preferences(std::string filePath) : path(std::move(filePath)) {
    if (FileExists(path))
        Load();
}

void Preferences::Load() {
    try {
        Parse(ReadFile(path));
        return;
    } catch (const std::exception& error) {
        Log::Warning("The preferences in {} are damaged: {}", path, error.what());
    }
    // Parse fills the map as it goes, so a bad line leaves earlier values behind.
    values.clear();
    try {
        Log::Warning("The damaged preferences are kept as {}", SetFileAside(path));
    } catch (const std::exception& error) {
        Log::Error("Preferences will not be saved: {}", error.what());
        // With no path, Save does nothing, and the damaged file that could not be moved is not
        // overwritten.
        path.clear();
    }
}

void Preferences::Parse(std::string_view text) {
    if (!text.starts_with(heading) || !text.ends_with(closing))
        throw FormatError("the file is incomplete");
    text.remove_prefix(heading.size());
    text.remove_suffix(closing.size());

    for (const std::string_view line : Split(text, '\n')) {
        // The newline that ends the last value leaves an empty piece after the split.
        if (line.empty())
            continue;
        const std::vector<std::string_view> fields = Split(line, '\t');
        // A wrong number of fields gives an empty type, which falls through to the throw. A
        // repeated key keeps its last value.
        const std::string_view type = fields.size() == 3 ? fields[0] : "";
        if (type == "int")
            values[Unescape(fields[1])] = RequireNumber<int>(fields[2]);
        else if (type == "float")
            values[Unescape(fields[1])] = RequireNumber<float>(fields[2]);
        else if (type == "string")
            values[Unescape(fields[1])] = Unescape(fields[2]);
        else
            throw FormatError("a line is malformed");
    }
}

// The type word keeps a float such as 5 from returning as an int.
std::string Preferences::Serialize() const {
    std::string text(heading);
    for (const auto& [key, value] : values)
        if (const auto* integer = std::get_if<int>(&value))
            text += fmt::format("int\t{}\t{}\n", Escape(key), *integer);
        else if (const auto* real = std::get_if<float>(&value))
            text += fmt::format("float\t{}\t{}\n", Escape(key), *real);
        else
            text += fmt::format("string\t{}\t{}\n", Escape(key), Escape(std::get<std::string>(value)));
    return text.append(closing);
}

bool Preferences::Save() {
    if (!changed || path.empty())
        return true;
    try {
        WriteFileSafely(path, Serialize(), FileAccess::OwnerOnly);
        // Cleared only after the write succeeds, so a failed save is tried again.
        changed = false;
        return true;
    } catch (const std::exception& error) {
        Log::Error("Could not save the preferences: {}", error.what());
        return false;
    }
}

template <class T>
const T* Preferences::Find(std::string_view key) const {
    const auto entry = values.find(key);
    // Null for a missing key and for another type; otherwise it points into the map and lasts
    // until that entry is replaced or erased.
    return entry == values.end() ? nullptr : std::get_if<T>(&entry->second);
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const int* value = Find<int>(key);
    return value ? *value : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const float* value = Find<float>(key);
    return value ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

void Preferences::Set(std::string_view key, Value value) {
    const auto entry = values.find(key);
    // Equality covers the type: replacing int 1 with float 1 counts as a change.
    if (entry != values.end() && entry->second == value)
        return;
    values.insert_or_assign(std::string(key), std::move(value));
    changed = true;
}

void Preferences::DeleteKey(std::string_view key) {
    if (values.erase(std::string(key)) > 0)
        changed = true;
}

void Preferences::DeleteAll() {
    values.clear();
    // Set even if the map was empty, so the next Save writes a file without values.
    changed = true;
}

} // namespace tolvaris
