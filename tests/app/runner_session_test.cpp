// The runner talks line by line: each command is answered before the next is read, and the main
// menu's quit ends the run cleanly.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/mudhaul_process.h"

namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// Takes the very next output line, so a test has to read the answers in the order it asked for
// them. Silence for 30 seconds is recorded as a failure but does not stop the test: the caller
// gets a null value, which then fails its own comparison. Parsing is told not to throw on
// malformed text.
json nextJson(MudhaulSession& session) {
    const std::optional<std::string> line = session.readLine(30s);
    EXPECT_TRUE(line.has_value()) << "no answer";
    return line ? json::parse(*line, nullptr, false) : json();
}

TEST(RunnerSession, AnswersEachLineBeforeReadingTheNext) {
    TempFolder data;
    MudhaulSession session({"--headless", "--data-dir", data.path().string(), "--script", "-"});

    // The input stays open after this line, so a runner that waited for the end of its input would
    // never answer and the read would time out.
    ASSERT_TRUE(session.send("dump"));
    EXPECT_EQ(nextJson(session)["dump"]["frame"], 0);

    // The frames command prints nothing on success; otherwise the read after the dump would pick
    // up its line instead.
    ASSERT_TRUE(session.send("frames 5"));
    ASSERT_TRUE(session.send("dump"));
    EXPECT_EQ(nextJson(session)["dump"]["frame"], 5);

    ASSERT_TRUE(session.send("scene Nowhere"));
    const json error = nextJson(session);
    EXPECT_TRUE(error.contains("error")) << error;
    EXPECT_EQ(session.finish(), 2);
}

TEST(RunnerSession, QuitFromTheMainMenuEndsTheRunAndKeepsTheSavedValues) {
    TempFolder data;
    // No scene command is given, so the run has to wait through the opening scenes before the
    // menu's buttons can be pressed.
    const RunResult run = runScript(data.path(),
                                    "wait 8.6\n"
                                    "pref int levels 5\n"
                                    "press Exitbutton\n"
                                    "press Yes\n"
                                    "dump\n");
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_TRUE(run.dumps().empty()) << "the run ended with the quit";
    EXPECT_FALSE(run.error().has_value()) << run.output;

    // A second process on the same folder can know the value only from disk, which shows that the
    // quit did not lose it.
    const RunResult again = runScript(data.path(), "dump\n");
    EXPECT_EQ(again.lastDump()["prefs"]["levels"], json({{"int", 5}}));
}

}  // namespace
