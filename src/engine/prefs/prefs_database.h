#pragma once
// The SQLite side of the saved-values store: one open connection with its prepared statements.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/prefs_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsDatabase {
public:
    // Why a store could not be opened: its content is not a store (SQLite calls it not a
    // database or damaged, or its tables are not ours: move it aside), or the file may be fine
    // but cannot be reached as asked (permissions, a read-only or full disk, a lock, an I/O
    // error: leave it alone).
    enum class OpenFailure { NotAStore, Unavailable };
    struct OpenError {
        OpenFailure failure;
        std::string reason;
        int code = 0;  // SQLite's primary result code, 0 for verdicts of our own
    };
    struct Rows {
        std::vector<std::pair<std::string, PrefValue>> values;
        std::vector<std::string> oversized;  // keys whose texts are longer than kMaxSavedTextBytes: left out
        void clear() {
            values.clear();
            oversized.clear();
        }
    };
    // ReadWrite creates the file and its table when missing. ReadOnly writes nothing; Immutable
    // also ignores the -wal/-shm files (for when they cannot be opened) and sees only what has
    // been checkpointed into the main file.
    enum class Access { ReadWrite, ReadOnly, Immutable };
    struct Options {
        Access access = Access::ReadWrite;
        const char* vfs = nullptr;  // SQLite's default when null; tests pass a fault-injecting one
    };

    // Opens and validates the file, filling `rows` with its rows (left empty on failure). A file
    // that SQLite opens but cannot write counts as Unavailable in ReadWrite access.
    static std::unique_ptr<PrefsDatabase> open(const std::filesystem::path& file, const Options& options, Rows& rows,
                                               std::optional<OpenError>& error);
    // The rows that can still be read from a file that failed to open as a store (damaged pages,
    // malformed values), read-only: a plain scan of its prefs table up to the first damage that
    // stops it, then each row looked up by its rowid, so that damage in one part of the table
    // loses only the rows stored there. Malformed rows are left out. Empty when there is no table.
    static Rows salvage(const std::filesystem::path& file, const char* vfs);
    // Checks and reads a database held in memory (a snapshot of a file); what open() would give.
    static bool readImage(std::string& image, Rows& rows, std::optional<OpenError>& error);
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    bool begin() { return run(begin_); }
    bool commit() { return run(commit_); }
    void rollback();
    // Strings, not views: an empty std::string still has a non-null pointer, which binds '' and not NULL.
    bool put(const std::string& key, const PrefValue& value);
    // Why the last failed step failed (kept, as a rollback overwrites SQLite's own message).
    const std::string& lastError() const { return lastError_; }

    // Caps the database at `maxPages` pages (never below its current size); 0 lifts the cap.
    void limitPages(int maxPages);

private:
    PrefsDatabase() = default;

    bool run(sqlite3_stmt* statement);
    bool fail(std::optional<OpenError>& error, int result);
    // Runs a query and calls `row` for each result row; `row` returns false to stop, having set `error`.
    template <typename Row>
    bool query(const char* sql, std::optional<OpenError>& error, Row&& row);
    bool connect(const std::filesystem::path& file, const Options& options, std::optional<OpenError>& error);
    bool check(bool& hasTable, std::optional<OpenError>& error);
    bool listTables(bool& hasTable, std::optional<OpenError>& error);
    bool createTable(std::optional<OpenError>& error);
    bool checkLayout(std::optional<OpenError>& error);
    bool configure(std::optional<OpenError>& error);
    bool prepare(std::optional<OpenError>& error);
    bool load(Rows& rows, std::optional<OpenError>& error);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    long long unlimitedPages_ = 0;
    std::string lastError_;
};

}  // namespace engine
