#include "core/Files.h"

#include "core/Errors.h"
#include "core/ScopeGuard.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace tolvaris {
namespace {

[[noreturn]] void Fail(std::string_view action, const std::string& path) {
    throw FileError(fmt::format("Could not {} {}: {}", action, path, std::generic_category().message(errno)));
}

/// Makes a rename durable. Some file systems refuse; the file is whole either way.
void SyncFolder(const std::filesystem::path& folder) {
    const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

/// What a draft's name adds to its target's: a fixed mark, then the six characters that make it unique.
constexpr std::string_view draftMark = ".unfinished-";
constexpr std::size_t draftUniqueLength = 6;

bool IsUniqueSuffix(std::string_view text) {
    return text.size() == draftUniqueLength &&
           std::ranges::all_of(text, [](unsigned char c) { return std::isalnum(c) != 0; });
}

/// A draft is named after its target, the mark and six letters or digits; older builds left out the mark, and such a
/// name is taken for a draft only beside its target.
bool IsDraft(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    if (name.size() <= draftUniqueLength + 1)
        return false;
    const std::string_view unique = std::string_view(name).substr(name.size() - draftUniqueLength);
    const std::string_view before = std::string_view(name).substr(0, name.size() - draftUniqueLength);
    if (!IsUniqueSuffix(unique))
        return false;
    if (before.ends_with(draftMark))
        return before.size() > draftMark.size();
    std::error_code ignored;
    return before.ends_with('.') &&
           std::filesystem::is_regular_file(file.parent_path() / before.substr(0, before.size() - 1), ignored);
}

} // namespace

bool FileExists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

std::string ReadFile(const std::string& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        Fail("open", path);
    const ScopeGuard closeFile([descriptor] { close(descriptor); });

    std::string content;
    char buffer[1 << 16];
    while (const ssize_t count = read(descriptor, buffer, sizeof buffer))
        if (count > 0)
            content.append(buffer, static_cast<std::size_t>(count));
        else if (errno != EINTR)
            Fail("read", path);
    return content;
}

void WriteFileSafely(const std::string& path, std::string_view content, FileAccess access) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code reportedByCreate;
    std::filesystem::create_directories(folder, reportedByCreate);

    std::string draft = path + std::string(draftMark) + std::string(draftUniqueLength, 'X');
    const int descriptor = mkostemp(draft.data(), O_CLOEXEC);
    if (descriptor < 0)
        Fail("create", path);
    const ScopeGuard closeFile([descriptor] { close(descriptor); });
    ScopeGuard removeDraft([&draft] { unlink(draft.c_str()); });

    while (!content.empty()) {
        const ssize_t count = write(descriptor, content.data(), content.size());
        if (count >= 0)
            content.remove_prefix(static_cast<std::size_t>(count));
        else if (errno != EINTR)
            Fail("write", path);
    }
    if (fchmod(descriptor, access == FileAccess::OwnerOnly ? 0600 : 0644) != 0 || fsync(descriptor) != 0)
        Fail("write", path);
    if (rename(draft.c_str(), path.c_str()) != 0)
        Fail("replace", path);
    removeDraft.Dismiss();
    SyncFolder(folder);
}

int RemoveUnfinishedWrites(const std::string& folder) {
    int removed = 0;
    std::error_code error;
    for (auto entry = std::filesystem::recursive_directory_iterator(
             folder, std::filesystem::directory_options::skip_permission_denied, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        std::error_code ignored;
        if (entry->is_regular_file(ignored) && IsDraft(entry->path()) &&
            std::filesystem::remove(entry->path(), ignored))
            ++removed;
    }
    return removed;
}

void MarkFileUsed(const std::string& path) {
    std::error_code ignored;
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ignored);
}

int RemoveFilesUnusedFor(const std::string& folder, std::string_view ending, std::chrono::seconds age) {
    const auto before = std::filesystem::file_time_type::clock::now() - age;
    int removed = 0;
    std::error_code error;
    for (auto entry = std::filesystem::directory_iterator(folder, error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        std::error_code ignored;
        const auto written = entry->last_write_time(ignored);
        if (!ignored && entry->is_regular_file(ignored) && entry->path().filename().string().ends_with(ending) &&
            written < before && std::filesystem::remove(entry->path(), ignored))
            ++removed;
    }
    return removed;
}

std::string SetFileAside(const std::string& path) {
    std::string aside = path + ".damaged";
    for (int number = 2; FileExists(aside); ++number)
        aside = fmt::format("{}.damaged{}", path, number);
    if (rename(path.c_str(), aside.c_str()) != 0)
        Fail("rename", path);
    return aside;
}

} // namespace tolvaris
