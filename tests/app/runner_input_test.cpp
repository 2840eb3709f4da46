// The runner's input commands reach the game through the window's input path: a touch on a
// menu button goes through the UI's hit test and fires on release.

#include <gtest/gtest.h>

#include <string>

#include "support/mudhaul_process.h"

namespace {

// The main menu's Play button: centre (640, 340) on the canvas, 360x110.
TEST(RunnerInput, ATouchUpOnTheButtonItWentDownOnPressesIt) {
    // A press needs both ends on the button: from its centre and size it spans x 460 to 820 and y
    // 285 to 395, so the down at (600, 330) and the move to (700, 350) both stay inside.
    TempFolder data;
    const RunResult run = runScript(data.path(),
                                    "scene MainMenu\n"
                                    "touch down 0 600 330\n"
                                    "touch move 0 700 350\n"
                                    "frames 1\n"
                                    "dump\n"
                                    "touch up 0\n"
                                    "frames 1\n"
                                    "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    // Stops here on a wrong count, because the lines below index both dumps.
    ASSERT_EQ(run.dumps().size(), 2u);
    EXPECT_EQ(run.dumps()[0]["scene"], "MainMenu") << "held, not yet released";
    EXPECT_EQ(run.dumps()[1]["scene"], "ModeSelection");
}

TEST(RunnerInput, ATouchThatSlidesOffTheButtonPressesNothing) {
    TempFolder data;
    // The finger goes down on the button's centre, but y 600 is 205 above its top edge at 395. The
    // up command carries no position of its own, so the last move decides where the finger is let
    // go.
    const RunResult run = runScript(data.path(),
                                    "scene MainMenu\n"
                                    "touch down 4 640 340\n"
                                    "touch move 4 640 600\n"
                                    "touch up 4\n"
                                    "frames 2\n"
                                    "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(run.lastDump()["scene"], "MainMenu");
}

TEST(RunnerInput, WellFormedKeyPadAndTiltCommandsAreAccepted) {
    TempFolder data;
    const RunResult run = runScript(data.path(),
                                    "scene GamePlay\n"
                                    "key down Up\n"
                                    "pad button A down\n"
                                    "pad axis LeftTrigger 0.5\n"
                                    "tilt 0.3 0 -0.95\n"
                                    "frames 2\n"
                                    "key up Up\n"
                                    "pad button A up\n"
                                    "dump\n");
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    // The key, pad and tilt commands run no frame themselves, and neither does loading the scene,
    // so the count is exactly the 2 from the frames command.
    EXPECT_EQ(run.lastDump()["frame"], 2);
}

TEST(RunnerInput, ALongBadLineIsEchoedCutToTwoHundredBytes) {
    TempFolder data;
    const std::string word(5000, 'x');
    // The bad line is 5009 bytes long, 9 for "key down " and 5000 for the name. Quoting either one
    // whole would break the 700 limit below, while two pieces of 200 leave room for the wording
    // around them.
    const RunResult run = runScript(data.path(), "key down " + word + "\n");
    EXPECT_EQ(run.exitCode, 2);
    // Must be fatal: the next line dereferences the optional.
    ASSERT_TRUE(run.error().has_value()) << run.output;
    const std::string error = *run.error();
    EXPECT_LT(error.size(), 700u) << "the line and the name are each cut";
    EXPECT_NE(error.find("(cut)"), std::string::npos) << error;
    EXPECT_NE(error.find("no key"), std::string::npos) << error;
}

}  // namespace
