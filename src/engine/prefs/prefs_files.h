#pragma once
// File-level helpers of the saved-values store: telling a database file from other files, and
// moving a broken one aside with the files SQLite keeps beside it.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace engine {

// False when `file` holds something other than an SQLite database. A missing or empty file counts
// as a database: SQLite makes a fresh one of it.
bool hasDatabaseHeader(const std::filesystem::path& file);

// True when anything, even a dangling link, stands at `path`.
bool pathTaken(const std::filesystem::path& path);

// Renames `file` and its -wal/-shm/-journal companions to "<file>.broken-<n>" (first n free for all
// of them) and returns the new name. On failure says why on `errors` and returns nothing.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::ostream& errors);

// Keeps a message on one line whatever the key or SQLite's text holds.
std::string oneLine(std::string text);

}  // namespace engine
