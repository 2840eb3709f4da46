// The game killed by its pid at random moments while it saves: every write it answered is on
// disk with its value, and the store opens cleanly. A full disk keeps the old values on disk and
// the game playing on.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/prefs_store.h"
#include "support/mudhaul_process.h"

namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr int kKills = 100;
constexpr int kSlots = 6;
constexpr int kMaxWritesPerRun = 30;

std::vector<std::string> gameArguments(const TempFolder& data) {
    return {"--headless", "--data-dir", data.path().string(), "--script", "-"};
}

std::unique_ptr<engine::PrefsStore> openStore(const TempFolder& data, std::ostringstream& errors) {
    return engine::PrefsStore::open(data.path() / "prefs.db", errors);
}

unsigned seedFromEnvironment() {
    const char* seed = std::getenv("MUDHAUL_KILL_SEED");
    return seed != nullptr ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : std::random_device{}();
}

// Each slot takes ever larger values, so what the disk holds after a kill tells which write got there.
struct SlotWrites {
    int answered = 0;           // the last value the game answered, 0 for none
    std::vector<int> inFlight;  // values sent after it, in order
};

TEST(SavedValuesUnderKill, EveryAnsweredWriteSurvivesASigkillAtARandomMoment) {
    const unsigned seed = seedFromEnvironment();
    SCOPED_TRACE("MUDHAUL_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    TempFolder data;
    std::array<SlotWrites, kSlots> slots{};
    int nextValue = 1;

    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        MudhaulSession game(gameArguments(data));
        const int writes = std::uniform_int_distribution<int>(1, kMaxWritesPerRun)(random);
        std::vector<int> slotOfWrite;
        std::string script;
        for (int write = 0; write < writes; ++write) {
            const int slot = std::uniform_int_distribution<int>(0, kSlots - 1)(random);
            slotOfWrite.push_back(slot);
            slots[slot].inFlight.push_back(nextValue);
            script += "pref int slot" + std::to_string(slot) + " " + std::to_string(nextValue++) + "\ndump\n";
        }
        ASSERT_TRUE(game.send(script));

        // Read some answers, then kill at a random moment among the writes still going on.
        const int toAnswer = std::uniform_int_distribution<int>(0, writes)(random);
        for (int write = 0; write < toAnswer; ++write) {
            const std::optional<std::string> answer = game.readLine(60s);
            ASSERT_TRUE(answer.has_value()) << "the game stopped answering";
            const json dump = json::parse(*answer, nullptr, false);
            SlotWrites& slot = slots[slotOfWrite[write]];
            const int value = slot.inFlight.front();
            ASSERT_EQ(dump["dump"]["prefs"]["slot" + std::to_string(slotOfWrite[write])], json({{"int", value}}));
            slot.answered = value;
            slot.inFlight.erase(slot.inFlight.begin());
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
        EXPECT_EQ(game.killNow(), SIGKILL);

        std::ostringstream errors;
        auto store = openStore(data, errors);
        EXPECT_EQ(errors.str(), "") << "the store opens as it is";
        ASSERT_FALSE(store->readOnly());
        for (int index = 0; index < kSlots; ++index) {
            SlotWrites& slot = slots[index];
            const int onDisk = store->getInt("slot" + std::to_string(index));
            bool known = onDisk == slot.answered;
            for (std::size_t later = 0; later < slot.inFlight.size() && !known; ++later) {
                known = onDisk == slot.inFlight[later];
                // Written after all: what came before it is done with.
                if (known) slot.inFlight.erase(slot.inFlight.begin(), slot.inFlight.begin() + later + 1);
            }
            ASSERT_TRUE(known) << "slot" << index << " holds " << onDisk << ", last answered " << slot.answered;
            slot.answered = onDisk;
            slot.inFlight.clear();  // never written, and never will be
        }
    }
}

// Writes past `bytes` of any file fail as on a full disk (EFBIG, not a signal) for the game only.
void limitFileSize(pid_t pid, rlim_t bytes) {
    const rlimit limit{bytes, bytes};
    ASSERT_EQ(prlimit(pid, RLIMIT_FSIZE, &limit, nullptr), 0);
}

TEST(SavedValuesUnderKill, AFullDiskKeepsTheOldValuesAndTheGameRunning) {
    TempFolder data;
    {
        std::ostringstream errors;
        auto store = openStore(data, errors);
        store->setInt("levels", 5);
        store->setText("Control", "Tilt");
    }
    // SIGXFSZ at its default, as a shell leaves it: the game itself must not die of it.
    std::signal(SIGXFSZ, SIG_DFL);
    MudhaulSession game(gameArguments(data));
    ASSERT_TRUE(game.send("dump"));
    ASSERT_TRUE(game.readLine(60s).has_value()) << "the game did not start";
    limitFileSize(game.pid(), 1);

    ASSERT_TRUE(game.send("pref int levels 9\npref text Control Steering\nscene MainMenu\nframes 30\ndump"));
    const std::optional<std::string> answer = game.readLine(60s);
    ASSERT_TRUE(answer.has_value()) << "the game stopped when saving failed";
    const json dump = json::parse(*answer, nullptr, false);
    EXPECT_EQ(dump["dump"]["scene"], "MainMenu");
    EXPECT_EQ(dump["dump"]["prefs"]["levels"], json({{"int", 9}})) << "the game plays on with what it was given";
    EXPECT_EQ(game.finish(), 0);

    std::ostringstream errors;
    auto store = openStore(data, errors);
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(store->getInt("levels"), 5);
    EXPECT_EQ(store->getText("Control"), "Tilt");
}

// `ulimit -f` below what a fresh store needs (its -shm alone is 32 KiB): the game starts, says
// why nothing will be saved, and plays on.
TEST(SavedValuesUnderKill, AFileSizeLimitAtStartLeavesTheGamePlayingFromMemory) {
    TempFolder data;
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tight = saved;
    tight.rlim_cur = 16 * 1024;  // inherited by the game; the hard limit stays, to restore ours
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    // The game's output goes to pipes, which the limit does not touch.
    const RunResult run = runScript(data.path(), "pref int levels 3\ndump\n");
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);

    ASSERT_EQ(run.exitCode, 0) << "the game died at start: " << run.errors;
    EXPECT_EQ(run.lastDump()["prefs"]["levels"], json({{"int", 3}}));
    EXPECT_NE(run.errors.find("file-size limit"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("will not be saved"), std::string::npos) << run.errors;
}

}  // namespace
