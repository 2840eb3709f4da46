/*
 * Serves keyed integers and texts from a map and mirrors changes to an SQLite file where one can
 * be written. Opening probes the file, then ends with a live database, a fresh store built beside
 * a bad one, a read-only load, or memory alone. A setter changes the map, marks the key in
 * unsaved_ and tries to write the whole backlog. A null database_ is what turns saving off, so the
 * read-only and memory cases need no branch of their own in the setters. A key in unsaved_ must
 * also be in values_, because the writer looks its value up there.
 */
#include "engine/prefs/prefs_store.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <ostream>

#include "engine/core/data_folder.h"
#include "engine/prefs/prefs_database.h"
#include "engine/prefs/prefs_file_access.h"
#include "engine/prefs/prefs_files.h"
#include "engine/prefs/prefs_snapshot.h"

namespace engine {
namespace {

using OpenFailure = PrefsDatabase::OpenFailure;

}  // namespace

PrefsStore::PrefsStore(std::ostream& errors) : errors_(&errors) {}

PrefsStore::~PrefsStore() {
    // A last try for changes that an earlier failed save held back. If that failure was already
    // reported, reportSaveFailure stays silent here.
    if (database_ && !unsaved_.empty() && !writePending()) reportSaveFailure(database_->lastError());
}

std::unique_ptr<PrefsStore> PrefsStore::inMemory(std::ostream& errors) {
    // The constructor is private, so std::make_unique could not call it. With database_ left null,
    // setters change the map only.
    return std::unique_ptr<PrefsStore>(new PrefsStore(errors));
}

std::unique_ptr<PrefsStore> PrefsStore::open(const std::filesystem::path& file, std::ostream& errors,
                                             const PrefsOpenOptions& options) {
    std::unique_ptr<PrefsStore> store(new PrefsStore(errors));
    if (!ensureFolder(file.parent_path(), errors)) {
        store->runFromMemory("no folder for " + file.string());
        return store;
    }
    const PrefsFileAccess& files = options.files != nullptr ? *options.files : systemFileAccess();
    const StoreFileProbe probe = probeStoreFile(file, files);
    if (probe.state == StoreFileState::Unreachable) {
        store->runFromMemory("cannot open " + file.string() + " (" + probe.reason + "); it is left as it is");
        return store;
    }
    // Not an SQLite file, so there are no rows to salvage: false makes startFresh skip that scan.
    if (probe.state == StoreFileState::NotDatabase) {
        store->startFresh(file, probe.reason, options, false);
        return store;
    }
    std::optional<PrefsDatabase::OpenError> error;
    PrefsDatabase::Rows rows;
    auto database = PrefsDatabase::open(file, {PrefsDatabase::Access::ReadWrite, options.sqliteVfs}, rows, error);
    // The order of these tests matters. NotAStore comes first because bad content is replaced
    // whatever the probe said; then a missing file means creation failed; what remains is an
    // existing store that refuses writing and may still be readable.
    if (database != nullptr) {
        store->take(file, rows);
        store->database_ = std::move(database);
    } else if (error->failure == OpenFailure::NotAStore) {
        store->startFresh(file, error->reason, options, true);
    } else if (probe.state == StoreFileState::Missing) {
        store->runFromMemory("cannot create " + file.string() + " (" + error->reason + ")");
    } else {
        store->loadReadOnly(file, error->reason, options);
    }
    return store;
}

// Only reports. The store is already in its memory-only state because database_ is null at each
// call.
void PrefsStore::runFromMemory(std::string_view why) {
    *errors_ << "prefs: " << why << "; progress will not be saved this session\n";
}

// Order of work: salvage rows into memory, build a complete store under the ".new" name, swap it
// in, then open it under the final name. Each early return leaves database_ null, so the session
// goes on from the salvaged values.
void PrefsStore::startFresh(const std::filesystem::path& file, const std::string& reason,
                            const PrefsOpenOptions& options, bool isDatabase) {
    const PrefsFileAccess& files = options.files != nullptr ? *options.files : systemFileAccess();
    // What can still be read goes on in the fresh store (or in memory, if none can be made).
    PrefsDatabase::Rows salvaged = isDatabase ? PrefsDatabase::salvage(file, options.sqliteVfs) : PrefsDatabase::Rows{};
    reportOversized(file, salvaged.oversized);
    for (auto& [key, value] : salvaged.values) {
        // The key is copied into unsaved_ before the next line moves it away. Marking it is what
        // makes buildStore write it, since writePending looks at unsaved keys only.
        unsaved_.insert(key);
        values_.insert_or_assign(std::move(key), std::move(value));
    }
    const std::string kept = values_.empty() ? std::string()
                                             : " with the " + std::to_string(values_.size()) +
                                                   " saved values that could still be read";
    std::filesystem::path fresh = file;
    fresh += ".new";
    std::string whyNoFresh;
    if (!buildStore(fresh, options, whyNoFresh)) {
        removeStoreFiles(fresh, files);
        runFromMemory(file.string() + " is not a valid store (" + reason + ") and stays in place; no fresh store can be made beside it (" + whyNoFresh + ")");
        return;
    }
    // Done only once the new store is complete and closed. An empty result means the old file kept
    // its place.
    const auto aside = moveAside(file, fresh, files, *errors_);
    if (!aside) {
        removeStoreFiles(fresh, files);
        // The successful build emptied unsaved_, but the file it wrote has just been removed.
        // Every value is therefore marked again, so that hasUnsavedChanges tells the truth.
        unsaved_.clear();
        for (const auto& [key, value] : values_) unsaved_.insert(key);
        runFromMemory(file.string() + " is not a valid store (" + reason + ") and stays in place");
        return;
    }
    *errors_ << "prefs: " << file.string() << " is not a valid store (" << reason << "); moved it aside to "
             << aside->string() << " and started a fresh store" << kept << "\n";
    std::optional<PrefsDatabase::OpenError> error;
    PrefsDatabase::Rows rows;
    // buildStore closed its connection before the rename, so the store has to be opened anew under
    // its final name.
    auto database = PrefsDatabase::open(file, {PrefsDatabase::Access::ReadWrite, options.sqliteVfs}, rows, error);
    if (database == nullptr) {
        // Without a connection later changes cannot reach the file, so the values count as unsaved
        // again.
        for (const auto& [key, value] : values_) unsaved_.insert(key);
        runFromMemory("cannot open the fresh " + file.string() + " (" + error->reason + ")");
        return;
    }
    // Reads back the values just written, which overwrite their equals in the map, and sets file_.
    take(file, rows);
    database_ = std::move(database);
}

// Makes a store at `file` holding every value in memory, closed, so that it is one file without
// a -wal beside it and can be renamed into place.
bool PrefsStore::buildStore(const std::filesystem::path& file, const PrefsOpenOptions& options, std::string& why) {
    const PrefsFileAccess& files = options.files != nullptr ? *options.files : systemFileAccess();
    removeStoreFiles(file, files);  // an earlier attempt's, cut short
    std::optional<PrefsDatabase::OpenError> error;
    PrefsDatabase::Rows rows;
    // Opened into the member, not a local, because writePending works on database_. The member is
    // null again on both ways out, so the caller must open the finished file itself.
    database_ = PrefsDatabase::open(file, {PrefsDatabase::Access::ReadWrite, options.sqliteVfs}, rows, error);
    if (database_ == nullptr) {
        why = error->reason;
        return false;
    }
    const bool written = writePending();
    // The error text belongs to the connection, so it is fetched before the reset below.
    if (!written) why = database_->lastError();
    database_.reset();  // the last connection folds its -wal into the file and removes it
    std::filesystem::path log = file;
    log += "-wal";
    std::error_code looked;
    // A log that is still there may hold rows the main file lacks, and renaming the main file
    // alone would lose them. A status that cannot be told also counts as failure, since only
    // not_found passes.
    if (written && files.status(log, looked) != std::filesystem::file_type::not_found) {
        why = "its write-ahead log could not be folded into it";
        return false;
    }
    return written;
}

// First from a snapshot read beside SQLite, which creates no file; then, if that does not give a
// store, as SQLite normally reads, and last ignoring -wal/-shm files it cannot open.
void PrefsStore::loadReadOnly(const std::filesystem::path& file, const std::string& whyNotWritable,
                              const PrefsOpenOptions& options) {
    const PrefsFileAccess& files = options.files != nullptr ? *options.files : systemFileAccess();
    // Worked out once, up front, because both the snapshot message and the one at the end use it.
    const std::string notWritable = describeUnwritable(file, whyNotWritable, files);
    if (loadSnapshot(file, notWritable, options)) return;
    std::optional<PrefsDatabase::OpenError> error;
    PrefsDatabase::Rows rows;
    for (const auto access : {PrefsDatabase::Access::ReadOnly, PrefsDatabase::Access::Immutable}) {
        // Clears the first attempt's error, so that after the loop a set error means both attempts
        // failed.
        error.reset();
        // The connection is a temporary that closes at the end of this condition; only the rows
        // are kept. database_ stays null, which keeps later setters from writing.
        if (PrefsDatabase::open(file, {access, options.sqliteVfs}, rows, error) != nullptr) break;
        // Reading can reveal bad content that the failed read-write open did not, and then the
        // file is replaced like any other invalid store.
        if (error->failure == OpenFailure::NotAStore) {
            startFresh(file, error->reason, options, true);
            return;
        }
    }
    if (error) {
        runFromMemory("cannot read " + file.string() + " (" + error->reason + "); it is left as it is");
        return;
    }
    take(file, rows);
    readOnly_ = true;
    *errors_ << "prefs: " << notWritable << "; loaded its " << values_.size()
             << " saved values read-only; progress will not be saved this session\n";
}

// Returns false before touching the store's values or printing anything, so loadReadOnly can go on
// to its other ways of reading. On success it prints the session's one message itself, in pieces
// that end with the newline below.
bool PrefsStore::loadSnapshot(const std::filesystem::path& file, const std::string& notWritable,
                              const PrefsOpenOptions& options) {
    std::string why;
    std::optional<StoreSnapshot> snapshot = readStoreSnapshot(file, options.sqliteVfs, why);
    if (!snapshot) return false;
    std::optional<PrefsDatabase::OpenError> error;
    PrefsDatabase::Rows rows;
    // A snapshot that does not read as a store (a writer busy at that moment) is not taken as a verdict.
    if (!PrefsDatabase::readImage(snapshot->image, rows, error)) return false;
    take(file, rows);
    readOnly_ = true;
    *errors_ << "prefs: " << notWritable << "; loaded its " << values_.size() << " saved values read-only";
    // The main file was read but its log was not, so the values are usable yet may be out of date.
    // The message says so.
    if (!snapshot->logProblem.empty())
        *errors_ << " (" << file.string() << "-wal cannot be read: " << snapshot->logProblem
                 << "; the values saved since it was last folded into the file are missing)";
    *errors_ << "; progress will not be saved this session\n";
    return true;
}

// Names the file that cannot be written: the -shm or -wal beside the store, the store, or its
// folder; SQLite's own words when none can be told.
std::string PrefsStore::describeUnwritable(const std::filesystem::path& file, const std::string& why,
                                           const PrefsFileAccess& files) {
    // The companions come first because SQLite needs them to write even when the store file itself
    // is writable. One that does not exist is passed over, as its status is not regular.
    for (const char* suffix : {"-shm", "-wal"}) {
        std::filesystem::path companion = file;
        companion += suffix;
        std::error_code error;
        if (files.status(companion, error) == std::filesystem::file_type::regular && !files.writable(companion))
            return companion.string() + " cannot be written (so " + file.string() + " cannot be either)";
    }
    if (!files.writable(file)) return file.string() + " cannot be written";
    // A bare file name such as "prefs.db" has an empty parent path, which stands for the current
    // folder.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (!files.writable(folder)) return file.string() + " cannot be written (its folder " + folder.string() + " is read-only)";
    return file.string() + " cannot be written (" + why + ")";
}

// Moves the rows into the map, emptying the caller's copies; a row replaces a value already held
// under its key. It leaves unsaved_ alone, since these values came from the file.
void PrefsStore::take(const std::filesystem::path& file, PrefsDatabase::Rows& rows) {
    for (auto& [key, value] : rows.values) values_.insert_or_assign(std::move(key), std::move(value));
    file_ = file;
    reportOversized(file, rows.oversized);
}

// Names only the first entry, cut to 200 bytes, so a damaged file cannot flood the log. Three
// entries give "3 texts" and a trailing ", ...".
void PrefsStore::reportOversized(const std::filesystem::path& file, const std::vector<std::string>& oversized) {
    if (oversized.empty()) return;
    *errors_ << "prefs: " << file.string() << " holds " << oversized.size() << " text"
             << (oversized.size() == 1 ? "" : "s") << " longer than " << kMaxSavedTextBytes << " bytes (\""
             << oneLine(oversized.front().substr(0, 200)) << "\"" << (oversized.size() == 1 ? "" : ", ...")
             << "); left out, the other values are loaded\n";
}

int PrefsStore::getInt(std::string_view key) const {
    const auto found = values_.find(key);
    return found != values_.end() && found->second.kind == PrefKind::Int ? found->second.intValue : 0;
}

const std::string& PrefsStore::getText(std::string_view key) const {
    // Static because the function returns a reference, which must outlive the call. A reference to
    // a stored text stays valid too, but a later set of the same key changes what it shows.
    static const std::string empty;
    const auto found = values_.find(key);
    return found != values_.end() && found->second.kind == PrefKind::Text ? found->second.textValue : empty;
}

void PrefsStore::setInt(std::string_view key, int value) {
    PrefValue& slot = slotFor(key);
    slot.kind = PrefKind::Int;
    slot.intValue = value;
    // The unused half is reset whenever the kind changes, so entries() does not hand out a stale
    // text beside an integer.
    slot.textValue.clear();
    save(key);
}

void PrefsStore::setText(std::string_view key, std::string_view value) {
    // Checked before the slot is touched, so a refused text leaves the key's old value in place.
    // Exactly 65536 bytes is accepted, 65537 is not.
    if (value.size() > kMaxSavedTextBytes) {
        *errors_ << "prefs: the text for \"" << oneLine(std::string(key.substr(0, 200))) << "\" is " << value.size()
                 << " bytes, longer than the " << kMaxSavedTextBytes << " a saved text may hold; it is not kept\n";
        return;
    }
    PrefValue& slot = slotFor(key);
    slot.kind = PrefKind::Text;
    slot.intValue = 0;
    slot.textValue.assign(value);
    save(key);
}

// Looks up by view first, so a std::string is built only for a new key. The new slot is a default
// integer 0 until the setter fills it in.
PrefValue& PrefsStore::slotFor(std::string_view key) {
    const auto found = values_.find(key);
    if (found != values_.end()) return found->second;
    return values_.emplace(std::string(key), PrefValue{}).first->second;
}

void PrefsStore::save(std::string_view key) {
    // Marked before the database check, so a store without a file also reports unsaved changes.
    // The lookup avoids building a string for a key already waiting.
    if (unsaved_.find(key) == unsaved_.end()) unsaved_.emplace(key);
    if (database_ == nullptr) return;
    // Writes the whole backlog, not just this key: if two earlier writes failed, this one carries
    // three keys or none.
    if (!writePending()) {
        reportSaveFailure(database_->lastError());
        return;
    }
    if (failureReported_) {
        *errors_ << "prefs: saving to " << file_.string() << " works again; held-back changes are saved\n";
        // Rearms the report, so a later outage gets its own message.
        failureReported_ = false;
    }
}

// Writes every unsaved key in one transaction; all or nothing.
bool PrefsStore::writePending() {
    assert(database_ != nullptr);
    bool written = database_->begin();
    // Stops at the first failed put; a failed begin skips the loop altogether.
    for (auto key = unsaved_.begin(); written && key != unsaved_.end(); ++key) {
        const auto value = values_.find(*key);
        assert(value != values_.end());
        written = database_->put(*key, value->second);
    }
    written = written && database_->commit();
    if (!written) {
        // Reached after a failed begin, put or commit alike. unsaved_ is untouched, so the next
        // attempt covers the same keys again.
        database_->rollback();
        return false;
    }
    unsaved_.clear();
    return true;
}

// One message per outage, however many writes fail during it; save() clears the flag after a
// success.
void PrefsStore::reportSaveFailure(const std::string& reason) {
    if (failureReported_) return;
    *errors_ << "prefs: could not save to " << file_.string() << " (" << reason
             << "); keeping changes in memory and retrying with the next one\n";
    failureReported_ = true;
}

std::vector<std::pair<std::string, PrefValue>> PrefsStore::entries() const {
    std::vector<std::pair<std::string, PrefValue>> sorted(values_.begin(), values_.end());
    // The map has no order of its own. Its keys are unique, so comparing keys alone gives the same
    // result each time.
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return sorted;
}

const std::filesystem::path& PrefsStore::file() const { return file_; }

bool PrefsStore::hasUnsavedChanges() const { return !unsaved_.empty(); }

void PrefsStore::limitFileSizeForTesting(int maxPages) {
    // Does nothing for a read-only or memory store, which has no connection to limit.
    if (database_ != nullptr) database_->limitPages(maxPages);
}

}  // namespace engine
