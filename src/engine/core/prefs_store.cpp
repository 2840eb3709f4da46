/*
 * Keeps settings as key-value pairs in memory and mirrors them to an SQLite file. open reads the
 * whole table into values_, and from then on reads are answered from memory alone. A set changes
 * memory first, marks its key in unsaved_ and tries to write the marked keys in one transaction;
 * after a failed write they stay marked for the next set or the destructor. A file that is not a
 * store is renamed aside and replaced, and where no database can be had the store runs from memory
 * with database_ null.
 */
#include "engine/core/prefs_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <fstream>
#include <limits>
#include <optional>
#include <ostream>
#include <system_error>

#include "engine/core/data_folder.h"

namespace engine {
namespace {

// These numbers are stored in the kind column of existing files, so changing one would make load
// misread or refuse their rows.
constexpr int kIntKind = 0;
constexpr int kTextKind = 1;
constexpr int kBusyTimeoutMs = 500;

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, int_value INTEGER, text_value TEXT)";
// A key already present has its other columns replaced together, so a setting that turns from
// number to text leaves no old int_value behind.
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value, "
    "text_value = excluded.text_value";

struct ColumnLayout {
    std::string_view name;
    std::string_view type;
    bool notNull;
    bool primaryKey;
};
// Must match kCreateTable column for column, or a store made here would be refused at its next
// opening. key is not marked NOT NULL, as SQLite does not imply that for a TEXT primary key.
constexpr ColumnLayout kLayout[] = {
    {"key", "TEXT", false, true},
    {"kind", "INTEGER", true, false},
    {"int_value", "INTEGER", false, false},
    {"text_value", "TEXT", false, false},
};

// Files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Why a store could not be opened: its content is not a store (move it aside), or the file is
// fine but out of reach right now (leave it alone).
enum class OpenFailure { NotAStore, Unavailable };

OpenFailure classify(int resultCode) {
    // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267
    // & 0xff is 11, SQLITE_CORRUPT.
    switch (resultCode & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_CANTOPEN: return OpenFailure::NotAStore;
        default: return OpenFailure::Unavailable;
    }
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // Asked for after the text, since fetching the text may convert the value and change its
    // length. Using the count also keeps text with a NUL inside whole.
    const int bytes = sqlite3_column_bytes(statement, column);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

// The first problem SQLite's check reports, without its "*** in database main ***" heading.
std::string firstProblem(const std::string& verdict) {
    std::string_view rest(verdict);
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, end);
        if (!line.empty() && !line.starts_with("***")) return std::string(line);
        // The last line may have no newline; end is then rest.size(), and end + 1 would step past
        // the end.
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return verdict;
}

// Keeps a message on one line whatever the key or SQLite's text holds.
std::string oneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

// Appends to the file name itself, where / would start a new path component: prefs.db and -wal
// give prefs.db-wal.
std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// Checked before SQLite opens the file, so that a file of some other kind is moved aside exactly as
// it was (SQLite would otherwise reset the -wal/-shm files beside it).
bool hasDatabaseHeader(const std::filesystem::path& file) {
    // The length is given because the 16 bytes include the closing NUL, which a conversion from
    // the plain literal would drop.
    constexpr std::string_view kHeader("SQLite format 3\0", 16);
    constexpr std::size_t kHeaderBytes = 100;
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size == 0) return true;  // missing or empty: SQLite makes a fresh database of it
    std::string start(kHeader.size(), '\0');
    std::ifstream in(file, std::ios::binary);
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    return in && size >= kHeaderBytes && start == kHeader;
}

bool pathTaken(const std::filesystem::path& path) {
    // symlink_status looks at the link itself, so a dangling link counts as taken. So does a path
    // whose lookup fails for a reason other than absence.
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

// Renames `file` and its companions to "<file>.broken-<n>" (first n free for all of them).
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::ostream& errors) {
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = withSuffix(file, ".broken-" + std::to_string(n));
        // The number must be free for the companions too: a leftover .broken-1-wal alone moves the
        // search on to .broken-2, so an earlier copy is not overwritten.
        bool free = !pathTaken(aside);
        for (const char* suffix : kCompanionSuffixes) free = free && !pathTaken(withSuffix(aside, suffix));
        if (free) break;
    }
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        errors << "prefs: cannot move " << file.string() << " aside to " << aside.string() << ": " << error.message()
               << '\n';
        return std::nullopt;
    }
    for (const char* suffix : kCompanionSuffixes) {
        const auto companion = withSuffix(file, suffix);
        if (!pathTaken(companion)) continue;
        std::filesystem::rename(companion, withSuffix(aside, suffix), error);
        if (error) {
            // Left in place it would be read back into the fresh store.
            errors << "prefs: cannot move " << companion.string() << " aside: " << error.message() << '\n';
            return std::nullopt;
        }
    }
    return aside;
}

}  // namespace

// The SQLite side: one open connection with its prepared statements.
class PrefsStore::Database {
public:
    struct OpenError {
        OpenFailure failure;
        std::string reason;
    };

    // Opens and validates the file, filling `values` with its rows.
    static std::unique_ptr<Database> open(const std::filesystem::path& file, ValueMap& values,
                                          std::optional<OpenError>& error) {
        std::error_code status;
        // A missing file passes, as SQLite will create it; a directory or a device is refused
        // here.
        if (std::filesystem::exists(file, status) && !std::filesystem::is_regular_file(file, status)) {
            error = OpenError{OpenFailure::NotAStore, "not a regular file"};
            return nullptr;
        }
        if (!hasDatabaseHeader(file)) {
            error = OpenError{OpenFailure::NotAStore, "not an SQLite database"};
            return nullptr;
        }
        // Made before the open because SQLite can hand back a handle even when opening fails; the
        // destructor then closes it on the early returns.
        std::unique_ptr<Database> database(new Database);
        // SQLITE_OPEN_NOMUTEX drops SQLite's own lock on the connection, so two threads must not
        // use it at the same time.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        const int opened = sqlite3_open_v2(file.c_str(), &database->db_, flags, nullptr);
        if (opened != SQLITE_OK) {
            // Without a handle there is no connection to ask, so the text is looked up from the
            // code.
            error = OpenError{classify(opened),
                              database->db_ != nullptr ? sqlite3_errmsg(database->db_) : sqlite3_errstr(opened)};
            return nullptr;
        }
        sqlite3_extended_result_codes(database->db_, 1);
        sqlite3_busy_timeout(database->db_, kBusyTimeoutMs);
        // Nothing is written to the file until it has been found to be a store.
        bool needsTable = false;
        // The order matters. check finds out whether there is a table, load reads it only if there
        // is one, configure switches the journal mode, which can write to the file, and prepare
        // comes last because kUpsert cannot compile before the prefs table exists. The chain stops
        // at the first step that fails, with error set.
        if (!database->check(needsTable, error) || (!needsTable && !database->load(values, error)) ||
            !database->configure(error) || (needsTable && !database->createTable(error)) || !database->prepare(error)) {
            // load may have stored some rows before it or a later step failed; they must not reach
            // a second attempt or a memory-only store.
            values.clear();
            return nullptr;
        }
        return database;
    }

    ~Database() {
        // Statements go first, since sqlite3_close refuses a connection that still has some.
        // Finalizing null does nothing, so this also works after a half-finished open.
        for (sqlite3_stmt* statement : {upsert_, begin_, commit_, rollback_}) sqlite3_finalize(statement);
        sqlite3_close(db_);  // the last connection checkpoints the WAL into the file
    }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool begin() { return run(begin_); }
    bool commit() { return run(commit_); }
    void rollback() {
        if (sqlite3_get_autocommit(db_) == 0)  // SQLite may have rolled back already
            run(rollback_);
    }
    // Strings, not views: an empty std::string still has a non-null pointer, which binds '' and not NULL.
    bool put(const std::string& key, const PrefValue& value) {
        // SQLITE_STATIC makes SQLite keep the pointer without copying the bytes, so key and value
        // must stay unchanged until run returns. The bindings are cleared afterwards so that no
        // pointer to them remains.
        sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (value.kind == PrefKind::Int) {
            sqlite3_bind_int(upsert_, 2, kIntKind);
            sqlite3_bind_int(upsert_, 3, value.intValue);
            sqlite3_bind_null(upsert_, 4);
        } else {
            sqlite3_bind_int(upsert_, 2, kTextKind);
            sqlite3_bind_null(upsert_, 3);
            sqlite3_bind_text64(upsert_, 4, value.textValue.data(), value.textValue.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        const bool done = run(upsert_);
        sqlite3_clear_bindings(upsert_);
        return done;
    }
    // Why the last failed step failed (kept, as a rollback overwrites SQLite's own message).
    const std::string& lastError() const { return lastError_; }

    void limitPages(int maxPages) {
        // Zero or less restores the limit that configure read at opening.
        const long long limit = maxPages > 0 ? maxPages : unlimitedPages_;
        // A pragma takes no bound parameters; the value is a number we format ourselves.
        const std::string sql = "PRAGMA max_page_count = " + std::to_string(limit);
        sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    }

private:
    Database() = default;

    bool run(sqlite3_stmt* statement) {
        const int result = sqlite3_step(statement);
        const bool done = result == SQLITE_DONE || result == SQLITE_ROW;
        if (!done) lastError_ = sqlite3_errmsg(db_);
        // Readies the statement for its next use, which is needed after a failure too.
        sqlite3_reset(statement);
        return done;
    }

    bool fail(std::optional<OpenError>& error, int result) {
        error = OpenError{classify(result), sqlite3_errmsg(db_)};
        return false;
    }

    // Runs a query and calls `row` for each result row; `row` returns false to stop, having set `error`.
    template <typename Row>
    bool query(const char* sql, std::optional<OpenError>& error, Row&& row) {
        sqlite3_stmt* statement = nullptr;
        int result = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
        // result drives the loop: SQLITE_OK means step again, SQLITE_DONE ends a full run, and
        // anything else is an error from prepare or step. A query with no rows succeeds without
        // calling row.
        while (result == SQLITE_OK && (result = sqlite3_step(statement)) == SQLITE_ROW) {
            if (!row(statement)) {
                sqlite3_finalize(statement);
                return false;
            }
            result = SQLITE_OK;
        }
        sqlite3_finalize(statement);
        return result == SQLITE_DONE || fail(error, result);
    }

    bool check(bool& needsTable, std::optional<OpenError>& error) {
        std::string verdict;
        const bool ran = query("PRAGMA quick_check", error, [&](sqlite3_stmt* row) {
            // The check answers with a single ok or with rows of problems; only the first row is
            // kept, as the reason to report.
            if (verdict.empty()) verdict = columnText(row, 0);
            return true;
        });
        if (!ran) return false;
        if (verdict != "ok") {
            error = OpenError{OpenFailure::NotAStore, "damaged: " + firstProblem(verdict)};
            return false;
        }
        // A database without tables is new and gets needsTable. Other tables are accepted beside
        // prefs, but without it they mark the file as something else's.
        bool hasPrefs = false;
        bool hasOtherTables = false;
        const bool listed = query("SELECT name FROM sqlite_master WHERE type = 'table'", error, [&](sqlite3_stmt* row) {
            (columnText(row, 0) == "prefs" ? hasPrefs : hasOtherTables) = true;
            return true;
        });
        if (!listed) return false;
        if (!hasPrefs) {
            if (hasOtherTables) {
                error = OpenError{OpenFailure::NotAStore, "holds other tables but no prefs table"};
                return false;
            }
            needsTable = true;
            return true;
        }
        return checkLayout(error);
    }

    bool createTable(std::optional<OpenError>& error) {
        const int created = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
        return created == SQLITE_OK || fail(error, created);
    }

    bool checkLayout(std::optional<OpenError>& error) {
        std::size_t column = 0;
        bool matches = true;
        const bool ran = query("PRAGMA table_info(prefs)", error, [&](sqlite3_stmt* row) {
            // Columns past the layout are still counted, so a table with a fifth one fails the
            // comparison of counts below, as one with three does.
            if (column < std::size(kLayout)) {
                const ColumnLayout& expected = kLayout[column];
                matches = matches && columnText(row, 1) == expected.name && columnText(row, 2) == expected.type &&
                          (sqlite3_column_int(row, 3) != 0) == expected.notNull &&
                          (sqlite3_column_int(row, 5) != 0) == expected.primaryKey;
            }
            ++column;
            return true;
        });
        if (!ran) return false;
        if (!matches || column != std::size(kLayout)) {
            error = OpenError{OpenFailure::NotAStore, "the prefs table has a different layout"};
            return false;
        }
        return true;
    }

    bool configure(std::optional<OpenError>& error) {
        std::string mode;
        const bool ran = query("PRAGMA journal_mode = WAL", error, [&](sqlite3_stmt* row) {
            mode = columnText(row, 0);
            return true;
        });
        if (!ran) return false;
        // SQLite answers with the mode now in force and may keep the old one without an error, so
        // the answer itself is compared.
        if (mode != "wal") {
            error = OpenError{OpenFailure::Unavailable, "cannot use a write-ahead log (journal mode " + mode + ")"};
            return false;
        }
        // In WAL mode FULL syncs the log at each commit, so that a committed setting survives a
        // power cut.
        const int synced = sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
        if (synced != SQLITE_OK) return fail(error, synced);
        return query("PRAGMA max_page_count", error, [&](sqlite3_stmt* row) {
            unlimitedPages_ = sqlite3_column_int64(row, 0);
            return true;
        });
    }

    bool prepare(std::optional<OpenError>& error) {
        // BEGIN IMMEDIATE asks for the write lock at once, so another writer is met at begin and
        // not halfway through the puts.
        const std::pair<const char*, sqlite3_stmt**> statements[] = {
            {kUpsert, &upsert_}, {"BEGIN IMMEDIATE", &begin_}, {"COMMIT", &commit_}, {"ROLLBACK", &rollback_}};
        for (const auto& [sql, statement] : statements) {
            const int result = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
            if (result != SQLITE_OK) return fail(error, result);
        }
        return true;
    }

    bool load(ValueMap& values, std::optional<OpenError>& error) {
        // One malformed row fails the whole load, and the file then counts as no store.
        return query("SELECT key, kind, int_value, text_value FROM prefs", error, [&](sqlite3_stmt* row) {
            PrefValue value;
            const sqlite3_int64 kind = sqlite3_column_int64(row, 1);
            const sqlite3_int64 number = sqlite3_column_int64(row, 2);
            // The number is read as 64 bits and checked before narrowing: with a 32-bit int,
            // 3000000000 is above the maximum of 2147483647 and is refused, not wrapped.
            const bool validInt = kind == kIntKind && sqlite3_column_type(row, 2) == SQLITE_INTEGER &&
                                  number >= std::numeric_limits<int>::min() &&
                                  number <= std::numeric_limits<int>::max();
            const bool validText = kind == kTextKind && sqlite3_column_type(row, 3) == SQLITE_TEXT;
            if (validInt) {
                value.intValue = static_cast<int>(number);
            } else if (validText) {
                value.kind = PrefKind::Text;
                value.textValue = columnText(row, 3);
            } else {
                error = OpenError{OpenFailure::NotAStore,
                                  "the value of \"" + oneLine(columnText(row, 0)) + "\" is malformed"};
                return false;
            }
            values.insert_or_assign(columnText(row, 0), std::move(value));
            return true;
        });
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    long long unlimitedPages_ = 0;
    std::string lastError_;
};

PrefsStore::PrefsStore(std::ostream& errors) : errors_(&errors) {}

PrefsStore::~PrefsStore() {
    // A last try for keys held back by earlier failures. If it fails too, that is reported only
    // when the current run of failures has not been reported yet.
    if (database_ && !unsaved_.empty() && !writePending()) reportSaveFailure(database_->lastError());
}

std::unique_ptr<PrefsStore> PrefsStore::inMemory(std::ostream& errors) {
    // database_ stays null, so sets change memory only and their keys gather in unsaved_.
    return std::unique_ptr<PrefsStore>(new PrefsStore(errors));
}

std::unique_ptr<PrefsStore> PrefsStore::open(const std::filesystem::path& file, std::ostream& errors) {
    std::unique_ptr<PrefsStore> store(new PrefsStore(errors));
    // Moves store out, so its result must be returned at once.
    const auto memoryOnly = [&](std::string_view why) {
        errors << "prefs: " << why << "; settings will not be saved this session\n";
        return std::move(store);
    };
    if (!ensureFolder(file.parent_path(), errors)) return memoryOnly("no folder for " + file.string());

    std::optional<Database::OpenError> error;
    // A null result comes with error set, which the branches below read unchecked. Unavailable
    // leaves the file where it is; NotAStore sends it to moveAside.
    auto database = Database::open(file, store->values_, error);
    if (database == nullptr && !pathTaken(file))
        error->failure = OpenFailure::Unavailable;  // nothing there to move aside
    if (database == nullptr && error->failure == OpenFailure::Unavailable)
        return memoryOnly("cannot open " + file.string() + " (" + error->reason + ")");
    if (database == nullptr) {
        const auto aside = moveAside(file, errors);
        if (!aside)
            return memoryOnly(file.string() + " is not a valid store (" + error->reason + ") and stays in place");
        errors << "prefs: " << file.string() << " is not a valid store (" << error->reason << "); moved it aside to "
               << aside->string() << " and started a fresh store\n";
        // The old file has been renamed, so this call creates a database and its table. A new
        // failure overwrites error, and the message then gives the new reason.
        database = Database::open(file, store->values_, error);
        if (database == nullptr)
            return memoryOnly("cannot create a fresh " + file.string() + " (" + error->reason + ")");
    }
    store->database_ = std::move(database);
    // Set only along with a database, so file() gives an empty path for a memory-only store.
    store->file_ = file;
    return store;
}

int PrefsStore::getInt(std::string_view key) const {
    const auto found = values_.find(key);
    // A missing key and a key that holds text both read as 0.
    return found != values_.end() && found->second.kind == PrefKind::Int ? found->second.intValue : 0;
}

const std::string& PrefsStore::getText(std::string_view key) const {
    // Static, so the reference returned for a missing key or one holding a number stays valid
    // after the call.
    static const std::string empty;
    const auto found = values_.find(key);
    return found != values_.end() && found->second.kind == PrefKind::Text ? found->second.textValue : empty;
}

void PrefsStore::setInt(std::string_view key, int value) {
    PrefValue& slot = slotFor(key);
    slot.kind = PrefKind::Int;
    slot.intValue = value;
    // Drops text left from an earlier kind. save comes last because it writes what the slot holds
    // by then.
    slot.textValue.clear();
    save(key);
}

void PrefsStore::setText(std::string_view key, std::string_view value) {
    PrefValue& slot = slotFor(key);
    slot.kind = PrefKind::Text;
    slot.intValue = 0;
    slot.textValue.assign(value);
    save(key);
}

PrefValue& PrefsStore::slotFor(std::string_view key) {
    const auto found = values_.find(key);
    if (found != values_.end()) return found->second;
    // A new key starts with a default value, which the caller fills in before save.
    return values_.emplace(std::string(key), PrefValue{}).first->second;
}

void PrefsStore::save(std::string_view key) {
    // Looked up first, so a key that is already waiting needs no new string.
    if (unsaved_.find(key) == unsaved_.end()) unsaved_.emplace(key);
    if (database_ == nullptr) return;
    if (!writePending()) {
        reportSaveFailure(database_->lastError());
        return;
    }
    // Ends a run of failures. If three saves fail and the fourth works, the first failure is
    // reported, the fourth save writes the held keys as well, and the recovery is reported once.
    if (failureReported_) {
        *errors_ << "prefs: saving to " << file_.string() << " works again; held-back changes are saved\n";
        failureReported_ = false;
    }
}

// Writes every unsaved key in one transaction; all or nothing.
bool PrefsStore::writePending() {
    assert(database_ != nullptr);
    bool written = database_->begin();
    for (auto key = unsaved_.begin(); written && key != unsaved_.end(); ++key) {
        const auto value = values_.find(*key);
        assert(value != values_.end());
        written = database_->put(*key, value->second);
    }
    written = written && database_->commit();
    if (!written) {
        // Also needed after a failed commit, which can leave the transaction open and make the
        // next begin fail. unsaved_ is left as it was, so the next try writes the same keys again.
        database_->rollback();
        return false;
    }
    unsaved_.clear();
    return true;
}

void PrefsStore::reportSaveFailure(const std::string& reason) {
    if (failureReported_) return;
    *errors_ << "prefs: could not save to " << file_.string() << " (" << reason
             << "); keeping changes in memory and retrying with the next one\n";
    failureReported_ = true;
}

std::vector<std::pair<std::string, PrefValue>> PrefsStore::entries() const {
    std::vector<std::pair<std::string, PrefValue>> sorted(values_.begin(), values_.end());
    // Sorted so that the result does not depend on the order within values_. Keys compare byte by
    // byte, so Z comes before a.
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return sorted;
}

const std::filesystem::path& PrefsStore::file() const { return file_; }

// Stays true in a memory-only store once something is set, since only a committed write empties
// unsaved_.
bool PrefsStore::hasUnsavedChanges() const { return !unsaved_.empty(); }

void PrefsStore::limitFileSizeForTesting(int maxPages) {
    if (database_ != nullptr) database_->limitPages(maxPages);
}

}  // namespace engine
