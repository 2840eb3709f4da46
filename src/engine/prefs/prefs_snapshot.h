#pragma once
// A store read without SQLite's shared memory, for the sessions that may not write it: the file
// and its -wal are read whole through the VFS (opened for reading only, so nothing is created or
// changed beside them), and the log's committed pages are laid over the file's in memory. A
// read-only session then leaves no -shm or -wal behind that a later writer could not use, and it
// still sees the values in the -wal when only the -shm is out of reach.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct StoreSnapshot {
    std::string image;       // the database as of the log's last commit, as a plain (rollback) file
    std::string logProblem;  // why a -wal that is there could not be read; its values are then missing
};

// Nothing, with `why`, when the file itself cannot be read (or is too big to hold in memory).
std::optional<StoreSnapshot> readStoreSnapshot(const std::filesystem::path& file, const char* vfs, std::string& why);

// Lays the committed frames of a write-ahead log over `image` (a database file's bytes): the
// frames up to the last commit whose salts and checksums hold, as SQLite's own recovery takes
// them. False, with `image` unchanged, when the log holds no such commit.
bool applyWriteAheadLog(std::string& image, const std::string& log);

}  // namespace engine
