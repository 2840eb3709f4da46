// The runner's answers to what it cannot do: a bad script line gives one {"error"} naming the
// line (number and text) and ends the run with status 2; bad options give a message and status 2.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "support/mudhaul_process.h"

namespace {

// One row of the table below. A row should go wrong in one way only, so that the message it
// expects is the one given.
struct BadLine {
    // Used as the test's name, so it must be unique and hold only letters, digits and underscores.
    const char* name;
    // Lines are joined by \n, with no \n after the last; the test adds that one and counts them to
    // find the number of the bad line.
    const char* setUp;    // lines before the bad one (may be empty)
    const char* line;     // the bad line
    const char* message;  // part of the error after the line is named
};

// Set-up lines put the game where only the bad line can fail: "drive 2 0" runs in GamePlay, which
// has a truck, so its range is what is wrong. Limits are tested just past their edge: a day is
// 86400 s, or 5184000 frames at 60 a second, so 5184001 is refused. "press Yes" and "press Fly"
// expect the same answer, because a press needs an active button, while "call" complains of a
// missing one.
const BadLine kBadLines[] = {
    {"UnknownCommand", "", "frobnicate 3", "unknown command \"frobnicate\""},
    {"UnknownScene", "", "scene Nowhere", "no scene \"Nowhere\" in the build"},
    {"SceneWithoutName", "", "scene", "wrong number of arguments for scene"},
    {"SceneWithTwoNames", "", "scene MainMenu Intro", "wrong number of arguments for scene"},
    {"WaitWithoutSeconds", "", "wait", "wrong number of arguments for wait"},
    {"WaitForAWord", "", "wait soon", "SECONDS must be a number"},
    {"WaitNegative", "", "wait -1", "SECONDS must be a number"},
    {"WaitForever", "", "wait inf", "SECONDS must be a number"},
    {"FramesFraction", "", "frames 1.5", "N must be a whole number"},
    {"FramesNegative", "", "frames -3", "N must be a whole number"},
    {"FramesTwoCounts", "", "frames 1 2", "wrong number of arguments for frames"},
    {"FramesPastADay", "", "frames 5184001", "from 0 to 5184000 (a day of game time)"},
    {"WaitPastADay", "", "wait 86400.5", "from 0 to 86400 (a day of game time)"},
    {"TouchUnknownAction", "scene MainMenu", "touch tap 1 10 10", "touch takes down, move or up"},
    {"TouchDownWithoutPosition", "scene MainMenu", "touch down 1", "usage: touch down ID X Y"},
    {"TouchUpWithPosition", "scene MainMenu", "touch up 1 5 5", "usage: touch up ID"},
    {"TouchNegativeId", "scene MainMenu", "touch down -1 10 10", "ID must be a whole number from 0 to 99"},
    {"TouchBadPosition", "scene MainMenu", "touch down 1 left 10", "X and Y must be numbers"},
    {"TouchDownTwice", "scene MainMenu\ntouch down 1 5 5", "touch down 1 6 6", "pointer 1 is already down"},
    {"TouchMoveNotDown", "scene MainMenu", "touch move 3 5 5", "pointer 3 is not down"},
    {"TouchUpNotDown", "scene MainMenu", "touch up 3", "pointer 3 is not down"},
    {"KeyUnknown", "", "key down Hyper", "no key \"Hyper\" (keys: Up, Down"},
    {"KeyHeldSideways", "", "key left Up", "key takes down or up"},
    {"PadUnknownButton", "", "pad button Z down", "no pad button \"Z\""},
    {"PadButtonHalfway", "", "pad button A half", "a pad button is down or up"},
    {"PadAxisOutOfRange", "", "pad axis LeftX 1.5", "VALUE must be a number from -1 to 1"},
    {"PadUnknownKind", "", "pad stick LeftX 1", "pad takes button or axis"},
    {"TiltTooStrong", "", "tilt 0 0 40", "three numbers from -16 to 16"},
    {"TiltTwoNumbers", "", "tilt 0 1", "wrong number of arguments for tilt"},
    {"FocusSideways", "", "focus away", "focus takes out or in, not \"away\""},
    {"PrefIntNotANumber", "", "pref int levels three", "N must be a whole number"},
    {"PrefIntTooLarge", "", "pref int levels 99999999999", "N must be a whole number that fits 32 bits"},
    {"PrefIntExtraWord", "", "pref int levels 1 2", "wrong number of arguments for pref int"},
    {"PrefTextWithoutText", "", "pref text Control", "wrong number of arguments for pref"},
    {"PrefUnknownKind", "", "pref float speed 1", "pref takes int or text"},
    {"TeleportTwoNumbers", "", "teleport 1 2", "teleport needs X Y Z"},
    {"TeleportUnknownPlace", "", "teleport home", "teleport takes X Y Z [HEADING], goal, start or ford"},
    {"TeleportFordWithoutTruck", "scene MainMenu", "teleport ford", "has no truck"},
    {"WeatherUnknown", "scene GamePlay", "weather snow", "weather takes night-rain, not \"snow\""},
    {"WeatherWithoutCycle", "scene MainMenu", "weather night-rain", "has no day and night cycle"},
    {"TeleportBadNumber", "scene GamePlay", "teleport 1 up 3", "must be numbers"},
    {"TeleportWithoutTruck", "scene MainMenu", "teleport 1 2 3", "has no truck"},
    {"TeleportGoalWithoutGoal", "scene GamePlay\nframes 1", "teleport goal", "no active goal zone"},
    {"TeleportStartWithoutTruck", "scene MainMenu", "teleport start", "has no truck"},
    {"PressUnboundOperation", "scene MainMenu", "press Fly", "no active button bound to \"Fly\""},
    {"PressHiddenButton", "scene MainMenu", "press Yes", "no active button bound to \"Yes\""},
    {"CallUnboundOperation", "scene MainMenu", "call Fly", "no button bound to \"Fly\""},
    {"DumpWithArgument", "", "dump all", "wrong number of arguments for dump"},
    {"DriveWithoutATruck", "scene MainMenu", "drive 1 0", "scene \"MainMenu\" has no truck"},
    {"DriveThrottleOutOfRange", "scene GamePlay", "drive 2 0", "THROTTLE must be a number from -1 to 1"},
    {"DriveOneValue", "scene GamePlay", "drive 1", "wrong number of arguments for drive"},
    {"AutopilotWithoutAGoal", "scene GamePlay", "autopilot 30", "has no active goal zone"},
    {"AutopilotTooLong", "scene GamePlay", "autopilot 1e9", "SECONDS must be a number from 0 to 86400"},
    // Only http and https addresses leave the game; the rest are refused, not printed.
    {"LinkToAScript", "scene MainMenu", "call Link javascript:alert(1)",
     "not opening \"javascript:alert(1)\": it is not of the form scheme://host"},
    {"LinkToAFile", "scene MainMenu", "call Link file:///etc/passwd", "the scheme is not http or https"},
    {"HouseAdToAnIntent", "scene ModeSelection", "call Ad intent://scan/#Intent;scheme=zxing;end",
     "the scheme is not http or https"},
    {"LinkWithAUserName", "scene MainMenu", "call Link https://player@mud.example/", "user name or password"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadLine.
// Failures then show the script line instead of the bytes of the struct.
void PrintTo(const BadLine& bad, std::ostream* out) { *out << bad.line; }

class RunnerScriptErrors : public ::testing::TestWithParam<BadLine> {};

// Each row becomes a whole script: two filler lines, the set-up, the bad line and a dump. The
// answer must name the bad line by number and text, and the dump must never run.
TEST_P(RunnerScriptErrors, NameTheLineAndEndTheRunWithStatusTwo) {
    const BadLine& bad = GetParam();
    // A comment and a blank line count as lines too.
    const std::string setUp = std::string(bad.setUp).empty() ? "" : std::string(bad.setUp) + "\n";
    // Counted after the last \n is added, so it equals the number of set-up lines. TouchDownTwice
    // has two, and an empty set-up gives 0.
    const int setUpLines = static_cast<int>(std::count(setUp.begin(), setUp.end(), '\n'));
    // The first two lines are a comment and a blank, which puts the bad line at 3 when there is no
    // set-up.
    const std::string script = "# bad line ahead\n\n" + setUp + bad.line + "\ndump\n";
    TempFolder data;

    const RunResult run = runScript(data.path(), script);

    EXPECT_EQ(run.exitCode, 2) << run.output << run.errors;
    // Every line on standard output must parse as JSON, even in a run that fails.
    EXPECT_TRUE(run.notJson.empty());
    // Must hold before back() is called, which is undefined on an empty vector.
    ASSERT_FALSE(run.lines.empty()) << run.errors;
    ASSERT_TRUE(run.lines.back().contains("error")) << "the error is the last answer: " << run.output;
    const std::string error = run.lines.back().at("error").get<std::string>();
    const std::string named = "line " + std::to_string(3 + setUpLines) + " \"" + bad.line + "\"";
    EXPECT_NE(error.find(named), std::string::npos) << error << "\nshould name " << named;
    EXPECT_NE(error.find(bad.message), std::string::npos) << error;
    // No set-up in the table contains a dump, so any dump found here could only be the one after
    // the bad line.
    EXPECT_TRUE(run.dumps().empty()) << "nothing after the bad line runs";
}

// The generator names each test after its row, so a failure or a filter shows WaitNegative rather
// than an index.
INSTANTIATE_TEST_SUITE_P(Lines, RunnerScriptErrors, ::testing::ValuesIn(kBadLines),
                         [](const ::testing::TestParamInfo<BadLine>& param) { return std::string(param.param.name); });

// The byte \xe9 alone is not valid UTF-8, nor are \xff and \xfe. The first goes through a saved
// text into the dump and the others through the echoed line into the error, so both ways out have
// to cope with bad bytes.
TEST(RunnerScriptErrorsText, BytesThatAreNotUtf8StillGiveOneJsonLine) {
    TempFolder data;
    const RunResult run = runScript(data.path(), "pref text Name caf\xe9\ndump\nbogus\xff\xfe\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.notJson.empty()) << run.output;
    ASSERT_TRUE(run.error().has_value()) << run.output;
    EXPECT_NE(run.error()->find("line 3"), std::string::npos);
    const nlohmann::json dump = run.lastDump();
    // The three bytes ef bf bd are U+FFFD in UTF-8, put in place of the single stray byte.
    EXPECT_EQ(dump["prefs"]["Name"]["text"], "caf\xef\xbf\xbd") << "the stray byte shows as U+FFFD";
}

// Lines and saved texts have bounds: what is past them is refused, not kept in memory.
TEST(RunnerScriptErrorsText, ALineLongerThanTheBoundIsRefusedAndNothingAfterItRuns) {
    // The long line holds 200 * 1024 = 204800 letters besides the command, well over the bound of
    // 131072. The dump before it still runs, so lines are carried out as they come and the script
    // is not refused as a whole.
    TempFolder data;
    const std::string longLine = "pref text Name " + std::string(200 * 1024, 'x');
    const RunResult run = runScript(data.path(), "dump\n" + longLine + "\ndump\n");
    EXPECT_EQ(run.exitCode, 2) << run.errors;
    ASSERT_TRUE(run.error().has_value()) << run.output;
    EXPECT_NE(run.error()->find("line 2"), std::string::npos) << *run.error();
    EXPECT_NE(run.error()->find("longer than 131072 bytes"), std::string::npos) << *run.error();
    // An error that repeated the whole line would be over 200000 characters long.
    EXPECT_LT(run.error()->size(), 1000u) << "the line is echoed cut";
    EXPECT_EQ(run.dumps().size(), 1u) << "nothing after the long line runs";
}

// The limit is tested from both sides: 65536 letters are saved, and one more, 65537, is refused.
// Both lines stay under the 131072-byte line bound, so it is the text's own limit that answers.
TEST(RunnerScriptErrorsText, ASavedTextHoldsAtMost64KiB) {
    TempFolder data;
    const std::string fits(64 * 1024, 'a');
    const RunResult run =
        runScript(data.path(), "pref text Fits " + fits + "\npref text Long " + fits + "b\ndump\n");
    EXPECT_EQ(run.exitCode, 2) << run.errors;
    ASSERT_TRUE(run.error().has_value()) << run.output;
    EXPECT_NE(run.error()->find("at most 65536"), std::string::npos) << *run.error();

    // A second process reads the folder again, which shows that a value accepted before the error
    // is kept although the run ended with status 2, and that the refused one was not saved in
    // part.
    const RunResult after = runScript(data.path(), "dump\n");
    EXPECT_EQ(after.lastDump()["prefs"]["Fits"]["text"], fits);
    EXPECT_FALSE(after.lastDump()["prefs"].contains("Long"));
}

// One row of the options table. The message is looked for in the error stream, since bad options
// are not answered in JSON.
struct BadOptions {
    const char* name;
    // The data folder is not listed here; the test adds it.
    std::vector<std::string> arguments;
    const char* message;
};

// Both ways of giving a value appear, "--seed 1" and "--seed=-1". The seed 4294967296 is 2^32, one
// more than 32 bits hold. The rows with "InHeadless" give a good value in the wrong mode, while
// those with a bad render scale or lighting leave out --headless, so that the value is what is
// wrong.
const BadOptions kBadOptions[] = {
    {"Unknown", {"--headless", "--fast"}, "unknown option '--fast'"},
    {"StrayWord", {"--headless", "play"}, "unknown option 'play'"},
    {"SeedWithoutValue", {"--headless", "--seed"}, "--seed needs a value"},
    {"SeedNotANumber", {"--headless", "--seed", "abc"}, "--seed needs a whole number"},
    {"SeedNegative", {"--headless", "--seed=-1"}, "--seed needs a whole number"},
    {"SeedTooLarge", {"--headless", "--seed", "4294967296"}, "--seed needs a whole number"},
    {"SeedTwice", {"--headless", "--seed", "1", "--seed", "2"}, "--seed is given twice"},
    {"EmptyDataDir", {"--headless", "--data-dir="}, "--data-dir needs a folder"},
    {"SizeWithoutHeight", {"--headless", "--size", "800"}, "--size needs WIDTHxHEIGHT"},
    {"SizeZero", {"--headless", "--size", "0x600"}, "--size needs WIDTHxHEIGHT"},
    {"SizeInHeadless", {"--headless", "--size", "800x600"}, "--size belongs to the windowed game"},
    {"ScreenshotInHeadless", {"--headless", "--screenshot", "shot.png"}, "--screenshot belongs to the windowed game"},
    {"RenderScaleInHeadless", {"--headless", "--render-scale", "0.5"}, "--render-scale belongs to the windowed game"},
    {"RenderScaleTooSmall", {"--render-scale", "0.1"}, "--render-scale needs a number from 0.25 to 1 or auto"},
    {"RenderScaleNotANumber", {"--render-scale=half"}, "--render-scale needs a number from 0.25 to 1 or auto"},
    {"LightingInHeadless", {"--headless", "--lighting", "vertex"}, "--lighting belongs to the windowed game"},
    {"LightingUnknown", {"--lighting=flat"}, "--lighting needs pixel or vertex, not 'flat'"},
    {"LightingTwice", {"--lighting", "pixel", "--lighting", "vertex"}, "--lighting is given twice"},
    {"MissingScript", {"--headless", "--script", "/nonexistent/mudhaul-script.txt"}, "cannot open the script"},
};

// Shows the failing row as its command line, with the arguments separated by spaces.
void PrintTo(const BadOptions& bad, std::ostream* out) {
    for (const std::string& argument : bad.arguments) *out << argument << ' ';
}

class RunnerOptionErrors : public ::testing::TestWithParam<BadOptions> {};

TEST_P(RunnerOptionErrors, GiveAMessageAndStatusTwo) {
    TempFolder data;
    // A copy, because GetParam gives a const reference and the data folder has to be added.
    std::vector<std::string> arguments = GetParam().arguments;
    // The folder goes in front because some rows end in an option that lacks its value: after a
    // final "--seed", the word --data-dir would be taken as the seed. The EmptyDataDir row gives
    // that option itself, and a second one would be a different mistake.
    if (std::string(GetParam().name) != "EmptyDataDir")
        arguments.insert(arguments.begin(), {"--data-dir", data.path().string()});
    const RunResult run = runMudhaul(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find(GetParam().message), std::string::npos) << run.errors;
    // Standard output stays empty because the options are refused before any script line is
    // answered.
    EXPECT_TRUE(run.output.empty()) << "nothing runs: " << run.output;
}

// As with the script lines, the row's name becomes the test's name and must be unique.
INSTANTIATE_TEST_SUITE_P(Options, RunnerOptionErrors, ::testing::ValuesIn(kBadOptions),
                         [](const ::testing::TestParamInfo<BadOptions>& param) {
                             return std::string(param.param.name);
                         });

// Help is a normal answer, so it goes to standard output with status 0. Only key words are looked
// for, which leaves the wording around them free to change.
TEST(RunnerOptions, HelpListsTheOptionsAndCommands) {
    const RunResult run = runMudhaul({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* word :
         {"--headless", "--data-dir", "--seed", "--script", "--screenshot", "--size", "scene NAME", "press OPERATION",
          "call OPERATION", "wait SECONDS", "frames N", "teleport", "pref int", "pref text", "dump", "touch down ID X Y",
          "touch move", "touch up ID", "key down NAME", "key up NAME", "pad button", "pad axis", "tilt X Y Z",
          "focus out"})
        EXPECT_NE(run.output.find(word), std::string::npos) << word;
}

// The file has Windows line ends. A carriage return left on the first line would make the scene's
// name "MainMenu\r", which is not in the build.
TEST(RunnerOptions, ScriptFromAFileRunsLikeStandardInput) {
    TempFolder data;
    const std::filesystem::path script = data.path() / "boot.txt";
    {
        // The block closes the file, so all of it is written before the runner opens it.
        std::ofstream file(script);
        file << "scene MainMenu\r\nframes 2 # Windows line ends too\r\ndump\r\n";
    }
    const RunResult run = runMudhaul({"--headless", "--data-dir", data.path().string(), "--script", script.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    const nlohmann::json dump = run.lastDump();
    EXPECT_EQ(dump["scene"], "MainMenu");
    // Two frames show that the count was read properly with a comment and a carriage return behind
    // it.
    EXPECT_EQ(dump["frame"], 2);
}

}  // namespace
