#pragma once
// File-level helpers of the saved-values store: telling a database file from other files, and
// moving a broken one aside with the files SQLite keeps beside it.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "engine/prefs/prefs_file_access.h"

namespace engine {

// What stands where the store file should be, judged before SQLite touches it.
enum class StoreFileState {
    Missing,      // nothing there, or an empty file: SQLite makes a fresh database of it
    Database,     // a regular file that starts with SQLite's header
    NotDatabase,  // a regular file of some other content, or something that is not a file
    Unreachable,  // it cannot be looked at or read (permissions, I/O error): leave it alone
};
struct StoreFileProbe {
    StoreFileState state = StoreFileState::Missing;
    std::string reason;  // for NotDatabase and Unreachable
};
StoreFileProbe probeStoreFile(const std::filesystem::path& file, const PrefsFileAccess& files);

// How many "<file>.broken-<n>" names are tried before giving up.
inline constexpr int kMaxBrokenCopies = 1000;

// Sets `file` aside as "<file>.broken-<n>" (the first n free for it and its companions), moves its
// -wal/-shm/-journal companions after it, and puts `replacement` (a complete store, without
// companions) in its place with one rename; returns the name it was set aside under. On failure
// (no free name among kMaxBrokenCopies, a name that cannot be checked, a rename refused) says why
// on `errors` and returns nothing; the file is then still in its place unless it had to be renamed
// (something other than a file or a link).
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               const std::filesystem::path& replacement, const PrefsFileAccess& files,
                                               std::ostream& errors);

// Removes a store file and its companions, where they are.
void removeStoreFiles(const std::filesystem::path& file, const PrefsFileAccess& files);

// Keeps a message on one line whatever the key or SQLite's text holds.
std::string oneLine(std::string text);

}  // namespace engine
