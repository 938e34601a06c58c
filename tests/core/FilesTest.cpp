/*
 * Checks on the real file system that a write replaces a file completely or leaves it as it was,
 * and that leftovers of interrupted writes can be told from ordinary files. Each test works in a
 * temporary folder of its own, named by a new GUID and deleted with the fixture.
 */
#include "core/Files.h"

#include "core/Errors.h"
#include "core/Guid.h"
#include "core/ScopeGuard.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <vector>

namespace tolvaris {
namespace {

namespace fs = std::filesystem;

class Files : public testing::Test {
protected:
    ~Files() override { fs::remove_all(folder); }

    // Must stay above the path, which is built from it.
    const fs::path folder = fs::temp_directory_path() / ("tolvaris-files-" + Guid::NewGuid().ToString());
    const std::string path = folder / "saves" / "hero";
};

TEST_F(Files, WritingMakesFoldersAndReplacesContentAndAccess) {
    EXPECT_THROW(ReadFile(path), FileError);
    // The zero bytes show that content is handled by length and does not stop at the first one.
    const std::string large = std::string(100'000, '\0') + "end";
    WriteFileSafely(path, large);
    EXPECT_TRUE(ReadFile(path) == large);

    // The narrower access must also apply when the file already exists.
    WriteFileSafely(path, "secret", FileAccess::OwnerOnly);
    EXPECT_EQ(ReadFile(path), "secret");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_THROW(ReadFile(folder), FileError);
    EXPECT_THROW(WriteFileSafely(path + "/below", ""), FileError);
}

TEST_F(Files, AFullDiskLeavesTheOldContentAndNoDraft) {
    WriteFileSafely(path, "old");
    {
        rlimit usual{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &usual), 0);
        // Only the soft limit is lowered; without privileges a lowered hard limit could not be
        // raised again.
        const rlimit small{100, usual.rlim_max};
        // Passing the size limit sends SIGXFSZ, which ends the process by default. Ignored, it
        // lets the write fail with an error instead.
        const auto usualHandler = std::signal(SIGXFSZ, SIG_IGN);
        const ScopeGuard restore([&] {
            setrlimit(RLIMIT_FSIZE, &usual);
            std::signal(SIGXFSZ, usualHandler);
        });
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        EXPECT_THROW(WriteFileSafely(path, std::string(1000, 'x')), FileError);
    }
    EXPECT_EQ(ReadFile(path), "old");
    // The one entry is the old file, so the failed write left nothing beside it.
    EXPECT_EQ(std::ranges::distance(fs::directory_iterator(folder / "saves")), 1);
}

TEST_F(Files, TheDraftsOfWritesCutShortAreRemovedAndNothingElse) {
    WriteFileSafely(path, "kept");
    WriteFileSafely(folder / "notes.txt", "kept");
    const std::vector<fs::path> drafts = {path + ".unfinished-a1B2c3", folder / "first.json.unfinished-Zz9Zz9",
                                          path + ".Qw3rTy"};
    // Near misses: a marker with no file name before it, one with three characters after it
    // instead of six, and a six-character ending without the marker.
    const std::vector<fs::path> others = {folder / "report.2024ab", folder / "notes.txt.damaged",
                                          folder / ".unfinished-abcdef", folder / "notes.txt.unfinished-abc"};
    for (const fs::path& file : drafts)
        WriteFileSafely(file, "part");
    for (const fs::path& file : others)
        WriteFileSafely(file, "kept");

    // One of the three lies directly in the folder and two in its subfolder, so the search must
    // descend.
    EXPECT_EQ(RemoveUnfinishedWrites(folder), 3);
    for (const fs::path& file : drafts)
        EXPECT_FALSE(fs::exists(file)) << file;
    for (const fs::path& file : others)
        EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_EQ(ReadFile(path), "kept");
    EXPECT_EQ(RemoveUnfinishedWrites(folder / "missing"), 0);
}

TEST_F(Files, SettingAsideKeepsEveryDamagedFile) {
    WriteFileSafely(path, "first");
    // The returned path must differ on the next call, or the second file would overwrite the
    // first.
    const std::string first = SetFileAside(path);
    WriteFileSafely(path, "second");
    EXPECT_EQ(ReadFile(SetFileAside(path)), "second");
    EXPECT_EQ(ReadFile(first), "first");
    EXPECT_FALSE(FileExists(path));
    EXPECT_THROW(SetFileAside(path), FileError);
}

} // namespace
} // namespace tolvaris
