// A store that exists but cannot be written, or cannot be reached at all, keeps every value it
// holds: it is never called broken and never moved aside.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/prefs/prefs_file_access.h"
#include "engine/prefs/prefs_files.h"
#include "engine/prefs/prefs_store.h"
#include "support/faulty_sqlite_vfs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_faults::ScopedSqliteFaults;
using testing_faults::SqliteFaults;

// A file that cannot be opened gives an empty string, the same as an empty file, so a test that
// must tell the two apart checks fs::exists as well.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The files in the folder other than SQLite's own -wal/-shm companions (which reading a store may
// create), each with its size and a hash of its bytes: what must not change while the store cannot
// be written. A file moved aside shows up here under its new name.
std::map<std::string, std::string> folderContents(const fs::path& folder) {
    // A map keyed by name, because directory_iterator promises no order: two snapshots of an
    // unchanged folder compare equal however the entries come. Only the top level is listed.
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name == "prefs.db-wal" || name == "prefs.db-shm") continue;
        const std::string bytes = readBytes(entry.path());
        contents[name] =
            std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(bytes));
    }
    return contents;
}

// Gives each test its own folder with a healthy store of three values, written before any fault is
// set. The tests then reopen that store through openThrough, which sends SQLite's file calls
// through the faulty VFS and the store's messages into errors_.
class PrefsUnreachableTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        // Names of parameterised tests contain slashes, as in "Cases/PrefsUnwritableStore", which
        // would turn one folder name into nested folders.
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id and the test's name keep tests that run at the same time in separate
        // processes out of each other's folders.
        folder_ = fs::temp_directory_path() / ("mudhaul-unreachable-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(folder_);
        file_ = folder_ / "prefs.db";
        std::ostringstream quiet;
        // The store is a local, so it is closed when SetUp returns and no connection from here is
        // still open when a test opens the file.
        auto store = PrefsStore::open(file_, quiet);
        store->setInt("levels", 7);
        store->setInt("level3", 1);
        store->setText("Control", "Tilt");
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Tests that inject faults set them before calling this, so that opening already meets them.
    // The access object is not owned here: callers declare it before the store, so it outlives the
    // store.
    std::unique_ptr<PrefsStore> openThrough(const PrefsFileAccess* files = nullptr) {
        PrefsOpenOptions options;
        options.files = files;
        options.sqliteVfs = testing_faults::faultySqliteVfs();
        return PrefsStore::open(file_, errors_, options);
    }

    // Splits everything reported so far into lines. The tests take one line as one message, so a
    // size of 1 means the trouble was told once over the whole session, not once per failed write.
    std::vector<std::string> messages() const {
        std::vector<std::string> lines;
        std::istringstream text(errors_.str());
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }

    // Replaces the store with a copy taken while a session is still writing: its values are in
    // the -wal, not yet folded into the file, and there is no -shm (as after a kill, or a copy).
    void leaveValuesInTheLog() {
        const fs::path live = folder_ / "live" / "prefs.db";
        std::ostringstream quiet;
        // The writer must stay open until the copies are made: SQLite normally folds the -wal into
        // the file and deletes it when the last connection closes, which would leave no log to
        // copy.
        auto writer = PrefsStore::open(live, quiet);
        writer->setInt("levels", 7);
        writer->setInt("level3", 1);
        writer->setText("Control", "Tilt");
        // The tests use this key to tell whether the log was read: 1 when it was, 0 when it was
        // not. It must stay the last write, because the torn-log test cuts the end of the log and
        // expects to lose exactly this value.
        writer->setInt("level4", 1);  // only ever in the log
        // The empty suffix copies the database file itself. SetUp has already made a prefs.db
        // there, and copy_file would throw on it without overwrite_existing.
        for (const char* suffix : {"", "-wal"})
            fs::copy_file(live.string() + suffix, file_.string() + suffix, fs::copy_options::overwrite_existing);
        fs::remove(file_.string() + "-shm");
    }

    // Checks the three values that SetUp and leaveValuesInTheLog both write. level4 is left to the
    // callers, since they expect different results for it.
    void expectSavedValues(const PrefsStore& store) {
        EXPECT_EQ(store.getInt("levels"), 7);
        EXPECT_EQ(store.getInt("level3"), 1);
        EXPECT_EQ(store.getText("Control"), "Tilt");
    }

    fs::path folder_;
    fs::path file_;
    std::ostringstream errors_;
};

// ---- Readable but not writable: loaded read-only --------------------------------------------

struct UnwritableCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // only letters, digits and underscores.
    const char* name;
    SqliteFaults faults;
};

// WithParamInterface rather than TestWithParam, because the fixture already derives from
// ::testing::Test and a second copy of that base would be ambiguous.
class PrefsUnwritableStore : public PrefsUnreachableTest, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(PrefsUnwritableStore, LoadsEveryValuePlaysFromMemoryAndSaysSoOnce) {
    const auto before = folderContents(folder_);
    {
        // Declared before the store and so destroyed after it: the store also closes under the
        // faults, and the checks after the block see what closing left behind.
        ScopedSqliteFaults faults(GetParam().faults);
        auto store = openThrough();
        // ASSERT rather than EXPECT, since the next lines dereference the pointer.
        ASSERT_NE(store, nullptr);
        expectSavedValues(*store);
        EXPECT_TRUE(store->readOnly());
        EXPECT_EQ(store->file(), file_);

        store->setInt("levels", 8);
        store->setText("Control", "Steering");
        EXPECT_EQ(store->getInt("levels"), 8);
        EXPECT_EQ(store->getText("Control"), "Steering");
        EXPECT_TRUE(store->hasUnsavedChanges());
    }
    const auto lines = messages();
    // Covers the open, both writes and the close: neither changed value may add a second line.
    ASSERT_EQ(lines.size(), 1u) << errors_.str();
    EXPECT_NE(lines[0].find("progress will not be saved"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(file_.string()), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("not a valid store"), std::string::npos) << lines[0];
    EXPECT_EQ(folderContents(folder_), before) << "nothing is moved aside or written";

    // Opened again without the faulty VFS, the file must still give 7 and "Tilt", which shows that
    // the 8 and "Steering" set above lived only in memory.
    std::ostringstream quiet;
    expectSavedValues(*PrefsStore::open(file_, quiet));
}

// Faults not named in a case keep their defaults, so each case is one kind of trouble, except the
// last, which joins two.
INSTANTIATE_TEST_SUITE_P(Cases, PrefsUnwritableStore,
                         ::testing::Values(UnwritableCase{"FileOfAnotherUser", {.mainReadOnly = true}},
                                           UnwritableCase{"ReadOnlyFolderOrMount", {.readOnlyFolder = true}},
                                           UnwritableCase{"SharedMemoryFileUnopenable", {.shmUnavailable = true}},
                                           UnwritableCase{"LogFileUnopenable", {.walUnopenable = true}},
                                           UnwritableCase{"ReadOnlyFileAndSharedMemoryFileUnopenable",
                                                          {.mainReadOnly = true, .shmUnavailable = true}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PrefsUnreachableTest, AFullDiskAtStartKeepsTheValuesAndTheGameRunning) {
    ScopedSqliteFaults faults({.diskFull = true});
    auto store = openThrough();
    expectSavedValues(*store);
    // Both writes fail on the full disk, yet a single message is expected below. The values stay
    // readable and are held back for a later attempt.
    store->setInt("levels", 9);
    store->setInt("level4", 1);
    EXPECT_EQ(store->getInt("levels"), 9);
    EXPECT_TRUE(store->hasUnsavedChanges());
    const auto lines = messages();
    ASSERT_EQ(lines.size(), 1u) << errors_.str();
    EXPECT_NE(lines[0].find("could not save"), std::string::npos) << lines[0];

    // Lifts the faults while the same store stays open, so the next write is the first that can
    // succeed. That write of level5 must also carry the earlier levels and level4 to the file.
    testing_faults::setSqliteFaults({});
    store->setInt("level5", 1);
    EXPECT_FALSE(store->hasUnsavedChanges()) << "space again: the held-back values are saved";
    // Closes the store first, so the values checked next come from the file and not from this
    // session's memory.
    store.reset();
    std::ostringstream quiet;
    auto reopened = PrefsStore::open(file_, quiet);
    EXPECT_EQ(reopened->getInt("levels"), 9);
    EXPECT_EQ(reopened->getInt("level4"), 1);
    EXPECT_EQ(reopened->getText("Control"), "Tilt");
}

TEST_F(PrefsUnreachableTest, AFullDiskAtAFreshStartSaysTheDiskIsFull) {
    // SQLite reports a -shm file that cannot grow as a plain "disk I/O error".
    ScopedSqliteFaults faults({.shmNoSpace = true});
    // Built by hand because openThrough opens the store SetUp made, while this test needs a file
    // that does not exist yet.
    PrefsOpenOptions options;
    options.sqliteVfs = testing_faults::faultySqliteVfs();
    auto store = PrefsStore::open(folder_ / "fresh.db", errors_, options);
    store->setInt("levels", 1);
    EXPECT_EQ(store->getInt("levels"), 1);
    const auto lines = messages();
    ASSERT_EQ(lines.size(), 1u) << errors_.str();
    EXPECT_NE(lines[0].find("the disk is full"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("I/O error"), std::string::npos) << lines[0];
}

// ---- Read-only sessions: no files left behind, the -wal read, the file at fault named -------

TEST_F(PrefsUnreachableTest, AReadOnlySessionLeavesNoFileThatALaterWriterCannotUse) {
    leaveValuesInTheLog();
    fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The log's bytes before the session. Comparing them afterwards shows that reading the values
    // neither folded the log into the file nor cut it short.
    const std::string log = readBytes(file_.string() + "-wal");
    {
        ScopedSqliteFaults faults({.mainReadOnly = true});  // what 0444 means for a player (tests run as root)
        auto store = openThrough();
        EXPECT_TRUE(store->readOnly());
        expectSavedValues(*store);
        EXPECT_EQ(store->getInt("level4"), 1) << "the values in the -wal are read";
    }
    EXPECT_FALSE(fs::exists(file_.string() + "-shm")) << "a -shm made now would carry the file's 0444";
    EXPECT_EQ(readBytes(file_.string() + "-wal"), log);
    ASSERT_EQ(messages().size(), 1u) << errors_.str();

    // The player makes the file writable again: the next session saves.
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    // Shared by both opens below, so the final check for an empty string covers the saving session
    // and the one that reads it back.
    std::ostringstream quiet;
    {
        auto store = PrefsStore::open(file_, quiet);
        EXPECT_FALSE(store->readOnly()) << quiet.str();
        store->setInt("level5", 1);
    }
    EXPECT_EQ(PrefsStore::open(file_, quiet)->getInt("level5"), 1);
    EXPECT_EQ(quiet.str(), "");
}

// The -shm left by another user's session: this user may not write it.
class SharedMemoryFileOfAnotherUser : public PrefsFileAccess {
public:
    bool writable(const fs::path& path) const override {
        // Only the -shm is refused: prefs.db and prefs.db-wal still get the real answer, so the
        // -shm is the one file the message can blame.
        return !path.string().ends_with("-shm") && PrefsFileAccess::writable(path);
    }
};

TEST_F(PrefsUnreachableTest, AnUnusableShmStillShowsTheValuesInTheWalAndIsNamed) {
    leaveValuesInTheLog();
    // leaveValuesInTheLog removed the -shm, so one is put back here. The temporary stream closes
    // at the end of this statement, so the bytes are written before the store opens.
    std::ofstream(file_.string() + "-shm", std::ios::binary) << std::string(32768, '\0');
    const SharedMemoryFileOfAnotherUser files;
    {
        ScopedSqliteFaults faults({.shmUnavailable = true});
        auto store = openThrough(&files);
        EXPECT_TRUE(store->readOnly());
        expectSavedValues(*store);
        EXPECT_EQ(store->getInt("level4"), 1);
    }
    const auto lines = messages();
    ASSERT_EQ(lines.size(), 1u) << errors_.str();
    EXPECT_NE(lines[0].find(file_.string() + "-shm cannot be written"), std::string::npos) << lines[0];
    // Four is levels, level3 and Control plus level4, so the count itself shows that the log was
    // read.
    EXPECT_NE(lines[0].find("loaded its 4 saved values read-only"), std::string::npos) << lines[0];
}

TEST_F(PrefsUnreachableTest, AnUnreadableWalIsNamedAndItsValuesAreSaidToBeMissing) {
    leaveValuesInTheLog();
    {
        ScopedSqliteFaults faults({.mainReadOnly = true, .walUnopenable = true});
        auto store = openThrough();
        EXPECT_TRUE(store->readOnly());
        // A missing key reads as 0. The other saved values are not checked, because they too may
        // be only in the log that cannot be opened.
        EXPECT_EQ(store->getInt("level4"), 0);
    }
    const auto lines = messages();
    ASSERT_EQ(lines.size(), 1u) << errors_.str();
    EXPECT_NE(lines[0].find(file_.string() + "-wal cannot be read"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("are missing"), std::string::npos) << lines[0];
    EXPECT_TRUE(fs::exists(file_.string() + "-wal")) << "the log is left as it is";
}

TEST_F(PrefsUnreachableTest, AWalTornInItsLastFrameGivesTheValuesOfTheCommitsBefore) {
    leaveValuesInTheLog();
    const fs::path log = file_.string() + "-wal";
    // Each frame of the log holds a whole database page, at least 512 bytes, so cutting 100 bytes
    // spoils only the last frame. That frame ends the commit of level4, and SQLite ignores a
    // commit whose last frame is incomplete.
    fs::resize_file(log, fs::file_size(log) - 100);  // a write cut short by a kill
    ScopedSqliteFaults faults({.mainReadOnly = true});
    auto store = openThrough();
    EXPECT_TRUE(store->readOnly());
    expectSavedValues(*store);
    EXPECT_EQ(store->getInt("level4"), 0) << "the torn commit is not taken";
}

// ---- Not readable at all: memory only, the file left alone ----------------------------------

// File-system calls that fail with a permission error for every path under `folder`.
class DeniedFolder : public PrefsFileAccess {
public:
    // With true only readStart fails, as for a file that is visible but unreadable. With false
    // status fails too, as for a folder that cannot be searched.
    explicit DeniedFolder(bool denyReadsOnly) : denyReadsOnly_(denyReadsOnly) {}
    fs::file_type status(const fs::path& path, std::error_code& error) const override {
        if (!denyReadsOnly_) {
            // The error is what marks this as a failed look. A plain not_found would instead say
            // that the name is free or that no store exists yet.
            error = std::make_error_code(std::errc::permission_denied);
            return fs::file_type::none;
        }
        return PrefsFileAccess::status(path, error);
    }
    bool readStart(const fs::path&, std::size_t, std::string&, std::error_code& error) const override {
        error = std::make_error_code(std::errc::permission_denied);
        return false;
    }

private:
    bool denyReadsOnly_;
};

struct UnreadableCase {
    const char* name;
    bool folderUnreadable;  // else only the file
    SqliteFaults faults;
};

class PrefsUnreadableStore : public PrefsUnreachableTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(PrefsUnreadableStore, RunsFromMemoryAndLeavesTheFileAsItIs) {
    const auto before = folderContents(folder_);
    // The flag is turned round: folderUnreadable true gives denyReadsOnly false, so status and
    // readStart both fail. With false, only readStart does.
    const DeniedFolder denied(!GetParam().folderUnreadable);
    {
        ScopedSqliteFaults faults(GetParam().faults);
        auto store = openThrough(&denied);
        ASSERT_NE(store, nullptr);
        // Nothing could be loaded, so the session starts empty, unlike the read-only sessions
        // above, which show the saved values.
        EXPECT_TRUE(store->entries().empty());
        store->setInt("levels", 1);
        EXPECT_EQ(store->getInt("levels"), 1);
        EXPECT_TRUE(store->hasUnsavedChanges());
    }
    const auto lines = messages();
    ASSERT_EQ(lines.size(), 1u) << errors_.str();
    EXPECT_NE(lines[0].find("will not be saved"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("not a valid store"), std::string::npos) << lines[0];
    EXPECT_EQ(folderContents(folder_), before);
}

// SQLite meets the same fault in both cases. They differ only in whether the store can still look
// up the file's status.
INSTANTIATE_TEST_SUITE_P(Cases, PrefsUnreadableStore,
                         ::testing::Values(UnreadableCase{"UnreadableDataFolder", true, {.mainUnopenable = true}},
                                           UnreadableCase{"FileTheGameCannotOpen", false, {.mainUnopenable = true}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PrefsUnreachableTest, ReadsThatFailLeaveTheFileAsItIs) {
    const auto before = folderContents(folder_);
    {
        ScopedSqliteFaults faults({.readsFail = true});
        // No access object is passed, so the trouble shows only in SQLite's own reads.
        auto store = openThrough();
        EXPECT_TRUE(store->entries().empty());
        // Although no value was loaded, this session is not counted as read-only, a state the
        // tests above expect when the file can be read but not written.
        EXPECT_FALSE(store->readOnly());
    }
    const auto lines = messages();
    ASSERT_EQ(lines.size(), 1u) << errors_.str();
    EXPECT_NE(lines[0].find("cannot read"), std::string::npos) << lines[0];
    EXPECT_EQ(folderContents(folder_), before);
}

// ---- Moving a broken file aside: a bounded search ---------------------------------------------

// Every name is taken, as in a folder full of earlier broken copies.
class EverythingTaken : public PrefsFileAccess {
public:
    fs::file_type status(const fs::path&, std::error_code& error) const override {
        // A cleared error makes the answer a definite "taken" rather than a failed look, which
        // would end the search for another reason.
        error.clear();
        ++looks;
        return fs::file_type::regular;
    }
    // Mutable because status is const in the interface, yet has to count its calls.
    mutable int looks = 0;
};

TEST_F(PrefsUnreachableTest, MovingAsideGivesUpOnAnUnreadableFolderOrAfterTheLastFreeNumber) {
    const DeniedFolder denied(false);
    // Each call gets its own stream, so that each refusal is matched against its own message.
    std::ostringstream deniedErrors;
    EXPECT_FALSE(moveAside(file_, folder_ / "prefs.db.new", denied, deniedErrors));
    EXPECT_NE(deniedErrors.str().find("cannot check"), std::string::npos) << deniedErrors.str();

    const EverythingTaken taken;
    std::ostringstream takenErrors;
    EXPECT_FALSE(moveAside(file_, folder_ / "prefs.db.new", taken, takenErrors));
    // Without a limit the search would never end here, since no name is ever free. The check
    // bounds the work at four looks per permitted copy and does not fix an exact count.
    EXPECT_LE(taken.looks, kMaxBrokenCopies * 4);
    EXPECT_NE(takenErrors.str().find("in the way"), std::string::npos) << takenErrors.str();
    EXPECT_TRUE(fs::exists(file_)) << "the file stays where it is";
}

TEST_F(PrefsUnreachableTest, ABrokenFileInAFullFolderOfBrokenCopiesStaysAndTheGameRuns) {
    {
        // Truncating replaces SetUp's store with bytes that lack SQLite's file header, so it is no
        // database. The block closes the stream before the store opens.
        std::ofstream out(file_, std::ios::binary | std::ios::trunc);
        out << std::string(4096, 'x');
    }
    const EverythingTaken taken;
    auto store = openThrough(&taken);
    store->setInt("levels", 2);
    EXPECT_EQ(store->getInt("levels"), 2);
    // Read while the session still runs and after a value was set: the broken file could not be
    // moved, so it must not be written over either.
    EXPECT_EQ(readBytes(file_), std::string(4096, 'x'));
    EXPECT_NE(errors_.str().find("stays in place"), std::string::npos) << errors_.str();
}

}  // namespace
}  // namespace engine
