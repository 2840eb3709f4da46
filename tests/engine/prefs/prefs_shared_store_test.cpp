// Copies of the game started at the same moment on a fresh data folder share one store and lose
// no write.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/prefs_store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kCopies = 4;
constexpr int kWritesPerCopy = 10;
constexpr int kTrials = 15;

// Gives each copy its own keys, so no copy overwrites another: copy 2, write 7 gets "copy2-7" with
// the value 207. Values stay distinct as long as a copy makes at most 100 writes.
std::string keyOf(int copy, int write) { return "copy" + std::to_string(copy) + "-" + std::to_string(write); }

// Exit status: 0 when every write was saved without a message, 1 when not, 2 when messages came.
[[noreturn]] void runCopy(const fs::path& file, int copy, int startSignal) {
    char go = 0;
    // Blocks until the parent writes, so the copies open the store as close together as possible.
    // An end of file or an error ends the child with status 3.
    if (read(startSignal, &go, 1) != 1) _exit(3);
    std::ostringstream errors;
    auto store = PrefsStore::open(file, errors);
    for (int write = 0; write < kWritesPerCopy; ++write) store->setInt(keyOf(copy, write), copy * 100 + write);
    const bool saved = !store->hasUnsavedChanges() && !store->file().empty() && !store->readOnly();
    // Closed before the messages are looked at, so one that comes only while closing still counts.
    store.reset();
    if (!errors.str().empty()) fprintf(stderr, "copy %d: %s", copy, errors.str().c_str());
    _exit(!saved ? 1 : (errors.str().empty() ? 0 : 2));
}

TEST(PrefsSharedStore, CopiesStartedTogetherOnAFreshFolderKeepEveryWrite) {
    const fs::path folder = fs::temp_directory_path() / ("mudhaul-shared-" + std::to_string(getpid()));
    for (int trial = 0; trial < kTrials; ++trial) {
        // The folder is removed and not made again here, so the copies also race to create it.
        fs::remove_all(folder);
        const fs::path file = folder / "prefs.db";
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        std::vector<pid_t> copies;
        for (int copy = 0; copy < kCopies; ++copy) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // Without this, the child's own write end would keep its read from seeing an end
                // of file if the parent stopped early.
                close(start[1]);
                runCopy(file, copy, start[0]);
            }
            copies.push_back(child);
        }
        close(start[0]);
        const std::string go(kCopies, 'g');
        // One byte for each copy: a child takes exactly one, and all of them have been forked by
        // now.
        ASSERT_EQ(write(start[1], go.data(), go.size()), static_cast<ssize_t>(go.size()));
        close(start[1]);
        for (const pid_t child : copies) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0) << "trial " << trial << ": 1 = a write was not saved, 2 = a message";
        }
        std::ostringstream errors;
        auto store = PrefsStore::open(file, errors);
        for (int copy = 0; copy < kCopies; ++copy)
            for (int write = 0; write < kWritesPerCopy; ++write)
                ASSERT_EQ(store->getInt(keyOf(copy, write)), copy * 100 + write)
                    << "trial " << trial << ", " << keyOf(copy, write);
        EXPECT_EQ(errors.str(), "");
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
