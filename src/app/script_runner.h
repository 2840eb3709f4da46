#pragma once
// The headless runner's script interpreter: one command per line, each answered before the next
// is read. The game runs 1/60 s of real time per frame. Build index 0 is loaded before the first
// command that needs a scene, unless a `scene` command comes first (`pref` needs none, so saved
// values can be set before the game starts).
//
// When each command's effects are visible (to the next line, and to `dump`):
//   scene      the old scene is gone and the new one built and started (awake, onEnable, start);
//              no update has run and no game time passed; the frame count is unchanged
//   press/call the operation ran, then one frame, as a tap does in the window, so a scene load
//              it asks for has happened
//   wait/frames the frames have run (at most 86,400 s or 5,184,000 frames: a day of game time)
//   touch/key/pad/mouse/tilt/focus  the input state has changed at once, between frames (a touch up on the
//              button it went down on presses it then); the game reads it during the next frame
//   weather    night-rain: the level's sky is at its first night and the ground soaked, one frame
//              on (its shower has begun)
//   pref, dump at once
//
// Output goes to `out` as JSON lines: {"log"} for each line of the game's log when it is written,
// {"engineError"} for each fault the engine finds in scene content, {"url"} for each address
// opened, {"dump"} for `dump`, and {"error"} naming the line (cut to 200 bytes) of a command that
// cannot be done, which ends the run with exit status 2.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "app/json_lines.h"
#include "app/script_line.h"
#include "app/truck_placement.h"

class GameBoot;
class Scene;
class UiButton;

class ScriptRunner {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    static constexpr int kExitOk = 0;
    static constexpr int kExitError = 2;
    // A script line holds a saved text of at most 64 KiB and its command; a longer one is refused
    // unread (its bytes are skipped, not kept).
    static constexpr std::size_t kMaxLineBytes = 128 * 1024;
    // One day of game time: the longest `wait` and `frames` take.
    static constexpr double kLongestWaitSeconds = 86'400.0;
    static constexpr long long kMostFrames = 5'184'000;

    ScriptRunner(GameBoot& game, JsonLines& out);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs lines until the script ends, a command fails or the game quits; the exit status.
    int run(std::istream& script);
    // Runs one line; false when the run ends with it (an error, or the game quit).
    bool runLine(int number, std::string_view text);
    bool failed() const { return failed_; }

    // Plays from build index 0 until the main menu has run its first frame (the opening scenes).
    // False, with a message on `errors`, if it does not get there.
    bool playOpeningScenes(std::ostream& errors);

    // Called after each scene load (the opening scenes report their progress with it).
    std::function<void(const Scene&)> onSceneEntered;
    // Called before each frame the script runs (the window reads its events there).
    std::function<void()> beforeFrame;
    // Hands each address the game opens, once it has passed the http/https check, to the
    // desktop's browser (the window sets it; headless the address is only printed).
    std::function<void(std::string_view)> openInBrowser;

private:
    using Result = std::optional<std::string>;  // an error message, or nothing when done

    Result runCommand(const ScriptLine& line);
    Result scene(const ScriptLine& line);
    Result press(const ScriptLine& line);
    Result call(const ScriptLine& line);
    Result wait(const ScriptLine& line);
    Result frames(const ScriptLine& line);
    Result drive(const ScriptLine& line);
    Result autopilot(const ScriptLine& line);
    Result teleport(const ScriptLine& line);
    Result pref(const ScriptLine& line);
    Result dump(const ScriptLine& line);
    // Input, through the same path as the window's events (script_input_commands.cpp).
    Result touch(const ScriptLine& line);
    Result key(const ScriptLine& line);
    Result pad(const ScriptLine& line);
    Result mouse(const ScriptLine& line);
    Result tilt(const ScriptLine& line);
    Result focus(const ScriptLine& line);    // script_focus_command.cpp
    Result weather(const ScriptLine& line);  // script_weather_command.cpp

    // Prints an address the game opens, or keeps why it is refused for the line's answer.
    void openAddress(std::string_view address);
    void ensureScene();
    void runFrames(std::uint64_t count);
    void sceneLoaded(const Scene& scene);
    bool sceneHasRunAFrame() const;
    bool quitting() const;

    GameBoot* game_;
    JsonLines* out_;
    bool failed_ = false;
    std::optional<std::string> refusedAddress_;  // why the game's last address was not opened
    std::uint64_t sceneLoadedAfterFrame_ = 0;  // the frame count when the scene was loaded
    // The truck's pose after the scene's start-up, for `teleport start`.
    std::optional<TruckPose> truckStart_;
};
