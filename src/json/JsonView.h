#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvaris {

enum class JsonKind { Null, Bool, Integer, Real, String, Array, Object };

class JsonElementIterator;
class JsonMemberIterator;

template <class Iterator>
struct JsonRange {
    Iterator first;
    Iterator last;

    Iterator begin() const { return first; }
    Iterator end() const { return last; }
};

/// Where a value lies in the text of its document.
struct JsonPosition {
    const void* document = nullptr;
    std::size_t index = 0;
    /// For an iterator: the array or object that it walks.
    std::size_t container = 0;

    bool operator==(const JsonPosition&) const = default;
};

/// A value inside a `JsonDocument`, valid until that document parses again or dies. Pass it by value.
/// Asking for the wrong kind throws `JsonError`. A missing value reads as null.
class JsonView {
public:
    JsonView() = default;
    explicit JsonView(JsonPosition position) : position(position) {}

    bool Exists() const { return position.document != nullptr; }
    JsonKind Kind() const;
    bool IsNull() const { return Kind() == JsonKind::Null; }
    bool IsString() const { return Kind() == JsonKind::String; }
    bool IsArray() const { return Kind() == JsonKind::Array; }
    bool IsObject() const { return Kind() == JsonKind::Object; }

    bool AsBool() const;
    std::int64_t AsInt64() const;
    /// Integers convert too.
    double AsDouble() const;
    /// Null reads as empty. A string that holds escapes is decoded into the document, and charged to its budget.
    std::string_view AsString() const;
    /// Like `AsString`, but a string that holds escapes is decoded into `scratch` instead.
    std::string_view AsString(std::string& scratch) const;
    /// Replaces `out` with the string, decoded straight into it, and charges what `out` holds on the heap.
    void ReadString(std::string& out) const;

    /// Counts `bytes` that a reader is about to allocate for what it reads from this value's document. Throws
    /// `JsonError` when the document's values would cost more than its budget, which its `JsonDocument` sets from
    /// the size of its text. A missing value charges nothing.
    void Charge(std::size_t bytes) const;

    /// The member of exactly this name, else one that differs in letter case. Missing when this is no object.
    JsonView operator[](std::string_view name) const;
    /// Walks the array from its start. Missing when out of range or when this is no array.
    JsonView operator[](std::size_t index) const;
    /// The number of elements or members; 0 for any other kind.
    std::size_t Size() const;

    JsonRange<JsonElementIterator> Elements() const;
    JsonRange<JsonMemberIterator> Members() const;

private:
    JsonPosition position;
};

struct JsonMemberView {
    std::string_view name;
    JsonView value;
};

class JsonElementIterator {
public:
    explicit JsonElementIterator(JsonPosition position) : position(position) {}

    JsonView operator*() const { return JsonView(position); }
    JsonElementIterator& operator++();
    bool operator==(const JsonElementIterator&) const = default;

private:
    JsonPosition position;
};

/// A name that holds escapes is decoded into the iterator, so the name of a member is valid while its iterator
/// stays on it.
class JsonMemberIterator {
public:
    explicit JsonMemberIterator(JsonPosition position) : position(position) {}

    JsonMemberView operator*() const;
    JsonMemberIterator& operator++();
    bool operator==(const JsonMemberIterator& other) const { return position == other.position; }

private:
    JsonPosition position;
    mutable std::string decodedName;
};

/// Whether two member names are the same but for the case of ASCII letters.
bool JsonNamesMatch(std::string_view a, std::string_view b);

} // namespace tolvaris
