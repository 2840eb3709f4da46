// Without a sound card the game's own line is the only word about it: OpenAL Soft and the ALSA
// library under it, which write a dozen lines of their own for one missing device, keep quiet.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/audio/openal_sound_device.h"

namespace {

enum Outcome { kQuietFailure = 0, kOpened = 1, kNoisy = 2, kNoReason = 3 };

// OpenAL Soft started with this configuration (ALSA's output, on a device no machine has), with
// what it writes to stderr caught in `captured`. OpenAL Soft reads its configuration once, when
// it starts, so this must be the first use of it in the process.
Outcome openMissingAlsaDevice(const std::string& config, const std::string& captured) {
    setenv("ALSOFT_DRIVERS", "alsa", 1);
    setenv("ALSOFT_CONF", config.c_str(), 1);
    unsetenv("ALSOFT_LOGLEVEL");
    std::fflush(stderr);
    const int savedStderr = dup(STDERR_FILENO);
    const int file = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, STDERR_FILENO);

    std::string why;
    const bool opened = engine::openOpenAlDevice(why) != nullptr;
    std::fflush(stderr);
    const bool noisy = lseek(STDERR_FILENO, 0, SEEK_END) > 0;
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);
    close(file);
    return opened ? kOpened : noisy ? kNoisy : why.empty() ? kNoReason : kQuietFailure;
}

TEST(OpenAlWithoutADevice, FailsWithAReasonAndWritesNothingOfItsOwn) {
    const auto folder = std::filesystem::temp_directory_path() / ("mudhaul_al_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string config = (folder / "alsoft.conf").string();
    const std::string captured = (folder / "stderr.txt").string();
    std::ofstream(config) << "[alsa]\ndevice = mudhaul_no_such_pcm\n";

    // In a fresh process of its own. Under an emulator, which can neither start this program again
    // from inside it nor fork it safely, in this one: there ctest gives each test its own process.
    const bool emulated = std::string_view(MUDHAUL_BINARY_LAUNCHER).size() > 0;
    if (emulated) {
        EXPECT_EQ(openMissingAlsaDevice(config, captured), kQuietFailure);
    } else {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_EXIT(_exit(openMissingAlsaDevice(config, captured)), ::testing::ExitedWithCode(kQuietFailure), "");
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
