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

// In a child process, so OpenAL Soft starts afresh with this configuration: ALSA's output, on a
// device no machine has.
[[noreturn]] void openMissingAlsaDevice(const std::string& config, const std::string& captured) {
    setenv("ALSOFT_DRIVERS", "alsa", 1);
    setenv("ALSOFT_CONF", config.c_str(), 1);
    unsetenv("ALSOFT_LOGLEVEL");
    std::fflush(stderr);
    const int file = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, STDERR_FILENO);

    std::string why;
    const bool opened = engine::openOpenAlDevice(why) != nullptr;
    std::fflush(stderr);
    const bool noisy = lseek(STDERR_FILENO, 0, SEEK_END) > 0;
    _exit(opened ? kOpened : noisy ? kNoisy : why.empty() ? kNoReason : kQuietFailure);
}

TEST(OpenAlWithoutADevice, FailsWithAReasonAndWritesNothingOfItsOwn) {
    // A fresh process, unless the tests run under an emulator, which cannot start this program
    // again from inside it; there ctest runs each test in a process of its own anyway.
    const bool emulated = std::string_view(MUDHAUL_BINARY_LAUNCHER).size() > 0;
    GTEST_FLAG_SET(death_test_style, emulated ? "fast" : "threadsafe");
    const auto folder = std::filesystem::temp_directory_path() / ("mudhaul_al_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string config = (folder / "alsoft.conf").string();
    std::ofstream(config) << "[alsa]\ndevice = mudhaul_no_such_pcm\n";

    EXPECT_EXIT(openMissingAlsaDevice(config, (folder / "stderr.txt").string()), ::testing::ExitedWithCode(kQuietFailure),
                "");
    std::filesystem::remove_all(folder);
}

}  // namespace
