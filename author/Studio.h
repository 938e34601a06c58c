#pragma once

#include "engine/Engine.h"
#include "engine/render/Bitmap.h"

#include <filesystem>
#include <stdexcept>

namespace tolvaris::author {

/// A fault of the command line or of a file that it names; the program says what and ends with status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Says what a command is about to do, for work that can take more than a moment.
void Progress(std::string_view what);

/// The text of a file that the user named.
std::string ReadInput(const std::filesystem::path& path);
void WriteOutput(const std::filesystem::path& path, std::string_view bytes);

/// A new empty folder among the system's temporary files, removed with all it holds when this ends, on every path out.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

/// An engine without a window that knows every component of the game and of the tools.
class Studio {
public:
    /// `dataFolder` is where the game would keep its files.
    explicit Studio(int width = 1024, int height = 1024, std::string dataFolder = {});

    /// A scene file ("author/world/Zone_1.xml") or a scene of the game ("Zone_1"), added to those loaded.
    void Open(const std::string& scene);
    /// Lets the scenes start and settle.
    void Settle(double seconds = 0.2) { engine.RunFor(seconds); }
    void SavePicture(const Bitmap& picture, const std::filesystem::path& path);
    void SaveScreenshot(const std::filesystem::path& path);

    Engine engine;

private:
    int opened = 0;
};

} // namespace tolvaris::author
