#include "engine/prefs/prefs_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "engine/prefs/prefs_files.h"

namespace engine {
namespace {

using OpenFailure = PrefsDatabase::OpenFailure;

constexpr int kIntKind = 0;
constexpr int kTextKind = 1;
// A write waits this long for another copy of the game to finish its own.
constexpr int kWriteBusyTimeoutMs = 500;
// Opening waits longer: a second copy started at the same moment may be creating the store.
constexpr int kOpenBusyTimeoutMs = 5000;
constexpr int kBusyRetryMs = 5;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, int_value INTEGER, text_value TEXT)";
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
constexpr ColumnLayout kLayout[] = {
    {"key", "TEXT", false, true},
    {"kind", "INTEGER", true, false},
    {"int_value", "INTEGER", false, false},
    {"text_value", "TEXT", false, false},
};

// Only SQLite's own verdict on the content makes a file "not a store"; every other failure is
// about reaching the file (permissions, a read-only or full disk, locks, I/O) and says nothing
// about the progress it holds.
OpenFailure classify(int resultCode) {
    switch (resultCode & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: return OpenFailure::NotAStore;
        default: return OpenFailure::Unavailable;
    }
}

// A "file:" address of the path, with the characters that addresses give a meaning escaped.
std::string fileUri(const std::filesystem::path& file, std::string_view query) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr char kHex[] = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(c);
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?" + std::string(query);
}

// SQLite's message, or plainer words where the system's error says more: a full disk shows as a
// "disk I/O error" when it strikes while the -shm file grows, and a file-size limit always does.
std::string failureText(sqlite3* db, int result) {
    const int systemError = db != nullptr ? sqlite3_system_errno(db) : 0;
    if ((result & 0xff) == SQLITE_FULL || ((result & 0xff) == SQLITE_IOERR && systemError == ENOSPC))
        return "the disk is full";
    if ((result & 0xff) == SQLITE_IOERR && systemError == EFBIG)
        return "the file-size limit set for the game (ulimit -f) is reached";
    return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(result);
}

bool isBusy(const PrefsDatabase::OpenError& error) { return error.code == SQLITE_BUSY || error.code == SQLITE_LOCKED; }

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int bytes = sqlite3_column_bytes(statement, column);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

// The text is not read when it is too long to keep; the last column says so.
#define MUDHAUL_SELECT_ROW_COLUMNS                                                        \
    "SELECT key, kind, int_value, "                                                       \
    "CASE WHEN length(text_value) <= 65536 THEN text_value END, length(text_value) > 65536 " \
    "FROM prefs"
constexpr const char* kSelectRows = MUDHAUL_SELECT_ROW_COLUMNS;
constexpr const char* kSelectRowById = MUDHAUL_SELECT_ROW_COLUMNS " WHERE rowid = ?1";
#undef MUDHAUL_SELECT_ROW_COLUMNS
static_assert(kMaxSavedTextBytes == 65536, "the row queries bound texts at 65536 characters");

// A rescue stops looking rows up by rowid after this many in a row are missing beyond the highest found.
constexpr sqlite3_int64 kRowidGapGivenUp = 4096;
constexpr sqlite3_int64 kMostRowidLookups = 1'000'000;

bool isOversized(sqlite3_stmt* row) {
    return sqlite3_column_int(row, 4) != 0 ||
           static_cast<std::size_t>(sqlite3_column_bytes(row, 3)) > kMaxSavedTextBytes;
}

// The value of a row of kSelectRows, or nothing when the row is not one the store writes.
std::optional<PrefValue> valueOf(sqlite3_stmt* row) {
    PrefValue value;
    const sqlite3_int64 kind = sqlite3_column_int64(row, 1);
    const sqlite3_int64 number = sqlite3_column_int64(row, 2);
    const bool validInt = kind == kIntKind && sqlite3_column_type(row, 2) == SQLITE_INTEGER &&
                          number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    const bool validText = kind == kTextKind && sqlite3_column_type(row, 3) == SQLITE_TEXT;
    if (validInt) {
        value.intValue = static_cast<int>(number);
    } else if (validText) {
        value.kind = PrefKind::Text;
        value.textValue = columnText(row, 3);
    } else {
        return std::nullopt;
    }
    return value;
}

// The first problem SQLite's check reports, without its "*** in database main ***" heading.
std::string firstProblem(const std::string& verdict) {
    std::string_view rest(verdict);
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, end);
        if (!line.empty() && !line.starts_with("***")) return std::string(line);
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return verdict;
}

}  // namespace

std::unique_ptr<PrefsDatabase> PrefsDatabase::open(const std::filesystem::path& file, const Options& options,
                                                   Rows& rows, std::optional<OpenError>& error) {
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase);
    bool hasTable = false;
    // Nothing is written to the file until it has been found to be a store.
    bool opened = database->connect(file, options, error) && database->check(hasTable, error) &&
                  (!hasTable || database->load(rows, error));
    if (opened && options.access == Access::ReadWrite) {
        // A table made just now may already hold what a second copy of the game wrote.
        opened = database->configure(error) && database->createTable(error) &&
                 (hasTable || database->load(rows, error)) && database->prepare(error);
        sqlite3_busy_timeout(database->db_, kWriteBusyTimeoutMs);
    }
    if (!opened) {
        rows.clear();
        return nullptr;
    }
    return database;
}

PrefsDatabase::~PrefsDatabase() {
    for (sqlite3_stmt* statement : {upsert_, begin_, commit_, rollback_}) sqlite3_finalize(statement);
    sqlite3_close(db_);  // the last connection checkpoints the WAL into the file
}

void PrefsDatabase::rollback() {
    if (sqlite3_get_autocommit(db_) == 0)  // SQLite may have rolled back already
        run(rollback_);
}

bool PrefsDatabase::put(const std::string& key, const PrefValue& value) {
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

void PrefsDatabase::limitPages(int maxPages) {
    const long long limit = maxPages > 0 ? maxPages : unlimitedPages_;
    // A pragma takes no bound parameters; the value is a number we format ourselves.
    const std::string sql = "PRAGMA max_page_count = " + std::to_string(limit);
    sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

bool PrefsDatabase::run(sqlite3_stmt* statement) {
    const int result = sqlite3_step(statement);
    const bool done = result == SQLITE_DONE || result == SQLITE_ROW;
    if (!done) lastError_ = failureText(db_, result);
    sqlite3_reset(statement);
    return done;
}

bool PrefsDatabase::fail(std::optional<OpenError>& error, int result) {
    error = OpenError{classify(result), failureText(db_, result), result & 0xff};
    return false;
}

template <typename Row>
bool PrefsDatabase::query(const char* sql, std::optional<OpenError>& error, Row&& row) {
    sqlite3_stmt* statement = nullptr;
    int result = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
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

bool PrefsDatabase::connect(const std::filesystem::path& file, const Options& options,
                            std::optional<OpenError>& error) {
    int flags = SQLITE_OPEN_NOMUTEX;
    std::string name = file.string();
    switch (options.access) {
        case Access::ReadWrite: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
        case Access::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
        case Access::Immutable:
            flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
            name = fileUri(file, "immutable=1");
            break;
    }
    const int opened = sqlite3_open_v2(name.c_str(), &db_, flags, options.vfs);
    if (opened != SQLITE_OK) {
        error = OpenError{classify(opened), failureText(db_, opened)};
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);
    // SQLite falls back to reading a file it may not write; the caller decides what that means.
    if (options.access == Access::ReadWrite && sqlite3_db_readonly(db_, "main") == 1) {
        error = OpenError{OpenFailure::Unavailable, "the file cannot be written"};
        return false;
    }
    return true;
}

bool PrefsDatabase::check(bool& hasTable, std::optional<OpenError>& error) {
    std::string verdict;
    const bool ran = query("PRAGMA quick_check", error, [&](sqlite3_stmt* row) {
        if (verdict.empty()) verdict = columnText(row, 0);
        return true;
    });
    if (!ran) return false;
    if (verdict != "ok") {
        error = OpenError{OpenFailure::NotAStore, "damaged: " + firstProblem(verdict)};
        return false;
    }
    return listTables(hasTable, error) && (!hasTable || checkLayout(error));
}

bool PrefsDatabase::listTables(bool& hasTable, std::optional<OpenError>& error) {
    bool hasOtherTables = false;
    const bool listed = query("SELECT name FROM sqlite_master WHERE type = 'table'", error, [&](sqlite3_stmt* row) {
        (columnText(row, 0) == "prefs" ? hasTable : hasOtherTables) = true;
        return true;
    });
    if (!listed) return false;
    if (!hasTable && hasOtherTables) {
        error = OpenError{OpenFailure::NotAStore, "holds other tables but no prefs table"};
        return false;
    }
    return true;
}

// Inside one write transaction, so that two copies of the game creating the store at the same
// moment both end up with the one table.
bool PrefsDatabase::createTable(std::optional<OpenError>& error) {
    int result = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) return fail(error, result);
    result = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    bool created = result == SQLITE_OK || fail(error, result);
    created = created && checkLayout(error);
    if (created) {
        result = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        created = result == SQLITE_OK || fail(error, result);
    }
    if (!created && sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return created;
}

bool PrefsDatabase::checkLayout(std::optional<OpenError>& error) {
    std::size_t column = 0;
    bool matches = true;
    const bool ran = query("PRAGMA table_info(prefs)", error, [&](sqlite3_stmt* row) {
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

bool PrefsDatabase::configure(std::optional<OpenError>& error) {
    std::string mode;
    const auto readMode = [&](sqlite3_stmt* row) {
        mode = columnText(row, 0);
        return true;
    };
    // Switching a fresh file to a write-ahead log takes the file for itself and does not wait
    // on a busy file as other statements do: a second copy starting at the same moment retries.
    bool ran = query("PRAGMA journal_mode = WAL", error, readMode);
    for (int waited = 0; !ran && isBusy(*error) && waited < kOpenBusyTimeoutMs; waited += kBusyRetryMs) {
        sqlite3_sleep(kBusyRetryMs);
        error.reset();
        ran = query("PRAGMA journal_mode = WAL", error, readMode);
    }
    if (!ran) return false;
    if (mode != "wal") {
        error = OpenError{OpenFailure::Unavailable, "cannot use a write-ahead log (journal mode " + mode + ")"};
        return false;
    }
    const int synced = sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (synced != SQLITE_OK) return fail(error, synced);
    return query("PRAGMA max_page_count", error, [&](sqlite3_stmt* row) {
        unlimitedPages_ = sqlite3_column_int64(row, 0);
        return true;
    });
}

bool PrefsDatabase::prepare(std::optional<OpenError>& error) {
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {kUpsert, &upsert_}, {"BEGIN IMMEDIATE", &begin_}, {"COMMIT", &commit_}, {"ROLLBACK", &rollback_}};
    for (const auto& [sql, statement] : statements) {
        const int result = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (result != SQLITE_OK) return fail(error, result);
    }
    return true;
}

bool PrefsDatabase::load(Rows& rows, std::optional<OpenError>& error) {
    return query(kSelectRows, error, [&](sqlite3_stmt* row) {
        if (isOversized(row)) {
            rows.oversized.push_back(columnText(row, 0));
            return true;
        }
        std::optional<PrefValue> value = valueOf(row);
        if (!value) {
            error =
                OpenError{OpenFailure::NotAStore, "the value of \"" + oneLine(columnText(row, 0)) + "\" is malformed"};
            return false;
        }
        rows.values.emplace_back(columnText(row, 0), std::move(*value));
        return true;
    });
}

bool PrefsDatabase::readImage(std::string& image, Rows& rows, std::optional<OpenError>& error) {
    PrefsDatabase database;
    if (sqlite3_open_v2(":memory:", &database.db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        error = OpenError{OpenFailure::Unavailable, "out of memory"};
        return false;
    }
    sqlite3_extended_result_codes(database.db_, 1);
    const auto size = static_cast<sqlite3_int64>(image.size());
    const int loaded = sqlite3_deserialize(database.db_, "main", reinterpret_cast<unsigned char*>(image.data()), size,
                                           size, SQLITE_DESERIALIZE_READONLY);
    if (loaded != SQLITE_OK) return database.fail(error, loaded);
    bool hasTable = false;
    const bool read = database.check(hasTable, error) && (!hasTable || database.load(rows, error));
    if (!read) rows.clear();
    return read;
}

PrefsDatabase::Rows PrefsDatabase::salvage(const std::filesystem::path& file, const char* vfs) {
    Rows rows;
    PrefsDatabase database;
    std::optional<OpenError> error;
    if (!database.connect(file, {Access::ReadOnly, vfs}, error)) return rows;
    std::unordered_map<std::string, PrefValue> found;
    std::unordered_set<std::string> oversized;
    const auto keep = [&](sqlite3_stmt* row) {
        std::string key = columnText(row, 0);
        if (isOversized(row)) {
            oversized.insert(std::move(key));
        } else if (std::optional<PrefValue> value = valueOf(row)) {
            found.try_emplace(std::move(key), std::move(*value));
        }
    };
    // Row by row until the damage stops the scan,
    sqlite3_int64 highest = 0;
    database.query("SELECT rowid FROM prefs", error, [&](sqlite3_stmt* row) {
        highest = std::max(highest, sqlite3_column_int64(row, 0));
        return true;
    });
    database.query(kSelectRows, error, [&](sqlite3_stmt* row) {
        keep(row);
        return true;
    });
    // then by rowid, past the damage (rowids count up from 1 as keys are added).
    sqlite3_stmt* byId = nullptr;
    if (sqlite3_prepare_v2(database.db_, kSelectRowById, -1, &byId, nullptr) == SQLITE_OK) {
        sqlite3_int64 lastFound = highest;
        for (sqlite3_int64 rowid = 1; rowid <= lastFound + kRowidGapGivenUp && rowid <= kMostRowidLookups; ++rowid) {
            sqlite3_bind_int64(byId, 1, rowid);
            if (sqlite3_step(byId) == SQLITE_ROW) {
                keep(byId);
                lastFound = std::max(lastFound, rowid);
            }
            sqlite3_reset(byId);
        }
    }
    sqlite3_finalize(byId);
    for (auto& [key, value] : found) rows.values.emplace_back(key, std::move(value));
    rows.oversized.assign(oversized.begin(), oversized.end());
    return rows;
}

}  // namespace engine
