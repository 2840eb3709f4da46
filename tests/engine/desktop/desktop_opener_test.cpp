// The desktop opener: the address reaches the opener program as one argument, untouched, and
// nothing but a valid web address is handed over.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "engine/core/runtime.h"
#include "engine/desktop/desktop_opener.h"

namespace {

namespace fs = std::filesystem;

// A fake opener that records how many arguments it got and each one, a line apiece.
class DesktopOpenerTest : public ::testing::Test {
protected:
    DesktopOpenerTest() {
        // The process id and the test's name go into the folder name, so tests running side by
        // side do not share a calls file.
        dir = fs::temp_directory_path() / ("mudhaul_opener_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        fakeOpener = dir / "fake-open";
        // The script writes the argument count and then each argument on its own line, since
        // printf repeats its format for each one. It appends, so several starts add up in one
        // file.
        std::ofstream(fakeOpener) << "#!/bin/sh\n"
                                     "printf '%s\\n' \"$#\" \"$@\" >> '"
                                  << (dir / "calls").string() << "'\n";
        // Without the execute permission the script could not be started as a program.
        fs::permissions(fakeOpener, fs::perms::owner_all);
        runtime.log().sink = [](engine::LogLevel, std::string_view) {};
    }
    ~DesktopOpenerTest() override { fs::remove_all(dir); }

    // The file does not exist until the fake opener has run, and then this gives an empty string.
    // Call waitForOpeners first, or a running opener may not have written yet.
    std::string calls() {
        std::ifstream in(dir / "calls");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string lastLogLine() {
        const auto lines = runtime.log().errors();
        return lines.empty() ? std::string() : lines.back();
    }

    engine::Runtime runtime;
    fs::path dir;
    fs::path fakeOpener;
};

TEST_F(DesktopOpenerTest, ShellCharactersReachTheOpenerVerbatimAsOneArgument) {
    engine::DesktopOpener opener(fakeOpener.string());
    // If a shell read this, the part after the semicolon would create a file named pwned. ${IFS}
    // takes the place of a space, because an address with a real space is refused before it gets
    // that far.
    const std::string address = "https://example.com/a;touch${IFS}pwned&b=$(id)|`id`'\"*";
    ASSERT_TRUE(opener.open(address));
    opener.waitForOpeners();  // the two openers would otherwise race to write their lines
    ASSERT_TRUE(opener.open("http://example.com/second"));
    opener.waitForOpeners();

    // The 1 before each address is the argument count; an address split at a special character
    // would give a larger one.
    EXPECT_EQ(calls(), "1\n" + address + "\n1\nhttp://example.com/second\n");
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
    EXPECT_EQ(runtime.log().totalWritten(), 0u);
}

TEST_F(DesktopOpenerTest, RefusedAddressesNeverStartTheOpenerAndSayWhy) {
    engine::DesktopOpener opener(fakeOpener.string());
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    EXPECT_EQ(lastLogLine(), "Not opening 'file:///etc/passwd': the scheme is not http or https");
    EXPECT_FALSE(opener.open("https://example.com/ $(id)"));
    EXPECT_NE(lastLogLine().find("a space"), std::string::npos) << lastLogLine();
    EXPECT_FALSE(opener.open(""));
    // Waiting first makes the empty result mean something: an opener started by mistake would have
    // had time to write.
    opener.waitForOpeners();
    EXPECT_EQ(calls(), "");
}

TEST_F(DesktopOpenerTest, AMissingOpenerIsReportedNotFatal) {
    engine::DesktopOpener opener((dir / "no-such-opener").string());
    // Nothing is waited for here, so the failed start must be known by the time open returns. The
    // first opener is a full path, the second a bare name to be looked up.
    EXPECT_FALSE(opener.open("https://example.com/"));
    EXPECT_NE(lastLogLine().find("Could not start"), std::string::npos) << lastLogLine();

    engine::DesktopOpener onPath("mudhaul-no-such-opener-on-path");
    EXPECT_FALSE(onPath.open("https://example.com/"));
}

}  // namespace
