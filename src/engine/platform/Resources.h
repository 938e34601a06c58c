#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaris {

/// The files packaged with the game, by their path below one folder. No path leads out of that folder.
class Resources {
public:
    /// `assets/` beside the running program.
    static std::string DefaultFolder();

    explicit Resources(std::string folder = DefaultFolder()) : folder(std::move(folder)) {}

    bool Exists(std::string_view path) const;
    /// The whole file, or a FileError.
    std::string Read(std::string_view path) const;
    /// For libraries that open a file themselves. A path that would leave the folder is a FileError.
    std::string FullPath(std::string_view path) const;
    /// The paths of all files below a subfolder, sorted.
    std::vector<std::string> List(std::string_view subfolder) const;

    /// Lays a file held in memory over the packaged ones.
    void Add(std::string path, std::string content) { overlay[std::move(path)] = std::move(content); }

private:
    std::string folder;
    std::map<std::string, std::string, std::less<>> overlay;
};

} // namespace tolvaris
