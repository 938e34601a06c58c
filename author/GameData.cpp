/*
 * Reads and writes records as JSON in two forms, game data and authoring assets. Writer and Reader
 * walk the described members of a record at compile time, and TOLVARIS_BLUEPRINT_CATEGORIES
 * repeats the work for each kind of record. Game data holds Ids as numbers and leaves out those
 * that simply count on, while assets name what an Id refers to and carry their own Id in full.
 * ReadWorld leaves the parsing to the sandbox's loader; ReadAssets uses Reader and then looks up
 * the collected references.
 */
#include "author/GameData.h"

#include "author/Studio.h"
#include "authoring/records/BlueprintAssets.h"
#include "core/Enum.h"
#include "core/Errors.h"
#include "core/Files.h"
#include "domain/Descriptions.h"
#include "json/Json.h"
#include "sandbox/StarterWorld.h"

#include <boost/mp11/algorithm.hpp>

#include <fstream>
#include <set>

namespace tolvaris::author {
namespace {

// Holds for types described to Boost.Describe, whose members can be visited by name.
template <class T>
concept Record = boost::describe::has_describe_members<T>::value;

// IsId and IsList let Writer and Reader pick a branch by the shape of a type while compiling.
template <class T>
struct IsId : std::false_type {};
template <class T>
struct IsId<Id<T>> : std::true_type {};

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

// A typeName of PortalBlueprint gives PortalBlueprintSO. ReadAssets builds its names from the
// record's type in the macro, and the two must agree, or references would be reported as missing.
template <class T>
std::string AssetClassName() {
    return fmt::format("{}SO", BlueprintTraits<T>::typeName);
}

/// Writes values in the hand-written form; with `references`, typed ids name the asset they stand for.
struct Writer {
    bool references = false;

    template <class T>
    void Write(JsonWriter& json, const T& value) const {
        // The branches go from the special to the general: ids and vectors come before Record, so
        // they keep their short forms even if their members are described. What fits no branch
        // goes to Json::Write.
        if constexpr (IsId<T>::value) {
            // Id 7 of a PortalBlueprint is 7 in game data and 'PortalBlueprintSO/7' in assets,
            // where an Id of 0 refers to nothing and becomes null.
            if (!references)
                json.Integer(value.value);
            else if (value.value == 0)
                json.Null();
            else
                json.String(fmt::format("{}/{}", AssetClassName<typename T::Record>(), value.value));
        } else if constexpr (DescribedEnum<T>) {
            json.String(EnumName(value));
        } else if constexpr (std::is_same_v<T, Vector3f>) {
            json.BeginArray();
            for (const float component : {value.x, value.y, value.z})
                Write(json, component);
            json.EndArray();
        } else if constexpr (std::is_floating_point_v<T>) {
            // A turned portal faces -0 as often as 0; both read back the same.
            json.Real(value == 0 ? T{0} : value);
        } else if constexpr (IsList<T>::value) {
            json.BeginArray();
            for (const auto& element : value)
                Write(json, element);
            json.EndArray();
        } else if constexpr (Record<T>) {
            // A nested record has no place in a numbered list, so -1 is passed where an implied Id
            // would go.
            WriteRecord(json, value, -1);
        } else {
            Json::Write(json, value);
        }
    }

    /// Leaves out the members that have their default values, and `id` when it is `impliedId`.
    template <Record T>
    void WriteRecord(JsonWriter& json, const T& record, std::int64_t impliedId) const {
        // Built once for each record type, as the measure of what can be left out.
        static const T defaults{};
        json.BeginObject();
        boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto member) {
            const auto& value = record.*member.pointer;
            if constexpr (IsId<std::remove_cvref_t<decltype(value)>>::value) {
                // The return ends the visit of this member only; the loop goes on with the next
                // one.
                if (std::string_view(member.name) == "id" && value.value == impliedId)
                    return;
            }
            // Comparing the written text spares the member types an operator== and treats -0 like
            // 0. The id is exempt: it is written even at its default, unless it is the implied
            // one.
            if (Text(value) == Text(defaults.*member.pointer) && std::string_view(member.name) != "id")
                return;
            json.Key(member.name);
            Write(json, value);
        });
        json.EndObject();
    }

    template <class T>
    std::string Text(const T& value) const {
        JsonWriter json;
        Write(json, value);
        return json.Take();
    }
};

/// Reads what `Writer` writes, references included.
struct Reader {
    /// Where the current record's references point, as (asset, where).
    std::vector<std::pair<std::string, std::string>>* references = nullptr;
    // Names the file and the index of the record, as in 'PortalBlueprintSO.json [3]', for the
    // message about a reference that leads nowhere.
    std::string where;

    template <class T>
    void Read(JsonView json, T& value) const {
        if constexpr (IsId<T>::value) {
            // Accepts the forms of both writers: null is 0, a name must be of the right class, and
            // a number is taken as it stands. Only names are collected as references.
            if (json.IsNull()) {
                value = 0;
            } else if (json.IsString()) {
                const std::string name(json.AsString());
                // The slash belongs to the prefix, so a class whose name merely begins alike does
                // not pass. What follows must parse as an integer: 'PortalBlueprintSO/7' leaves 7.
                const std::string prefix = AssetClassName<typename T::Record>() + "/";
                if (!name.starts_with(prefix))
                    throw JsonError(fmt::format("'{}' is not a {}", name, AssetClassName<typename T::Record>()));
                value = Json::Deserialize<std::int64_t>(name.substr(prefix.size()));
                if (references)
                    references->emplace_back(name, where);
            } else {
                value = json.AsInt64();
            }
        } else if constexpr (DescribedEnum<T>) {
            const auto named = ParseEnum<T>(json.AsString());
            if (!named)
                throw JsonError(fmt::format("unknown name '{}'", json.AsString()));
            value = *named;
        } else if constexpr (std::is_same_v<T, Vector3f>) {
            const auto components = Json::Read<std::vector<float>>(json);
            if (components.size() != 3)
                throw JsonError("expected [x, y, z]");
            value = {components[0], components[1], components[2]};
        } else if constexpr (IsList<T>::value) {
            // The list read replaces whatever a default record put there instead of adding to it.
            value.clear();
            std::size_t index = 0;
            for (const JsonView element : json.Elements()) {
                try {
                    Read(element, value.emplace_back());
                } catch (JsonError& error) {
                    // Each level adds its own step and rethrows the same error, so the message
                    // gathers the path from the innermost fault outwards.
                    error.PrependIndex(index);
                    throw;
                }
                ++index;
            }
        } else if constexpr (Record<T>) {
            // Walks the members that are present and leaves the others at their defaults, which is
            // what lets WriteRecord omit them.
            for (const auto [name, member] : json.Members()) {
                try {
                    ReadMember(name, member, value);
                } catch (JsonError& error) {
                    error.PrependMember(name);
                    throw;
                }
            }
        } else {
            value = Json::Read<T>(json);
        }
    }

    template <Record T>
    void ReadMember(std::string_view name, JsonView json, T& record) const {
        bool known = false;
        // The name is known only at run time but the member's type only at compile time, so the
        // name is compared with each described member in turn.
        boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto member) {
            if (name == member.name) {
                Read(json, record.*member.pointer);
                known = true;
            }
        });
        // Treated as a fault, because a misspelt member would otherwise pass unnoticed and leave a
        // default in its place.
        if (!known)
            throw JsonError("unknown member");
    }
};

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    // Binary mode keeps the line ends as written on Windows too. The folder must exist; WriteWorld
    // and WriteAssets create it first.
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file)
        throw FileError(fmt::format("Cannot write {}", path.string()));
}

/// "[\n  {...},\n  {...}\n]" with one record a line.
template <class T>
std::string ListText(const BlueprintList<T>& list, const Writer& writer, bool implyIds, std::string_view indent) {
    std::string text = "[";
    std::int64_t previous = 0;
    for (const auto& record : list) {
        JsonWriter json;
        // The implied Id is one more than the previous record's, starting from 1: of the Ids 1, 2,
        // 5 and 6 only 5 is written. WrapAdd covers the largest Id, where a plain + 1 would
        // overflow.
        writer.WriteRecord(json, *record, implyIds ? WrapAdd(previous, std::int64_t{1}) : -1);
        previous = record->id.value;
        // The text is longer than its opening bracket from the second record on, which decides
        // about the comma.
        text += fmt::format("{}\n{}  {}", text.size() > 1 ? "," : "", indent, json.Take());
    }
    return text + fmt::format("\n{}]", indent);
}

} // namespace

void WriteWorld(const BlueprintCollection& world, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
// A kind without records gets no file. The name of the list serves as both the file's name and its
// single key.
#define TOLVARIS_WRITE_LIST(Record, list)                                                                              \
    if (!world.list.empty())                                                                                           \
        WriteFile(folder / (#list ".json"),                                                                            \
                  fmt::format("{{\n  \"{}\": {}\n}}\n", #list, ListText(world.list, {}, true, "  ")));
    TOLVARIS_BLUEPRINT_CATEGORIES(TOLVARIS_WRITE_LIST)
#undef TOLVARIS_WRITE_LIST
}

// Gives the lists in the form of WriteWorld without touching a file. Empty lists appear too, and
// no braces surround the whole, so the text is not one JSON document.
std::string WorldText(const BlueprintCollection& world) {
    std::string text;
#define TOLVARIS_LIST_TEXT(Record, list) text += fmt::format("\"{}\": {}\n", #list, ListText(world.list, {}, true, ""));
    TOLVARIS_BLUEPRINT_CATEGORIES(TOLVARIS_LIST_TEXT)
#undef TOLVARIS_LIST_TEXT
    return text;
}

void WriteAssets(const BlueprintAssetLibrary& library, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const Writer writer{.references = true};
// The cast relies on GetAllLocal handing out assets of this category's class alone. The Ids are
// not implied here, because Reader does not count on from the previous record: a missing id would
// stay at its default.
#define TOLVARIS_WRITE_ASSETS(Record, list)                                                                            \
    {                                                                                                                  \
        BlueprintList<Record> records;                                                                                 \
        for (const BlueprintAssetPtr& asset : library.GetAllLocal(BlueprintCategory::Record))                          \
            records.push_back(std::make_shared<const Record>(static_cast<const Record##SO&>(*asset).ToDomain()));      \
        if (!records.empty())                                                                                          \
            WriteFile(folder / (#Record "SO.json"), ListText(records, writer, false, "") + "\n");                      \
    }
    TOLVARIS_BLUEPRINT_CATEGORIES(TOLVARIS_WRITE_ASSETS)
#undef TOLVARIS_WRITE_ASSETS
}

BlueprintCollection ReadWorld(const std::filesystem::path& folder) {
    if (!std::filesystem::is_directory(folder))
        throw UsageError(fmt::format("cannot read the world folder {}", folder.string()));
    Progress(fmt::format("reading {}", folder.string()));
    // The faults of a bad folder become usage faults with status 2; other exceptions pass through.
    try {
        return sandbox::LoadWorld(folder);
    } catch (const FormatError& error) {
        throw UsageError(error.what());
    } catch (const FileError& error) {
        throw UsageError(error.what());
    }
}

AssetSet ReadAssets(const std::filesystem::path& folder) {
    if (!std::filesystem::is_directory(folder))
        throw FileError(fmt::format("{} is not a folder of assets", folder.string()));
    BlueprintCollection records;
    std::set<std::string> held;
    std::vector<std::pair<std::string, std::string>> references;
// A kind without a file is skipped, so a set may hold just some of them. `index` lives outside the
// try block so that the handler can name the element that failed, and the asset's name is taken
// before the record is moved away.
#define TOLVARIS_READ_ASSETS(Record, list)                                                                             \
    if (const std::filesystem::path path = folder / (#Record "SO.json"); std::filesystem::exists(path)) {              \
        JsonDocument document;                                                                                         \
        std::size_t index = 0;                                                                                         \
        try {                                                                                                          \
            for (const JsonView element : document.Parse(ReadFile(path)).Elements()) {                                 \
                Record record;                                                                                         \
                Reader{.references = &references, .where = fmt::format("{}SO.json [{}]", #Record, index)}.Read(        \
                    element, record);                                                                                  \
                held.insert(fmt::format("{}SO/{}", #Record, record.id.value));                                         \
                records.list.push_back(std::make_shared<const Record>(std::move(record)));                             \
                ++index;                                                                                               \
            }                                                                                                          \
        } catch (JsonError & error) {                                                                                  \
            error.PrependIndex(index);                                                                                 \
            throw FormatError(fmt::format("{}: {}", path.string(), error.what()));                                     \
        }                                                                                                              \
    }
    TOLVARIS_BLUEPRINT_CATEGORIES(TOLVARIS_READ_ASSETS)
#undef TOLVARIS_READ_ASSETS

    AssetSet set{.library = BlueprintAssetLibrary(records), .problems = {}};
    // Looked up only now, because a reference may point to a kind that is read after its own. A
    // record's own Id is collected as well and finds itself in `held`. Missing assets do not
    // throw: the caller gets them all beside the library and decides.
    for (const auto& [asset, where] : references)
        if (!held.contains(asset))
            set.problems.push_back(fmt::format("{}: {} is not in the set", where, asset));
    return set;
}

} // namespace tolvaris::author
