#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace tolvaris {

bool FileExists(const std::string& path);

/// The whole file, or a FileError.
std::string ReadFile(const std::string& path);

enum class FileAccess { Everyone, OwnerOnly };

/// Replaces a file so that a crash or a full disk leaves either the old content or the new, never a part.
/// Makes missing folders. A failure is a FileError.
void WriteFileSafely(const std::string& path, std::string_view content, FileAccess access = FileAccess::Everyone);

/// Removes the drafts that a write cut short by a kill left in `folder` and its subfolders, and returns how many.
/// Never fails: what cannot be removed stays.
int RemoveUnfinishedWrites(const std::string& folder);

/// Notes that a file was just used, for `RemoveFilesUnusedFor`. Never fails.
void MarkFileUsed(const std::string& path);

/// Removes the files directly in `folder` whose names end in `ending` and that were neither written nor marked used
/// for `age`, and returns how many. Never fails: what cannot be removed stays.
int RemoveFilesUnusedFor(const std::string& folder, std::string_view ending, std::chrono::seconds age);

/// Renames a damaged file to a free name beside it and returns that name. A failure is a FileError.
std::string SetFileAside(const std::string& path);

} // namespace tolvaris
