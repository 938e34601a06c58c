/*
 * Finds packaged XML files by path, parses them and keeps what callers share. Each parse goes
 * through `Document`, which turns a missing file into a SceneError. Templates are kept by path,
 * records by path and type, and a record's reader is handed these same assets, so loads can nest.
 */
#include "engine/scene/Assets.h"

#include "core/ScopeGuard.h"
#include "engine/platform/Resources.h"
#include "engine/scene/SceneValue.h"

#include <fmt/format.h>

namespace tolvaris {
namespace {

std::string FileOf(std::string_view path) {
    return fmt::format("{}.xml", path);
}

std::string InTemplates(std::string_view path) {
    return fmt::format("templates/{}", path);
}

} // namespace

const Theme& Assets::GetTheme() {
    if (!theme) {
        // Filled aside, so that a bad file leaves no half-read theme behind. Without a file the
        // empty theme is kept.
        Theme loaded;
        if (Has("theme"))
            loaded.Add(*Document("theme"));
        theme = std::move(loaded);
    }
    return *theme;
}

bool Assets::Has(std::string_view path) const {
    return resources.Exists(FileOf(path));
}

std::shared_ptr<const SceneNode> Assets::Document(std::string_view path) const {
    const std::string file = FileOf(path);
    if (!resources.Exists(file))
        throw SceneError(fmt::format("{}: there is no such file", file));
    return SceneNode::Parse(file, resources.Read(file));
}

bool Assets::HasTemplate(std::string_view path) const {
    return templates.contains(path) || Has(InTemplates(path)) || Has(path);
}

AnyTemplate Assets::LoadAnyTemplate(std::string_view path) {
    if (const auto found = templates.find(path); found != templates.end())
        return found->second;
    const std::string nested = InTemplates(path);
    return templates.emplace(path, Document(Has(nested) ? nested : path)).first->second;
}

void Assets::UnloadUnused() {
    // A count of 1 is the map's own hold. A record still being read is null and counts 0, so it
    // stays.
    const auto isUnused = [](const auto& entry) { return entry.second.use_count() == 1; };
    while (std::erase_if(records, isUnused) > 0) {
        // A record that went may have been the last holder of another.
    }
    templates.clear();
}

std::shared_ptr<const void> Assets::LoadData(std::string_view path, std::type_index type, DataReader read) {
    // The null entry goes in before the reading, so a file that leads back to itself finds it and
    // fails instead of recursing forever.
    const auto [entry, isNew] = records.try_emplace({std::string(path), type});
    if (!isNew) {
        if (!entry->second)
            Document(path)->Fail("this file refers to itself");
        return entry->second;
    }
    // If reading throws, the null entry must go, or the next load would report a self-reference.
    ScopeGuard forget([&] { records.erase(entry); });
    const auto root = Document(path);
    // "waves/first" is named "first"; without a slash, npos + 1 wraps to 0 and the whole path is
    // the name.
    entry->second = read(SceneValue({*this, *root}), path.substr(path.rfind('/') + 1));
    forget.Dismiss();
    return entry->second;
}

} // namespace tolvaris
