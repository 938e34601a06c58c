/*
 * Loads game data and area outlines from files. `LoadWorld` gives each file's text to
 * `ReadWorldFile`, which passes every category through `ReadCategory` to `Reader`, whose overloads
 * recurse along the described members of the records. A `JsonError` gathers its path on the way
 * back up: each level prepends its member name or index and rethrows, and `LoadWorld` finally adds
 * the file name. The contents of the files are also hashed into `lastUpdated`.
 */
#include "sandbox/StarterWorld.h"

#include "core/Enum.h"
#include "core/Files.h"
#include "domain/Descriptions.h"
#include "json/Json.h"

#include <boost/mp11/algorithm.hpp>

#include <filesystem>
#include <set>

namespace tolvaris::sandbox {
namespace {

template <class T>
concept Record = boost::describe::has_describe_members<T>::value;

/// Reads the hand-written form, which unlike the wire's has plain ids, named enumerators and no room for a typo.
struct Reader {
    // The fallback for types that no other overload fits better. Overloads further down are found
    // too, since member bodies see the whole class.
    template <class T>
    static void Read(JsonView json, T& value) {
        value = Json::Read<T>(json);
    }

    template <class T>
    static void Read(JsonView json, Id<T>& id) {
        id = json.AsInt64();
    }

    template <DescribedEnum E>
    static void Read(JsonView json, E& value) {
        const auto named = ParseEnum<E>(json.AsString());
        if (!named)
            throw JsonError(fmt::format("unknown name '{}'", json.AsString()));
        value = *named;
    }

    // Not a template, so it is preferred to the equally fitting templates, even if `Vector3f` has
    // described members.
    static void Read(JsonView json, Vector3f& vector) {
        const auto components = Json::Read<std::vector<float>>(json);
        if (components.size() != 3)
            throw JsonError("expected [x, y, z]");
        vector = {components[0], components[1], components[2]};
    }

    template <class T>
    static void Read(JsonView json, std::vector<T>& list) {
        std::size_t index = 0;
        for (const JsonView element : json.Elements()) {
            try {
                Append(element, list);
            } catch (JsonError& error) {
                error.PrependIndex(index);
                throw;
            }
            // Counts from 0, so an error in the third element is reported at index 2.
            ++index;
        }
    }

    template <class T>
    static void Append(JsonView json, std::vector<T>& list) {
        Read(json, list.emplace_back());
    }

    template <class T>
    static void Append(JsonView json, BlueprintList<T>& list) {
        T record;
        // A record without an id follows the last one: after 41 comes 42, and an empty list starts
        // at 1. The id is set before reading so that a written one replaces it. Lists grow across
        // files, and so does the numbering.
        record.id = list.empty() ? 1 : WrapAdd(list.back()->id.value, 1);
        Read(json, record);
        list.push_back(std::make_shared<const T>(std::move(record)));
    }

    template <Record T>
    static void Read(JsonView json, T& record) {
        for (const auto [name, value] : json.Members()) {
            try {
                ReadMember(name, value, record);
            } catch (JsonError& error) {
                error.PrependMember(name);
                throw;
            }
        }
    }

    template <Record T>
    static void ReadMember(std::string_view name, JsonView json, T& record) {
        bool known = false;
        // Visits every member without an early exit, hence the flag. Without `mod_inherited`, only
        // members that `T` itself describes are matched.
        boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto member) {
            if (name == member.name) {
                Read(json, record.*member.pointer);
                known = true;
            }
        });
        if (!known)
            throw JsonError("unknown member");
    }
};

void ReadCategory(std::string_view name, JsonView records, BlueprintCollection& world) {
// Makes one `if` for each category. The key in the file must equal the list's identifier, so
// renaming the list renames the key.
#define TOLVARIS_READ_LIST(Record, list)                                                                               \
    if (name == #list)                                                                                                 \
        return Reader::Read(records, world.list);
    TOLVARIS_BLUEPRINT_CATEGORIES(TOLVARIS_READ_LIST)
#undef TOLVARIS_READ_LIST
    throw JsonError("unknown category");
}

/// FNV-1a, which unlike `std::hash` is the same everywhere.
std::uint32_t Hash(std::string_view text, std::uint32_t hash) {
    // The cast keeps bytes above 127 from being sign-extended where `char` is signed. Passing in
    // an earlier result continues it: hashing "a" and then "b" equals hashing "ab".
    for (const char byte : text)
        hash = WrapMul(hash ^ static_cast<std::uint8_t>(byte), 16'777'619);
    return hash;
}

} // namespace

// If it throws, the records read so far stay in `world`.
void ReadWorldFile(std::string_view text, BlueprintCollection& world) {
    JsonDocument document;
    for (const auto [name, records] : document.Parse(text).Members()) {
        try {
            ReadCategory(name, records, world);
        } catch (JsonError& error) {
            error.PrependMember(name);
            throw;
        }
    }
}

BlueprintCollection LoadStarterWorld() {
    return LoadWorld(TOLVARIS_WORLD_DIR);
}

BlueprintCollection LoadWorld(const std::filesystem::path& folder) {
    // A directory is iterated in no fixed order; sorting keeps both the hash and the implied ids
    // the same on every run.
    std::set<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".json")
            files.insert(entry.path());

    BlueprintCollection world;
    std::uint32_t hash = 2'166'136'261;
    for (const auto& file : files) {
        const std::string text = ReadFile(file);
        hash = Hash(text, hash);
        try {
            ReadWorldFile(text, world);
        } catch (const JsonError& error) {
            throw FormatError(fmt::format("{}: {}", file.string(), error.what()));
        }
    }
    // The hash is added as ticks, so changed contents give a different time, though not
    // necessarily a later one.
    world.lastUpdated = DateTime::FromCivil(2024, 1, 1).AddTicks(hash);
    return world;
}

const AreaOutlines& StarterAreas() {
    // If the initializer throws, the static stays uninitialized and the next call reads the file
    // again.
    static const AreaOutlines areas = [] {
        try {
            return AreaOutlines::Parse(ReadFile(TOLVARIS_AREAS_FILE));
        } catch (const JsonError& error) {
            throw FormatError(fmt::format("{}: {}", TOLVARIS_AREAS_FILE, error.what()));
        }
    }();
    return areas;
}

} // namespace tolvaris::sandbox
