/*
 * Finds and reads assets by path relative to one folder, with an in-memory overlay that is asked
 * before the disk. Paths bound for the disk pass through FullPath, which throws if a ".." would
 * climb out.
 */
#include "engine/platform/Resources.h"

#include "core/Errors.h"
#include "core/Files.h"
#include "core/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace tolvaris {
namespace {

bool StaysInside(std::string_view path) {
    // Only a whole ".." name counts, so "a..b" passes. A null character would cut the path short
    // in system calls.
    const auto names = Split(path, '/');
    return path.find('\0') == std::string_view::npos && std::ranges::find(names, "..") == names.end();
}

} // namespace

std::string Resources::DefaultFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "assets";
}

bool Resources::Exists(std::string_view path) const {
    // Checked here first, so a path that leaves the folder answers false instead of throwing.
    return overlay.contains(path) || (StaysInside(path) && FileExists(FullPath(path)));
}

std::string Resources::Read(std::string_view path) const {
    const auto added = overlay.find(path);
    return added != overlay.end() ? added->second : ReadFile(FullPath(path));
}

std::string Resources::FullPath(std::string_view path) const {
    if (!StaysInside(path))
        throw FileError(fmt::format("The resource path \"{}\" leaves the assets.", path));
    return fmt::format("{}/{}", folder, path);
}

std::vector<std::string> Resources::List(std::string_view subfolder) const {
    namespace fs = std::filesystem;
    std::vector<std::string> paths;
    std::error_code missingFolder;
    for (const auto& entry : fs::recursive_directory_iterator(
             FullPath(subfolder), fs::directory_options::follow_directory_symlink, missingFolder))
        if (entry.is_regular_file())
            paths.push_back(entry.path().lexically_relative(folder));
    std::ranges::sort(paths);
    return paths;
}

} // namespace tolvaris
