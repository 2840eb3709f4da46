/*
 * Checks a preference store kept in an SQLite file, the choice of its data folder and the global
 * facade in front of it. The usual path is to write through one store, let it close, then compare
 * what a reopened store or a separate SQLite connection reads. Tables of cases drive the rules for
 * value kinds, unusable files and failing writes, with helpers that build the damaged files. Crash
 * tests fork a child that ends without closing its store, and the parent reads what is left.
 * Messages gather in one stream per fixture, so their count runs on across reopened stores.
 */
#include "engine/prefs/prefs_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/data_folder.h"
#include "engine/prefs/prefs_file_access.h"
#include "platform/player_prefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class PrefsStoreTest : public ::testing::Test {
protected:
    // Builds a folder name from the process id and the full test name, so parallel runs and
    // different tests do not share files. Names of parameterized tests contain slashes, as in
    // "Cases/PrefsKindRules", which would turn into nested folders if they were not replaced.
    // Leftovers of an earlier run under the same name are removed first.
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        std::replace(name.begin(), name.end(), '/', '_');
        folder_ = fs::temp_directory_path() / ("mudhaul-prefs-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        file_ = folder_ / "prefs.db";
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Stores opened here write to the same errors_, also after opening, so the stream has to
    // outlive them. A test that reopens the store sees the old messages followed by the new ones.
    std::unique_ptr<PrefsStore> openStore() { return PrefsStore::open(file_, errors_); }

    // Splits everything reported so far into lines, which lets tests count messages: one message
    // is expected to take one line, and no output gives an empty list.
    std::vector<std::string> messages() const {
        std::vector<std::string> lines;
        std::istringstream text(errors_.str());
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }

    fs::path folder_;
    fs::path file_;
    std::ostringstream errors_;
};

// Appends to the whole file name, as SQLite does for its companion files: "prefs.db" with "-wal"
// gives "prefs.db-wal". Using the path operator / would name a child of the file instead.
fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// alike here.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs SQL over a plain connection, past the store and its checks, which is how tests plant
// content that the store itself would not write. SQLite creates the file if it is not there yet.
void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// What the file holds, read with a separate connection: key -> "i:<n>" or "t:<text>".
std::map<std::string, std::string> diskValues(const fs::path& file) {
    std::map<std::string, std::string> values;
    sqlite3* db = nullptr;
    // Opened read-only, so looking cannot create or change the file. It works while a store is
    // open too and then shows just what has been committed. The checks are EXPECT, since gtest's
    // ASSERT can only be used in functions that return void.
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, int_value, text_value FROM prefs", -1, &rows, nullptr),
              SQLITE_OK);
    while (sqlite3_step(rows) == SQLITE_ROW) {
        // The text is fetched before its length, so the length is that of the converted text.
        // Passing the length keeps characters after an embedded nul, and an SQL NULL becomes an
        // empty string.
        const auto text = [&](int column) {
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(rows, column));
            return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(rows, column)))
                         : std::string();
        };
        // Kind 0 is read as an integer and any other kind as text, so the prefix shows which kind
        // was stored: 42 gives "i:42", while the text "42" gives "t:42".
        values[text(0)] =
            sqlite3_column_int(rows, 1) == 0 ? "i:" + std::to_string(sqlite3_column_int(rows, 2)) : "t:" + text(3);
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return values;
}

// ---- Kind rules ------------------------------------------------------------------------------

struct Write {
    std::optional<int> number;  // an integer write, else a text write
    std::string text;
};
Write writeInt(int value) { return {value, {}}; }
Write writeText(std::string value) { return {std::nullopt, std::move(value)}; }

// A series of writes to one key and what both getters must return afterwards. A key has one kind
// at a time, so the getter of the other kind gives its default, 0 or "".
struct KindCase {
    const char* name;
    std::vector<Write> writes;
    int expectedInt;
    std::string expectedText;
};

class PrefsKindRules : public PrefsStoreTest, public ::testing::WithParamInterface<KindCase> {};

// Runs the writes, then asks the same questions twice: of the store that made them and, once it
// has closed at the end of the block, of a new one that has only the file to go by.
TEST_P(PrefsKindRules, ReadsFollowTheLastWriteInSessionAndAfterReopen) {
    const KindCase& scene = GetParam();
    {
        auto store = openStore();
        for (const Write& write : scene.writes) {
            if (write.number)
                store->setInt("key", *write.number);
            else
                store->setText("key", write.text);
        }
        EXPECT_EQ(store->getInt("key"), scene.expectedInt);
        EXPECT_EQ(store->getText("key"), scene.expectedText);
        // Each write is expected to be saved by the time it returns, without waiting for the store
        // to close.
        EXPECT_FALSE(store->hasUnsavedChanges());
    }
    auto reopened = openStore();
    EXPECT_EQ(reopened->getInt("key"), scene.expectedInt);
    EXPECT_EQ(reopened->getText("key"), scene.expectedText);
    // A key that was never written gives the defaults and must not cause a message.
    EXPECT_EQ(reopened->getInt("other"), 0);
    EXPECT_EQ(reopened->getText("other"), "");
    EXPECT_EQ(errors_.str(), "");
}

// The case name becomes part of the gtest name, so it must be unique and made of letters, digits
// or underscores. In TextReplacesInt, 7 and then "red" must leave 0 for the integer and "red" for
// the text: the old number may not shine through. The two limits of int check that nothing is
// narrowed on the way to the file and back.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsKindRules,
    ::testing::Values(KindCase{"MissingKey", {}, 0, ""}, KindCase{"IntWritten", {writeInt(42)}, 42, ""},
                      KindCase{"TextWritten", {writeText("red")}, 0, "red"},
                      KindCase{"IntReplacesInt", {writeInt(1), writeInt(-5)}, -5, ""},
                      KindCase{"TextReplacesText", {writeText("a long first text"), writeText("b")}, 0, "b"},
                      KindCase{"IntReplacesText", {writeText("red"), writeInt(7)}, 7, ""},
                      KindCase{"TextReplacesInt", {writeInt(7), writeText("red")}, 0, "red"},
                      KindCase{"NumericTextIsNotAnInt", {writeText("42")}, 0, "42"},
                      KindCase{"ZeroIsStillAnInt", {writeText("red"), writeInt(0)}, 0, ""},
                      KindCase{"EmptyTextReplacesInt", {writeInt(3), writeText("")}, 0, ""},
                      KindCase{"SmallestInt", {writeInt(INT_MIN)}, INT_MIN, ""},
                      KindCase{"LargestInt", {writeInt(INT_MAX)}, INT_MAX, ""}),
    [](const auto& param) { return std::string(param.param.name); });

// A default string_view has a null data pointer, and SQLite's text binding stores a null pointer
// as NULL rather than as empty text. Both the key and the value are tried this way, and both must
// come back as entries, which the getters alone could not show, as they give "" for a missing key
// too.
TEST_F(PrefsStoreTest, EmptyKeyAndEmptyTextAreKeptNotTakenAsMissing) {
    {
        auto store = openStore();
        store->setText("motto", std::string_view());  // a view with no characters at all
        store->setText(std::string_view(), "the empty key");
    }
    auto reopened = openStore();
    const auto entries = reopened->entries();
    ASSERT_EQ(entries.size(), 2u);
    // The empty key sorts before "motto", so it comes first.
    EXPECT_EQ(entries[0].first, "");
    EXPECT_EQ(entries[0].second.textValue, "the empty key");
    EXPECT_EQ(entries[1].first, "motto");
    EXPECT_EQ(entries[1].second.kind, PrefKind::Text);
    EXPECT_EQ(errors_.str(), "");
}

TEST_F(PrefsStoreTest, AnyKeyOrTextRoundTripsUnchanged) {
    // The samples cover quoting, SQL placeholders, UTF-8 and length. The one with a nul gives its
    // length, 10, because a plain literal would end at the nul and leave only "nul".
    const std::vector<std::string> samples = {"",
                                              "it's \"quoted\"; DROP TABLE prefs; --",
                                              "ünïcødé ✓",
                                              std::string("nul\0inside", 10),
                                              std::string(5000, 'k'),
                                              "?1 :name @x $y"};
    {
        auto store = openStore();
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // Pairs each sample as a key with the next one as its text, wrapping round at the end,
            // so every sample is tried in both roles. With six samples, the last key gets sample
            // 0, the empty text.
            store->setText(samples[i], samples[(i + 1) % samples.size()]);
            store->setInt("n:" + samples[i], static_cast<int>(i) + 1);
        }
    }
    auto reopened = openStore();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(reopened->getText(samples[i]), samples[(i + 1) % samples.size()]) << "sample " << i;
        EXPECT_EQ(reopened->getInt("n:" + samples[i]), static_cast<int>(i) + 1) << "sample " << i;
    }
    // The "n:" prefix keeps the integer keys apart from the text keys, so six samples leave twelve
    // entries. Fewer would mean that two keys had been taken for one.
    EXPECT_EQ(reopened->entries().size(), 2 * samples.size());
}

// The keys are written as b, c, a, so neither the order of writing nor its reverse would pass as
// key order.
TEST_F(PrefsStoreTest, EntriesListEveryKeyInKeyOrder) {
    auto store = openStore();
    store->setInt("b", 2);
    store->setText("c", "three");
    store->setInt("a", 1);
    const auto entries = store->entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].first, "a");
    EXPECT_EQ(entries[0].second.intValue, 1);
    EXPECT_EQ(entries[1].first, "b");
    EXPECT_EQ(entries[2].first, "c");
    EXPECT_EQ(entries[2].second.kind, PrefKind::Text);
    EXPECT_EQ(entries[2].second.textValue, "three");
    EXPECT_EQ(store->file(), file_);
}

// ---- Opening ---------------------------------------------------------------------------------

TEST_F(PrefsStoreTest, CreatesMissingFoldersAndTheFile) {
    // Neither "a" nor "b" exists yet, so opening has to create two levels of folders before the
    // file.
    const fs::path nested = folder_ / "a" / "b" / "prefs.db";
    auto store = PrefsStore::open(nested, errors_);
    store->setInt("coins", 5);
    EXPECT_TRUE(fs::is_regular_file(nested));
    EXPECT_EQ(diskValues(nested)["coins"], "i:5");
    EXPECT_EQ(errors_.str(), "");
}

// SQLite copies its write-ahead log into the main file and deletes the log when the last
// connection closes. The log must be there while the store is open and gone afterwards, so that
// the main file alone holds every value.
TEST_F(PrefsStoreTest, ClosingCheckpointsEverythingIntoTheMainFile) {
    {
        auto store = openStore();
        store->setInt("coins", 9);
        store->setText("truck", "hauler");
        EXPECT_TRUE(fs::exists(withSuffix(file_, "-wal")));
    }
    EXPECT_FALSE(fs::exists(withSuffix(file_, "-wal")));
    const auto values = diskValues(file_);
    EXPECT_EQ(values.at("coins"), "i:9");
    EXPECT_EQ(values.at("truck"), "t:hauler");
}

// SQLite takes a file of zero bytes as a new, empty database. The store has to do the same and
// must not treat the file as broken.
TEST_F(PrefsStoreTest, EmptyFileIsAFreshStoreAndNothingIsMovedAside) {
    writeBytes(file_, "");
    auto store = openStore();
    store->setInt("coins", 3);
    EXPECT_EQ(errors_.str(), "");
    EXPECT_FALSE(fs::exists(withSuffix(file_, ".broken-1")));
    EXPECT_EQ(diskValues(file_)["coins"], "i:3");
}

// One way for the path of the store to hold something unusable. The make function runs before any
// store is opened there and puts the bad file, folder or link in place.
struct InvalidFileCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;  // part of the message
    std::size_t kept = 0;  // values that a plain read still gives, carried over to the fresh store
};

class PrefsInvalidFile : public PrefsStoreTest, public ::testing::WithParamInterface<InvalidFileCase> {};

// Follows one bad file through the whole change: it ends up under the ".broken-1" name, the values
// that could be read are in a new store at the old path, and a single message names both paths and
// the reason.
TEST_P(PrefsInvalidFile, IsMovedAsideWithAMessageAndAFreshStoreIsUsed) {
    GetParam().make(file_);
    // This test follows links, so a link to a folder counts as a folder and its bytes are not
    // compared. A link to nothing reads as empty both before and after the move.
    const bool wasFolder = fs::is_directory(file_);
    const std::string original = wasFolder ? "" : readBytes(file_);
    const fs::path aside = withSuffix(file_, ".broken-1");

    {
        auto store = openStore();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->entries().size(), GetParam().kept);
        EXPECT_FALSE(store->hasUnsavedChanges()) << "what was carried over is saved in the fresh store";
        store->setInt("coins", 12);
        EXPECT_FALSE(store->hasUnsavedChanges());
        EXPECT_EQ(store->file(), file_);
    }
    const auto lines = messages();
    ASSERT_EQ(lines.size(), 1u) << errors_.str();
    // The path of the moved file begins with the path of the store, so a search without the space
    // would also match "prefs.db.broken-1" and prove nothing.
    EXPECT_NE(lines[0].find(file_.string() + " "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(aside.string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(GetParam().reason), std::string::npos) << lines[0];
    if (GetParam().kept > 0) {
        EXPECT_NE(lines[0].find("with the " + std::to_string(GetParam().kept) + " saved values"), std::string::npos)
            << lines[0];
    }

    if (wasFolder) {
        EXPECT_TRUE(fs::is_directory(aside));
    } else {
        // Compared inside EXPECT_TRUE so that a failure does not print the raw bytes of both
        // files.
        EXPECT_TRUE(readBytes(aside) == original) << "the moved-aside file must be kept as it was";
    }
    EXPECT_EQ(diskValues(file_)["coins"], "i:12");
    const auto reopened = openStore();
    EXPECT_EQ(reopened->getInt("coins"), 12);
    // One more than was carried over, for "coins", which none of the bad files holds: 401 for the
    // damaged index with its 400 records, and 1 where nothing could be kept.
    EXPECT_EQ(reopened->entries().size(), GetParam().kept + 1);
    EXPECT_EQ(messages().size(), 1u) << "the fresh store opens quietly";
}


// Fills 10000 bytes by a fixed formula, so each run gets the same file. It begins with the bytes
// 0, 138, 25, which cannot be taken for the text header of an SQLite database.
void makeGarbage(const fs::path& file) {
    std::string bytes;
    for (int i = 0; i < 10000; ++i) bytes += static_cast<char>((i * 7919) % 251);
    writeBytes(file, bytes);
}

// A closed store spread over many pages.
void fillRecords(const fs::path& file) {
    // The store closes when the function returns, which moves everything into the main file; the
    // damaging helpers change that file directly. The text of record i is one letter 200 times,
    // chosen by i % 26, so tests can work out from the key what it must be: record-27 holds "b".
    // The 80000 bytes of text need about twenty pages of 4096 bytes.
    std::ostringstream quiet;
    auto store = PrefsStore::open(file, quiet);
    for (int i = 0; i < 400; ++i)
        store->setText("record-" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
}

// Cuts off the second half. The header at the start survives, so the file still looks like a
// database and the loss shows only once the missing pages are needed.
void makeTruncated(const fs::path& file) {
    fillRecords(file);
    fs::resize_file(file, fs::file_size(file) / 2);
}

void damageKeyIndex(const fs::path& file);

// Overwrites the key index's root page: a scan of the table still reads fine, only a check of
// every page finds it (and lookups by key would go wrong).
void makeDamagedKeyIndex(const fs::path& file) {
    fillRecords(file);
    damageKeyIndex(file);
}

// Asks SQLite where the index of the key column starts, closes the connection and only then
// changes the file, so SQLite neither holds old pages nor writes over the damage. The index is the
// one SQLite makes by itself for a text primary key.
void damageKeyIndex(const fs::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* root = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &root, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(root), SQLITE_ROW);
    const int page = sqlite3_column_int(root, 0);
    sqlite3_finalize(root);
    sqlite3_close(db);
    // Page 1 holds the schema, so an index cannot start there, and writing to it would damage far
    // more than the index.
    ASSERT_GT(page, 1);

    constexpr int kPageSize = 4096;
    std::fstream bytes(file, std::ios::binary | std::ios::in | std::ios::out);
    // SQLite counts pages from 1, so page 3 starts at byte 2 * 4096 = 8192, and writing begins at
    // 8200. The first eight bytes of the page stay as they were, and the next 64 are overwritten.
    bytes.seekp(static_cast<std::streamoff>(page - 1) * kPageSize + 8);
    const std::string junk(64, '\x5a');
    bytes.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

// Each case gives a part of the expected message and, where rows can be rescued, how many. The
// cases without a number expect an empty fresh store, even if the bad file had rows in it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsInvalidFile,
    ::testing::Values(
        InvalidFileCase{"GarbageBytes", makeGarbage, "not an SQLite database"},
        InvalidFileCase{"TextFile", [](const fs::path& f) { writeBytes(f, "coins=12\ntruck=hauler\n"); },
                        "not an SQLite database"},
        InvalidFileCase{"PrefsTableWithOtherColumns",
                        [](const fs::path& f) {
                            // The table has the right name but lacks the kind column and the two
                            // value columns, so its row cannot be read as a preference and is not
                            // carried over.
                            runSql(f, "CREATE TABLE prefs(key TEXT, value TEXT); INSERT INTO prefs VALUES('a', 'b')");
                        },
                        "different layout"},
        InvalidFileCase{"OtherTablesOnly",
                        [](const fs::path& f) { runSql(f, "CREATE TABLE scores(level INTEGER, time REAL)"); },
                        "no prefs table"},
        InvalidFileCase{"RowOfUnknownKind",
                        [](const fs::path& f) {
                            // The columns fit, but kind 5 is neither integer (0) nor text (1), so
                            // the only row is malformed and nothing is left to keep.
                            runSql(f,
                                   "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
                                   "int_value INTEGER, text_value TEXT); INSERT INTO prefs VALUES('a', 5, 1, NULL)");
                        },
                        "value of \"a\" is malformed"},
        InvalidFileCase{"IntBeyondIntRange",
                        [](const fs::path& f) {
                            // SQLite integers have 64 bits, so 9000000000 is stored without
                            // complaint, but it is above 2147483647, the largest int here. It has
                            // to be refused rather than cut down to some other number.
                            runSql(f,
                                   "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
                                   "int_value INTEGER, text_value TEXT); "
                                   "INSERT INTO prefs VALUES('a', 0, 9000000000, NULL)");
                        },
                        "value of \"a\" is malformed"},
        InvalidFileCase{"TruncatedDatabase", makeTruncated, "malformed"},
        InvalidFileCase{"DamagedKeyIndex", makeDamagedKeyIndex, "damaged", 400},
        InvalidFileCase{"MalformedRowAmongGoodOnes",
                        [](const fs::path& f) {
                            // The row "bad" claims to be an integer but has no integer value. The
                            // good rows lie before and after it, so keeping 2 shows that the
                            // rescue goes on past a bad row.
                            runSql(f,
                                   "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
                                   "int_value INTEGER, text_value TEXT); INSERT INTO prefs VALUES('levels', 0, 7, NULL);"
                                   "INSERT INTO prefs VALUES('bad', 0, NULL, 'x');"
                                   "INSERT INTO prefs VALUES('Control', 1, NULL, 'Tilt')");
                        },
                        "value of \"bad\" is malformed", 2},
        InvalidFileCase{"FolderInPlace", [](const fs::path& f) { fs::create_directories(f / "inside"); },
                        "not a regular file"},
        InvalidFileCase{"LinkToNothing", [](const fs::path& f) { fs::create_symlink(f.string() + ".gone", f); },
                        "a link to nothing"},
        InvalidFileCase{"LinkToAFolder",
                        [](const fs::path& f) {
                            // The link has a real target, unlike in the case before, so it is
                            // refused for what it points to and not for being broken.
                            fs::create_directories(f.parent_path() / "a-folder");
                            fs::create_symlink(f.parent_path() / "a-folder", f);
                        },
                        "not a regular file"}),
    [](const auto& param) { return std::string(param.param.name); });

// The counts are checked above; here the content is. The first and last records are read through
// the store, and another one straight from the fresh file, to show that the rescue was also
// written to disk.
TEST_F(PrefsStoreTest, ABrokenStoreHandsOnTheValuesThatCanStillBeRead) {
    makeDamagedKeyIndex(file_);
    {
        auto store = openStore();
        EXPECT_EQ(store->getText("record-0"), std::string(200, 'a'));
        // 399 % 26 is 9, so the last record is made of the letter "j".
        EXPECT_EQ(store->getText("record-399"), std::string(200, static_cast<char>('a' + 399 % 26)));
    }
    EXPECT_EQ(diskValues(file_)["record-27"], "t:" + std::string(200, 'b'));
}

// Breaks the table's leaf page a quarter of the way through its rows: a scan stops there.
void makeDamagedTableLeaf(const fs::path& file) {
    fillRecords(file);
    constexpr std::size_t kPageSize = 4096;
    constexpr char kTableLeaf = 0x0d;
    std::string bytes = readBytes(file);
    std::vector<std::size_t> leaves;
    // Pages are counted from 0 here, so page * kPageSize is where a page starts, and its first
    // byte tells its type. The condition passes over an incomplete page at the end.
    for (std::size_t page = 1; (page + 1) * kPageSize <= bytes.size(); ++page)  // page 0 is the schema
        if (bytes[page * kPageSize] == kTableLeaf) leaves.push_back(page);
    // With at least nine leaves, the one at index size / 4 is the third or a later one, so good
    // rows lie on both sides of the damage.
    ASSERT_GT(leaves.size(), 8u) << "the records fill many pages";
    bytes[leaves[leaves.size() / 4] * kPageSize] = '\x42';  // no such page type
    writeBytes(file, bytes);
}

// A reader that gave up at the damage would keep about a quarter of the rows. Each row takes more
// than 200 bytes, so a page of 4096 holds at most 20 of them; the limit of 360 leaves room for 40
// lost rows, while fewer than 400 proves that the damage was real.
TEST_F(PrefsStoreTest, ARescueReadsPastDamageRowByRowAndKeepsEveryRowThatReadsWell) {
    makeDamagedTableLeaf(file_);
    auto store = openStore();
    const auto kept = store->entries();
    EXPECT_GE(kept.size(), 360u) << "only the rows on the damaged page are lost; " << errors_.str();
    EXPECT_LT(kept.size(), 400u);
    for (const auto& [key, value] : kept) {
        // Takes the number after "record-" and works out the text from it, so a row rescued with
        // the text of another row would be noticed.
        const int index = std::stoi(key.substr(std::string("record-").size()));
        EXPECT_EQ(value.textValue, std::string(200, static_cast<char>('a' + index % 26))) << key;
    }
    EXPECT_NE(errors_.str().find("with the " + std::to_string(kept.size()) + " saved values"), std::string::npos)
        << errors_.str();
}

// Tests both sides of the limit: a text of exactly kMaxSavedTextBytes is kept, and one byte more
// is refused with a message. The refused key then reads as missing even in the same session.
TEST_F(PrefsStoreTest, TextsLongerThan64KiBAreNeitherKeptNorLoaded) {
    {
        auto store = openStore();
        store->setInt("levels", 4);
        store->setText("fits", std::string(kMaxSavedTextBytes, 'f'));
        store->setText("refused", std::string(kMaxSavedTextBytes + 1, 'r'));
        EXPECT_EQ(store->getText("refused"), "");
        EXPECT_EQ(store->getText("fits").size(), kMaxSavedTextBytes);
    }
    ASSERT_EQ(messages().size(), 1u) << errors_.str();
    EXPECT_NE(messages()[0].find("\"refused\""), std::string::npos) << messages()[0];

    // A file written by something else may hold one: it is left out, and only it.
    runSql(file_, "INSERT INTO prefs VALUES('huge', 1, NULL, replace(hex(zeroblob(100000)), '0', 'h'))");
    // The planted text has 200000 characters, since hex writes each of the 100000 zero bytes as
    // two digits. The store must leave out this row alone and still open the file for writing.
    auto reopened = openStore();
    EXPECT_EQ(reopened->getInt("levels"), 4);
    EXPECT_EQ(reopened->getText("fits").size(), kMaxSavedTextBytes);
    EXPECT_EQ(reopened->getText("huge"), "");
    EXPECT_FALSE(reopened->readOnly());
    EXPECT_FALSE(fs::exists(withSuffix(file_, ".broken-1"))) << "the store is not set aside for it";
    ASSERT_EQ(messages().size(), 2u) << errors_.str();
    EXPECT_NE(messages()[1].find("longer than 65536 bytes (\"huge\")"), std::string::npos) << messages()[1];
}

// The game killed at each step of setting a damaged store aside: the file operations pass
// through here, and the process ends right after the chosen one.
class KilledAfterFileOperation : public PrefsFileAccess {
public:
    // Differs from 0, with which the child ends if it gets through opening, so the parent can tell
    // whether the kill took place.
    static constexpr int kKilled = 42;
    explicit KilledAfterFileOperation(int operations) : left_(operations) {}
    // With a count of 0 the process ends when a ".broken-1" path is first looked up, before any
    // rename or link has been made. Other counts pass through here and end in stepDone.
    fs::file_type status(const fs::path& path, std::error_code& error) const override {
        if (left_ == 0 && path.string().ends_with(".broken-1")) _exit(kKilled);  // before the first step
        return PrefsFileAccess::status(path, error);
    }
    // The real operation comes first and the kill after it, so the disk is left with this step
    // complete and the following one not begun.
    void rename(const fs::path& from, const fs::path& to, std::error_code& error) const override {
        PrefsFileAccess::rename(from, to, error);
        stepDone();
    }
    void link(const fs::path& from, const fs::path& to, std::error_code& error) const override {
        PrefsFileAccess::link(from, to, error);
        stepDone();
    }

private:
    // Counts renames and links together, whether they succeeded or not. A count that starts at 2
    // lets the first one pass and ends the process after the second.
    void stepDone() const {
        if (--left_ == 0) _exit(kKilled);
    }
    // Mutable because the overridden functions are const but still have to count.
    mutable int left_;
};

// A child opens a damaged store and is killed at a chosen step; the parent then opens the same
// path with the normal file operations. Whatever names the kill left behind, all 200 records must
// be found.
TEST_F(PrefsStoreTest, AKillWhileADamagedStoreIsSetAsideNeverHidesTheRescuedValues) {
    constexpr int kRecords = 200;
    const fs::path damaged = folder_ / "damaged.db";
    // Built with plain SQL and damaged once, then copied for each round, so all rounds start from
    // the same bytes. Record i holds the number i.
    runSql(damaged,
           "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, int_value INTEGER, text_value TEXT);"
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
           "INSERT INTO prefs SELECT 'record-' || i, 0, i, NULL FROM n");
    damageKeyIndex(damaged);

    for (const int stepsDone : {0, 1, 2}) {  // before the first step, after the second name, after the swap
        SCOPED_TRACE("killed after " + std::to_string(stepsDone) + " steps");
        const fs::path gameFolder = folder_ / "game";
        const fs::path store = gameFolder / "prefs.db";
        fs::remove_all(gameFolder);
        fs::create_directories(gameFolder);
        fs::copy_file(damaged, store);
        const pid_t game = fork();
        ASSERT_GE(game, 0);
        if (game == 0) {
            const KilledAfterFileOperation killer(stepsDone);
            std::ostringstream quiet;
            PrefsOpenOptions options;
            // The options hold only a pointer, so killer has to live until open has returned.
            options.files = &killer;
            PrefsStore::open(store, quiet, options);
            // Reached only if the kill did not happen; the parent sees 0 instead of 42 and fails
            // the round.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(game, &status, 0), game);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), KilledAfterFileOperation::kKilled) << "the kill came where it was meant to";

        // Emptied so that a failure shows only the messages of this round.
        errors_.str({});
        const auto reopened = PrefsStore::open(store, errors_);
        EXPECT_EQ(reopened->entries().size(), static_cast<std::size_t>(kRecords)) << errors_.str();
        EXPECT_EQ(reopened->getInt("record-137"), 137);
        EXPECT_FALSE(reopened->readOnly());
    }
}

// A link to a good store is no reason to set it aside. The link must remain a link, and a value
// written through it must be in the file it points to.
TEST_F(PrefsStoreTest, ALinkToAStoreIsFollowedAndWritesReachItsTarget) {
    const fs::path elsewhere = folder_ / "elsewhere";
    fs::create_directories(elsewhere);
    const fs::path target = elsewhere / "kept.db";
    // The temporary store closes at the end of this statement, so the target is complete before
    // the link to it is made.
    PrefsStore::open(target, errors_)->setInt("levels", 6);
    fs::create_symlink(target, file_);
    {
        auto store = openStore();
        EXPECT_EQ(store->getInt("levels"), 6);
        EXPECT_FALSE(store->readOnly());
        store->setInt("level2", 1);
    }
    EXPECT_EQ(errors_.str(), "");
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_FALSE(fs::exists(withSuffix(file_, ".broken-1")));
    EXPECT_EQ(diskValues(target)["level2"], "i:1");
}

// With ".broken-1" taken, the next number is used and the earlier file is left alone. The log and
// index files follow under the new name, as in "prefs.db.broken-2-wal", where SQLite would look
// for them; left behind, they would lie next to a fresh database they do not belong to.
TEST_F(PrefsStoreTest, CompanionFilesMoveAsideWithTheBrokenFileToTheFirstFreeNumber) {
    makeGarbage(file_);
    writeBytes(withSuffix(file_, "-wal"), "stale log");
    writeBytes(withSuffix(file_, "-shm"), "stale index");
    writeBytes(withSuffix(file_, ".broken-1"), "an earlier one");

    auto store = openStore();
    store->setText("truck", "hauler");

    const fs::path aside = withSuffix(file_, ".broken-2");
    EXPECT_EQ(readBytes(withSuffix(file_, ".broken-1")), "an earlier one");
    EXPECT_TRUE(fs::exists(aside));
    EXPECT_EQ(readBytes(withSuffix(aside, "-wal")), "stale log");
    EXPECT_EQ(readBytes(withSuffix(aside, "-shm")), "stale index");
    EXPECT_NE(errors_.str().find(aside.string()), std::string::npos) << errors_.str();
    // Opens a second store while the first is still open, so the value has to be visible to
    // another connection.
    EXPECT_EQ(openStore()->getText("truck"), "hauler");
}

// A regular file stands where the parent folder should be, so creating the store fails whatever
// permissions the user has. The store must still work for the session, with an empty file() and
// changes that stay unsaved.
TEST_F(PrefsStoreTest, RunsFromMemoryWhenNoFileCanBeCreated) {
    writeBytes(folder_ / "blocker", "a file where the folder should be");
    auto store = PrefsStore::open(folder_ / "blocker" / "prefs.db", errors_);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->file().empty());
    store->setInt("coins", 4);
    store->setText("truck", "hauler");
    EXPECT_EQ(store->getInt("coins"), 4);
    EXPECT_EQ(store->getText("truck"), "hauler");
    EXPECT_TRUE(store->hasUnsavedChanges());
    const auto lines = messages();
    ASSERT_EQ(lines.size(), 2u) << errors_.str();  // the folder problem, then what it means
    EXPECT_NE(lines[1].find("will not be saved"), std::string::npos) << lines[1];
}

// ---- Durability across processes -----------------------------------------------------------

TEST_F(PrefsStoreTest, ValuesSurviveAProcessThatExitsWithoutClosing) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::ostringstream quiet;
        auto store = PrefsStore::open(file_, quiet);
        store->setInt("coins", 1234);
        store->setText("truck", "hauler");
        store->setInt("truck", 2);  // replaced across kinds before the exit
        // Status 2 tells the parent that a write was still unsaved, which is a different fault
        // from values lost after saving.
        _exit(store->hasUnsavedChanges() ? 2 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    // Looked at before the parent opens the store, because closing that one would remove the log.
    EXPECT_TRUE(fs::exists(withSuffix(file_, "-wal"))) << "the child should not have closed the store";

    auto store = openStore();
    EXPECT_EQ(store->getInt("coins"), 1234);
    EXPECT_EQ(store->getInt("truck"), 2);
    EXPECT_EQ(store->getText("truck"), "");
    EXPECT_EQ(errors_.str(), "");
}

// The child reports over a pipe once its writes have returned, then waits to be killed. SIGKILL
// cannot be caught, so nothing can be saved after the report, and what the parent reads was saved
// by the writes themselves.
TEST_F(PrefsStoreTest, WriteThatReturnedSurvivesSigkillRightAfter) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        std::ostringstream quiet;
        auto store = PrefsStore::open(file_, quiet);
        for (int i = 1; i <= 20; ++i) store->setInt("distance", i * 100);
        store->setText("last", "written just before the kill");
        const char done = 'w';
        if (write(pipeEnds[1], &done, 1) != 1) _exit(3);
        for (;;) pause();
    }
    // The parent gives up its own write end, so if the child dies early the read below returns 0
    // and the test fails instead of hanging.
    close(pipeEnds[1]);
    char signal = 0;
    ASSERT_EQ(read(pipeEnds[0], &signal, 1), 1);
    close(pipeEnds[0]);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    auto store = openStore();
    // The last of the twenty writes is 20 * 100; a smaller number would mean that later writes
    // were lost.
    EXPECT_EQ(store->getInt("distance"), 2000);
    EXPECT_EQ(store->getText("last"), "written just before the kill");
    EXPECT_EQ(errors_.str(), "");
}

// ---- Failed writes ---------------------------------------------------------------------------

// A way for saving to fail while the store is open, and to end that failure.
struct SaveFailure {
    const char* name;
    std::function<void(PrefsStore&, const fs::path&)> start;
    std::function<void(PrefsStore*)> stop;  // the store, or nullptr once it is closed
};

// Another connection holding the write lock, as a second copy of the game would.
sqlite3* heldLock = nullptr;

// A limit of 1 makes saving fail for the open store, and 0 lifts it again. The limit is set on the
// store object, so once that is closed there is nothing to undo.
SaveFailure diskFull{"DiskFull", [](PrefsStore& store, const fs::path&) { store.limitFileSizeForTesting(1); },
                     [](PrefsStore* store) {
                         if (store != nullptr) store->limitFileSizeForTesting(0);
                     }};
SaveFailure lockedByOther{"LockedByAnotherConnection",
                          [](PrefsStore&, const fs::path& file) {
                              ASSERT_EQ(sqlite3_open(file.c_str(), &heldLock), SQLITE_OK);
                              // BEGIN IMMEDIATE takes the write lock at once without changing
                              // anything. Reading stays possible, so the test can still look at
                              // the file while the store cannot save.
                              ASSERT_EQ(sqlite3_exec(heldLock, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr),
                                        SQLITE_OK);
                          },
                          [](PrefsStore*) {
                              sqlite3_exec(heldLock, "ROLLBACK", nullptr, nullptr, nullptr);
                              sqlite3_close(heldLock);
                              heldLock = nullptr;
                          }};

class PrefsFailedWrite : public PrefsStoreTest, public ::testing::WithParamInterface<SaveFailure> {
protected:
    // Saved before the failure: what the disk must still hold while it lasts.
    void SetUp() override {
        PrefsStoreTest::SetUp();
        // This store closes at the end of SetUp, so the old values are in the file before a test
        // opens its own store and starts the failure.
        auto store = openStore();
        store->setInt("coins", 10);
        store->setText("name", "old");
    }
    // As long as a text may be, so a write that fails does so because of the failure and not
    // because the text is refused for its length.
    const std::string bigText = std::string(kMaxSavedTextBytes, 'x');  // needs new pages
};

// Four writes are made while saving fails. The store must answer with the new values, the disk
// must keep the old ones, and only the first failure may be reported. Once the failure ends, a
// single write has to bring everything up to date.
TEST_P(PrefsFailedWrite, KeepsDiskConsistentReportsOnceAndSavesWhenItRecovers) {
    auto store = openStore();
    GetParam().start(*store, file_);

    store->setText("name", bigText);
    store->setInt("coins", 11);
    store->setText("story", bigText);
    store->setInt("name", 99);  // replaces an unsaved text with an unsaved int

    EXPECT_EQ(store->getInt("coins"), 11);
    EXPECT_EQ(store->getInt("name"), 99);
    EXPECT_EQ(store->getText("story"), bigText);
    EXPECT_TRUE(store->hasUnsavedChanges());
    const auto duringFailure = messages();
    ASSERT_EQ(duringFailure.size(), 1u) << errors_.str();
    EXPECT_NE(duringFailure[0].find("could not save"), std::string::npos);
    EXPECT_NE(duringFailure[0].find(file_.string()), std::string::npos);
    // The full content is compared, so "story", which did not exist before the failure, must be
    // absent as well.
    const std::map<std::string, std::string> before = {{"coins", "i:10"}, {"name", "t:old"}};
    EXPECT_EQ(diskValues(file_), before) << "failed transactions leave nothing behind";

    GetParam().stop(store.get());
    // Writes a key that has nothing to do with the failed ones; the earlier changes must be saved
    // along with it.
    store->setInt("unrelated", 1);
    EXPECT_FALSE(store->hasUnsavedChanges());
    EXPECT_EQ(messages().size(), 2u) << "one line says saving works again: " << errors_.str();
    store.reset();

    auto reopened = openStore();
    EXPECT_EQ(reopened->getInt("coins"), 11);
    EXPECT_EQ(reopened->getInt("name"), 99);
    EXPECT_EQ(reopened->getText("story"), bigText);
    EXPECT_EQ(reopened->getInt("unrelated"), 1);
}

// No write follows the end of the failure, so closing the store is the last chance to save the
// text. The failure must be stopped inside the block, before the store goes out of scope.
TEST_P(PrefsFailedWrite, UnsavedChangesAreSavedOnCloseOnceSavingWorksAgain) {
    {
        auto store = openStore();
        GetParam().start(*store, file_);
        store->setText("name", bigText);
        GetParam().stop(store.get());
    }
    EXPECT_EQ(openStore()->getText("name"), bigText);
}

TEST_P(PrefsFailedWrite, ClosingWhileSavingStillFailsKeepsTheOldValuesAndSaysNothingMore) {
    {
        auto store = openStore();
        GetParam().start(*store, file_);
        store->setText("name", bigText);
        store->setInt("coins", 11);
        // Closes the store while the failure lasts. Only then is the failure stopped, with nullptr
        // as there is no store any more, so the unsaved changes are lost and the file keeps its
        // old values.
        store.reset();
        GetParam().stop(nullptr);
    }
    // The one line is from the first failed write; the failed attempt at closing adds none.
    EXPECT_EQ(messages().size(), 1u) << errors_.str();
    auto reopened = openStore();
    EXPECT_EQ(reopened->getText("name"), "old");
    EXPECT_EQ(reopened->getInt("coins"), 10);
}

// Runs the three tests above once for each kind of failure, so both must lead to the same messages
// and the same values.
INSTANTIATE_TEST_SUITE_P(Cases, PrefsFailedWrite, ::testing::Values(diskFull, lockedByOther),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- Data folder -----------------------------------------------------------------------------

TEST(DataFolder, FollowsXdgThenHomeThenTheCurrentFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    // An absolute XDG folder wins, even without a home. An empty or relative one is passed over in
    // favour of the home folder, and with neither the data goes below the current folder.
    const Case cases[] = {
        {"/data/xdg", "/home/ann", "/data/xdg/mudhaul"},
        {"", "/home/ann", "/home/ann/.local/share/mudhaul"},
        {"relative/xdg", "/home/ann", "/home/ann/.local/share/mudhaul"},
        {"/data/xdg", "", "/data/xdg/mudhaul"},
        {"", "", "./mudhaul-data"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dataFolderFor(c.xdg, c.home), c.expected) << "xdg=" << c.xdg << " home=" << c.home;
}

TEST(DataFolder, DefaultReadsTheEnvironment) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may make the pointer from getenv invalid. The optional keeps an
    // unset variable apart from an empty one, so the end of the test can restore either.
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    setenv("XDG_DATA_HOME", "/tmp/xdg-for-test", 1);
    EXPECT_EQ(defaultDataFolder(), fs::path("/tmp/xdg-for-test/mudhaul"));
    if (previous)
        setenv("XDG_DATA_HOME", previous->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

// Asking again for a folder that exists succeeds without a message. An ordinary file in the way is
// refused, and the message names that file even when the wanted folder lies below it.
TEST_F(PrefsStoreTest, EnsureFolderCreatesNestedFoldersAndRefusesAFileInTheWay) {
    EXPECT_TRUE(ensureFolder(folder_ / "x" / "y", errors_));
    EXPECT_TRUE(fs::is_directory(folder_ / "x" / "y"));
    EXPECT_TRUE(ensureFolder(folder_ / "x" / "y", errors_));
    EXPECT_EQ(errors_.str(), "");

    writeBytes(folder_ / "taken", "");
    EXPECT_FALSE(ensureFolder(folder_ / "taken", errors_));
    EXPECT_FALSE(ensureFolder(folder_ / "taken" / "below", errors_));
    const auto lines = messages();
    ASSERT_EQ(lines.size(), 2u) << errors_.str();
    for (const std::string& line : lines)
        EXPECT_NE(line.find((folder_ / "taken").string() + " is a file, not a folder"), std::string::npos) << line;
}

// ---- PlayerPrefs facade --------------------------------------------------------------------

struct InstalledPrefs {
    explicit InstalledPrefs(PrefsStore* store) { installPrefs(store); }
    ~InstalledPrefs() { installPrefs(nullptr); }
};

// Values set through the facade must arrive in the installed store and in its file. They are
// checked once more after the store has been uninstalled, directly and on disk.
TEST_F(PrefsStoreTest, PlayerPrefsForwardsToTheInstalledStore) {
    auto store = openStore();
    {
        InstalledPrefs installed(store.get());
        EXPECT_EQ(installedPrefs(), store.get());
        PlayerPrefs::setInt("coins", 40);
        PlayerPrefs::setString("truck", "hauler");
        EXPECT_EQ(PlayerPrefs::getInt("coins"), 40);
        EXPECT_EQ(PlayerPrefs::getString("truck"), "hauler");
        EXPECT_EQ(PlayerPrefs::getInt("truck"), 0);
        EXPECT_EQ(PlayerPrefs::getString("missing"), "");
    }
    EXPECT_EQ(store->getInt("coins"), 40);
    EXPECT_EQ(diskValues(file_)["truck"], "t:hauler");
}

TEST(PlayerPrefs, WithoutAStoreValuesLiveInMemoryForTheRun) {
    // The installed store is shared by the whole process, so it is cleared first rather than
    // relying on the tests that ran before.
    installPrefs(nullptr);
    PlayerPrefs::setInt("fallback-coins", 7);
    PlayerPrefs::setString("fallback-truck", "hauler");
    EXPECT_EQ(PlayerPrefs::getInt("fallback-coins"), 7);
    EXPECT_EQ(PlayerPrefs::getString("fallback-truck"), "hauler");
    // The rule that a key has one kind holds without a store too: an integer read as a string
    // gives the empty default.
    EXPECT_EQ(PlayerPrefs::getString("fallback-coins"), "");
    EXPECT_EQ(installedPrefs(), nullptr);
}

}  // namespace
}  // namespace engine
