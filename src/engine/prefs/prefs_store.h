#pragma once
// The saved-values store: integers and texts by key, kept in one SQLite table.
// Reads are served from memory; each write is a durable transaction when it returns.
// Used from one thread (the game's main thread).

#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/prefs/prefs_database.h"
#include "engine/prefs/prefs_value.h"

namespace engine {

class PrefsFileAccess;

// Where the store reaches the disk; tests pass their own to inject failures.
struct PrefsOpenOptions {
    const PrefsFileAccess* files = nullptr;  // the real file system when null
    const char* sqliteVfs = nullptr;         // SQLite's default when null
};

class PrefsStore {
public:
    // Opens (or creates) the store file, creating its folder when missing. Never loses what it
    // could read:
    // - content that SQLite calls not a database or damaged, or tables that are not ours (or
    //   something that is not a file, or a link to one, in its place), is set aside
    //   ("<file>.broken-<n>", with its -wal/-shm/-journal companions) with a message on `errors`,
    //   and a fresh store is used, holding every row of the old one that still reads well (found
    //   by a scan and then by rowid; malformed rows and texts over 64 KiB left out). The fresh
    //   store is built complete under "<file>.new" and renamed into place, so a kill at any moment
    //   leaves either the old file or the whole new one;
    // - a store that can be read but not written (permissions, a read-only or full disk, an
    //   unopenable -wal/-shm) is loaded read-only: the game plays on from memory, and one message
    //   names the file that cannot be written and says that progress will not be saved. The
    //   file and its -wal are read as they are, without SQLite's shared memory, so such a session
    //   creates no -shm or -wal; a -wal that cannot be read is named, its values missing;
    // - a file that cannot be read at all, or a fresh file that cannot be made, leaves the store
    //   running from memory only, with one message. Nothing is moved in these cases.
    // `errors` receives later messages too, so it must outlive the store.
    static std::unique_ptr<PrefsStore> open(const std::filesystem::path& file, std::ostream& errors,
                                            const PrefsOpenOptions& options = {});
    // A store that never touches a disk (the fallback when no store is installed).
    static std::unique_ptr<PrefsStore> inMemory(std::ostream& errors);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // 0 when the key is missing or holds a text.
    int getInt(std::string_view key) const;
    // The empty text when the key is missing or holds an integer.
    const std::string& getText(std::string_view key) const;
    // A write replaces whatever the key held, of either kind. It is visible to reads at once and
    // on disk when it returns; if saving fails the value is kept in memory and saved with the next
    // write that succeeds.
    void setInt(std::string_view key, int value);
    void setText(std::string_view key, std::string_view value);

    // Every key in key order, for the runner's dump and for tests.
    std::vector<std::pair<std::string, PrefValue>> entries() const;
    // The file the values came from; empty when none could be read or made.
    const std::filesystem::path& file() const;
    // True when the values came from a file that this session cannot write (file() names it).
    bool readOnly() const { return readOnly_; }
    // True while the file on disk is behind the values in memory (a write failed, or no file).
    bool hasUnsavedChanges() const;

    // Test hook: caps the database at `maxPages` pages (never below its current size), so writes
    // that need a new page fail as on a full disk. 0 lifts the cap.
    void limitFileSizeForTesting(int maxPages);

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    using ValueMap = std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

    explicit PrefsStore(std::ostream& errors);
    void runFromMemory(std::string_view why);
    // `isDatabase`: an SQLite file, whose readable values are carried over to the fresh store.
    void startFresh(const std::filesystem::path& file, const std::string& reason, const PrefsOpenOptions& options,
                    bool isDatabase);
    bool buildStore(const std::filesystem::path& file, const PrefsOpenOptions& options, std::string& why);
    void loadReadOnly(const std::filesystem::path& file, const std::string& whyNotWritable,
                      const PrefsOpenOptions& options);
    bool loadSnapshot(const std::filesystem::path& file, const std::string& notWritable,
                      const PrefsOpenOptions& options);
    static std::string describeUnwritable(const std::filesystem::path& file, const std::string& why,
                                          const PrefsFileAccess& files);
    void take(const std::filesystem::path& file, PrefsDatabase::Rows& rows);
    void reportOversized(const std::filesystem::path& file, const std::vector<std::string>& oversized);
    PrefValue& slotFor(std::string_view key);
    void save(std::string_view key);
    bool writePending();
    void reportSaveFailure(const std::string& reason);

    std::ostream* errors_;
    std::unique_ptr<PrefsDatabase> database_;
    std::filesystem::path file_;
    ValueMap values_;
    KeySet unsaved_;
    bool failureReported_ = false;
    bool readOnly_ = false;
};

// The store that PlayerPrefs reads and writes. Not owned; nullptr uninstalls (PlayerPrefs then
// uses an in-memory store).
void installPrefs(PrefsStore* store);
PrefsStore* installedPrefs();

}  // namespace engine
