/*
 * Runs the game from a text script. run reads bounded lines, runLine splits a line, and runCommand
 * finds its handler in a table; the handler checks its arguments, acts on the scene and moves the
 * game on in fixed steps through runFrames. It returns nothing on success or an error text, which
 * runLine writes out and which ends the run. Callbacks set in the constructor bring back what
 * happens during frames: a refused address waits in refusedAddress_ for the current line's answer,
 * and the truck's pose at each scene load waits in truckStart_ for a later teleport.
 */
#include "app/script_runner.h"

#include <cmath>
#include <istream>
#include <limits>
#include <utility>
#include <ostream>
#include <vector>

#include "app/autopilot.h"
#include "app/game_boot.h"
#include "app/state_dump.h"
#include "content/game_statics.h"
#include "engine/core/bounded_line.h"
#include "engine/core/runtime.h"
#include "engine/desktop/web_address.h"
#include "engine/prefs/prefs_value.h"
#include "platform/ads_manager.h"
#include "platform/game_object.h"
#include "platform/player_prefs.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

namespace {

// Means no upper limit in the command table: call and pref can end in free text, which may split
// into many words.
constexpr std::size_t kRestOfLine = std::numeric_limits<std::size_t>::max();
// Game time, not clock time: playOpeningScenes turns it into a frame count, so a slow machine gets
// as many frames as a fast one.
constexpr double kOpeningScenesLimitSeconds = 60.0;

std::string describe(const ScriptLine& line, std::string_view message) {
    return "line " + std::to_string(line.number) + " " + inQuotes(line.text) + ": " + std::string(message);
}

std::string sceneNames(const engine::Runtime& runtime) {
    std::string names;
    for (const engine::SceneEntry& entry : runtime.scenes()) names += (names.empty() ? "" : ", ") + entry.name;
    return names;
}

// Buttons come in the order the scene walks its objects. One that is not interactable is still
// listed, so that coverDescription can give that as the reason. The pointers belong to the scene
// and are good only while its objects live.
std::vector<UiButton*> activeButtonsBoundTo(const Scene& scene, std::string_view operation) {
    std::vector<UiButton*> buttons;
    scene.forEachObject([&](GameObject& object) {
        if (object.pendingDestroy() || !object.activeInHierarchy()) return;
        UiButton* button = object.getComponent<UiButton>();
        if (button && button->operation == operation) buttons.push_back(button);
    });
    return buttons;
}

// Explains a press that found no reachable button. The disabled state is tested first, since it
// stops the press whatever lies at the tap point. A null `reached` means the hit test returned no
// button there.
std::string coverDescription(const UiButton& pressed, const UiButton* reached) {
    const std::string name = inQuotes(pressed.gameObject().name());
    if (!pressed.interactable) return "the button " + name + " is not interactable";
    if (reached)
        return "the button " + name + " is covered: a tap at its centre reaches " +
               inQuotes(reached->gameObject().name()) + " (bound to " + inQuotes(reached->operation) + ")";
    return "the button " + name + " is covered: a tap at its centre reaches no button (a lock or panel takes it)";
}

}  // namespace

// The callbacks capture `this`, so the runner must stay at one address, and the game and the
// output must outlive it. A scene loaded before construction does not pass through sceneLoaded, so
// its truck start is not recorded.
ScriptRunner::ScriptRunner(GameBoot& game, JsonLines& out) : game_(&game), out_(&out) {
    engine::Runtime& runtime = game.runtime();
    runtime.log().sink = [this](engine::LogLevel level, std::string_view line) {
        out_->log(line, level == engine::LogLevel::Error);
    };
    runtime.onOpenUrl = [this](std::string_view address) { openAddress(address); };
    runtime.onSceneLoaded = [this](Scene& scene) { sceneLoaded(scene); };
}

// Unhooks what the constructor installed; a later log line, address or scene load would otherwise
// call into a destroyed object.
ScriptRunner::~ScriptRunner() {
    engine::Runtime& runtime = game_->runtime();
    runtime.log().sink = nullptr;
    runtime.onOpenUrl = nullptr;
    runtime.onSceneLoaded = nullptr;
}

int ScriptRunner::run(std::istream& script) {
    std::string text;
    bool cut = false;
    int number = 0;
    while (engine::readBoundedLine(script, text, kMaxLineBytes, cut)) {
        // Blank lines are counted too, so an error gives the line's place in the script as
        // written.
        ++number;
        // A cut line must not reach runLine: with part of its text missing it could still be a
        // valid command, such as a call with a shortened TEXT.
        if (cut) {
            const ScriptLine line = splitScriptLine(number, text);
            out_->error(describe(line, "the line is longer than " + std::to_string(kMaxLineBytes) +
                                           " bytes; it is not run"));
            failed_ = true;
            break;
        }
        if (!runLine(number, text)) break;
    }
    // failed_ is kept between calls, so a failure in an earlier runLine also gives status 2. A
    // quit by the game, with no error, gives 0.
    return failed_ ? kExitError : kExitOk;
}

bool ScriptRunner::runLine(int number, std::string_view text) {
    if (quitting()) return false;
    const ScriptLine line = splitScriptLine(number, text);
    // Blank lines must stop here: runCommand reads words.front(), which needs at least one word.
    if (line.blank()) return true;
    Result error = runCommand(line);
    // A handler does not see that the game tried to open a refused address during its frames, so
    // its success is turned into a failure here. The exchange empties refusedAddress_; a plain
    // move would leave the optional engaged and fail the next line too. A handler's own error
    // comes first.
    if (!error && refusedAddress_) error = std::exchange(refusedAddress_, std::nullopt);
    if (error) {
        out_->error(describe(line, *error));
        failed_ = true;
        return false;
    }
    return !quitting();
}

void ScriptRunner::openAddress(std::string_view address) {
    // An empty answer means the address is acceptable. If several are refused during one command,
    // the first is kept. It is stored rather than printed because this callback does not know the
    // script line that the error has to name.
    if (const std::string problem = engine::webAddressProblem(address); !problem.empty()) {
        if (!refusedAddress_) refusedAddress_ = "not opening " + inQuotes(address) + ": " + problem;
        return;
    }
    out_->url(address);
    if (openInBrowser) openInBrowser(address);
}

bool ScriptRunner::playOpeningScenes(std::ostream& errors) {
    ensureScene();
    // The cast drops the fraction. kFrameSeconds is a float slightly above 1/60, so the quotient
    // falls just short of 3600 and the limit is 3599 frames.
    const auto limit = static_cast<std::uint64_t>(kOpeningScenesLimitSeconds / kFrameSeconds);
    engine::Runtime& runtime = game_->runtime();
    for (std::uint64_t frame = 0; frame < limit && !quitting(); ++frame) {
        runFrames(1);
        // The name alone is not enough, because a menu that has just been loaded has yet to run a
        // frame. The second test holds the loop until the frame count has passed the value stored
        // at the load.
        if (runtime.scene().name() == "MainMenu" && sceneHasRunAFrame()) return true;
    }
    // A quit during the opening returns true with no message, so a caller that needs the menu must
    // ask about the quit itself.
    if (quitting()) return true;
    errors << "mudhaul: the opening scenes did not reach the main menu within " << kOpeningScenesLimitSeconds
           << " s (now in \"" << runtime.scene().name() << "\")\n";
    return false;
}

ScriptRunner::Result ScriptRunner::runCommand(const ScriptLine& line) {
    struct Command {
        std::string_view name;
        std::size_t minArguments;
        std::size_t maxArguments;
        std::string_view usage;
        Result (ScriptRunner::*run)(const ScriptLine&);
    };
    // Counts leave out the command word: "drive 1 0" is three words and two arguments. They are
    // checked before the handler runs, so a handler may index words up to its minimum untested. A
    // new command needs a row here and its name in the unknown-command text below, which is
    // written out by hand.
    static constexpr Command commands[] = {
        {"scene", 1, 1, "scene NAME", &ScriptRunner::scene},
        {"press", 1, 1, "press OPERATION", &ScriptRunner::press},
        {"call", 1, kRestOfLine, "call OPERATION [TEXT]", &ScriptRunner::call},
        {"wait", 1, 1, "wait SECONDS", &ScriptRunner::wait},
        {"frames", 1, 1, "frames N", &ScriptRunner::frames},
        {"drive", 2, 2, "drive THROTTLE STEER", &ScriptRunner::drive},
        {"autopilot", 1, 1, "autopilot SECONDS", &ScriptRunner::autopilot},
        {"teleport", 1, 4, "teleport X Y Z [HEADING], teleport goal or teleport start", &ScriptRunner::teleport},
        {"pref", 3, kRestOfLine, "pref int KEY N or pref text KEY TEXT", &ScriptRunner::pref},
        {"dump", 0, 0, "dump", &ScriptRunner::dump},
        {"touch", 2, 4, "touch down ID X Y, touch move ID X Y or touch up ID", &ScriptRunner::touch},
        {"key", 2, 2, "key down NAME or key up NAME", &ScriptRunner::key},
        {"pad", 3, 3, "pad button NAME down|up or pad axis NAME VALUE", &ScriptRunner::pad},
        {"mouse", 3, 3, "mouse move DX DY or mouse button 1|2 down|up", &ScriptRunner::mouse},
        {"tilt", 3, 3, "tilt X Y Z", &ScriptRunner::tilt},
        {"focus", 1, 1, "focus out or focus in", &ScriptRunner::focus},
        {"weather", 1, 1, "weather night-rain", &ScriptRunner::weather},
    };
    const std::string_view name = line.words.front();
    const std::size_t arguments = line.words.size() - 1;
    for (const Command& command : commands) {
        if (command.name != name) continue;
        if (arguments < command.minArguments || arguments > command.maxArguments)
            return "wrong number of arguments for " + std::string(name) + " (usage: " + std::string(command.usage) +
                   ")";
        return (this->*command.run)(line);
    }
    return "unknown command " + inQuotes(name) +
           " (commands: scene, press, call, wait, frames, drive, autopilot, teleport, pref, dump, touch, key, "
           "pad, mouse, tilt, focus, weather)";
}

ScriptRunner::Result ScriptRunner::scene(const ScriptLine& line) {
    engine::Runtime& runtime = game_->runtime();
    const engine::SceneEntry* entry = runtime.findScene(line.words[1]);
    if (!entry) return "no scene " + inQuotes(line.words[1]) + " in the build (scenes: " + sceneNames(runtime) + ")";
    runtime.loadSceneNow(*entry);
    return {};
}

ScriptRunner::Result ScriptRunner::press(const ScriptLine& line) {
    ensureScene();
    const std::string_view operation = line.words[1];
    Scene& current = game_->runtime().scene();
    const std::vector<UiButton*> buttons = activeButtonsBoundTo(current, operation);
    if (buttons.empty())
        return "no active button bound to " + inQuotes(operation) + " in scene " + inQuotes(current.name());
    for (UiButton* button : buttons) {
        const Vec2 centre = Ui::screenRect(button->gameObject()).centre();
        // Several buttons may share an operation. The first one that the hit test finds at its own
        // centre is tapped, and the handler then returns, so one press taps at most one button.
        if (Ui::hitTest(centre) != button) continue;
        Ui::tap(centre);
        runFrames(1);
        return {};
    }
    // With every candidate blocked, the error speaks of the first, even if the others are blocked
    // for a different reason.
    const UiButton& first = *buttons.front();
    return coverDescription(first, Ui::hitTest(Ui::screenRect(first.gameObject()).centre()));
}

ScriptRunner::Result ScriptRunner::call(const ScriptLine& line) {
    ensureScene();
    const std::string operation(line.words[1]);
    Scene& current = game_->runtime().scene();
    // Unlike press, this makes no hit test, so a covered button can still be run. The lookup with
    // false is made when the one with true finds nothing.
    const UiButton* button = Ui::findButton(operation, true);
    if (!button) button = Ui::findButton(operation, false);
    if (!button) return "no button bound to " + inQuotes(operation) + " in scene " + inQuotes(current.name());
    if (!button->target) return "the button " + inQuotes(button->gameObject().name()) + " has no target";
    // More than two words means that TEXT was given; otherwise the argument stored on the button
    // is used. "call Open 3" passes 3, and "call Open" passes the button's own.
    const std::string_view text = line.words.size() > 2 ? line.restAfter(1) : std::string_view(button->argument);
    if (!button->target->runOperation(operation, text))
        return "the target of the button " + inQuotes(button->gameObject().name()) + " has no operation " +
               inQuotes(operation);
    runFrames(1);
    return {};
}

ScriptRunner::Result ScriptRunner::wait(const ScriptLine& line) {
    const auto seconds = parseDecimal(line.words[1]);
    if (!seconds || *seconds < 0.0 || *seconds > kLongestWaitSeconds)
        return "SECONDS must be a number from 0 to 86400 (a day of game time), not " + inQuotes(line.words[1]);
    // Loading waits until the argument has passed its check, so a mistyped line leaves the game
    // untouched. The handlers for frames, drive, autopilot and teleport keep the same order.
    ensureScene();
    // Rounds to the nearest frame: 1 s divides to just under 60, which a bare cast would make 59.
    // A wait of 0.01 s is 0.6 of a frame and runs one; 0.005 s is 0.3 and runs none.
    runFrames(static_cast<std::uint64_t>(std::llround(*seconds / static_cast<double>(kFrameSeconds))));
    return {};
}

ScriptRunner::Result ScriptRunner::frames(const ScriptLine& line) {
    const auto count = parseWholeNumber(line.words[1]);
    // The sign is checked before the cast to an unsigned count, where -1 would become a vast
    // number of frames.
    if (!count || *count < 0 || *count > kMostFrames)
        return "N must be a whole number of frames from 0 to 5184000 (a day of game time), not " +
               inQuotes(line.words[1]);
    ensureScene();
    runFrames(static_cast<std::uint64_t>(*count));
    return {};
}

ScriptRunner::Result ScriptRunner::drive(const ScriptLine& line) {
    float values[2];
    for (std::size_t i = 1; i <= 2; ++i) {
        const auto value = parseDecimal(line.words[i]);
        if (!value || *value < -1.0 || *value > 1.0)
            return std::string(i == 1 ? "THROTTLE" : "STEER") + " must be a number from -1 to 1, not " +
                   inQuotes(line.words[i]);
        values[i - 1] = static_cast<float>(*value);
    }
    ensureScene();
    Scene& current = game_->runtime().scene();
    if (!findTruck(current)) return "scene " + inQuotes(current.name()) + " has no truck (no object tagged \"Player\")";
    // A negative throttle is the brake, which drives backwards once the truck has stopped.
    DriverInput input;
    // Splits one signed value into two pedals, at most one of them above zero: -0.4 gives throttle
    // 0 and brake 0.4.
    input.throttle = std::max(values[0], 0.0f);
    input.brake = std::max(-values[0], 0.0f);
    input.steer = values[1];
    // Sets the input without running a frame; a later command that runs frames, such as wait, lets
    // the truck respond.
    Driver::hold(input);
    return {};
}

namespace {
// The water zone nearest `from` that is a ford (tagged "Water", not the pool of a hazard tagged
// "enemy2"); null when there is none.
const GameObject* nearestFord(const Scene& scene, Vec3 from) {
    const GameObject* nearest = nullptr;
    float nearestDistance = 0.0f;
    scene.forEachObject([&](GameObject& object) {
        if (!object.activeInHierarchy() || !object.compareTag("Water")) return;
        // The tag is looked for on the immediate parent alone, so a hazard's pool must be its
        // direct child to be passed over.
        if (object.parent() && object.parent()->compareTag("enemy2")) return;
        const float distance = glm::length(object.transform().position() - from);
        // nearestDistance means nothing until `nearest` is set, hence the null test first. The
        // strict comparison keeps the earlier object on a tie.
        if (!nearest || distance < nearestDistance) {
            nearest = &object;
            nearestDistance = distance;
        }
    });
    return nearest;
}

// The outcome flags of the level controllers that are raised now, into `raised` (kept between
// frames, so a driven frame takes nothing from the heap).
void readOutcomeFlags(std::vector<bool>& raised) {
    raised.clear();
    // Rows grouped by owner must hold a bool, as std::get throws for any other type. Flags land in
    // table order, so an index means the same row in both readings that anyNewlyRaised compares.
    for (const GameStatic& row : gameStatics())
        if (row.groupedByOwner) raised.push_back(*std::get<StaticField<bool>>(row.field).at);
}
// A flag already up at the start is ignored: before {1, 0} with now {1, 1} gives true, with now
// {1, 0} false. `before` must be at least as long as `now`.
bool anyNewlyRaised(const std::vector<bool>& before, const std::vector<bool>& now) {
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i] && !before[i]) return true;
    return false;
}
}  // namespace

ScriptRunner::Result ScriptRunner::autopilot(const ScriptLine& line) {
    const auto seconds = parseDecimal(line.words[1]);
    if (!seconds || *seconds < 0.0 || *seconds > kLongestWaitSeconds)
        return "SECONDS must be a number from 0 to 86400 (a day of game time), not " + inQuotes(line.words[1]);
    ensureScene();
    Scene& current = game_->runtime().scene();
    if (!findTruck(current)) return "scene " + inQuotes(current.name()) + " has no truck (no object tagged \"Player\")";
    if (!current.findWithTag("parking"))
        return "scene " + inQuotes(current.name()) + " has no active goal zone (object tagged \"parking\")";

    // Saved so that an earlier drive command is in force again afterwards: a held throttle of 0.5
    // comes back, and if nothing was held the controls are released.
    const bool wasHeld = Driver::held();
    const DriverInput before = Driver::input();
    std::vector<bool> flagsAtStart, flagsNow;
    readOutcomeFlags(flagsAtStart);
    Autopilot driver(current);
    const auto frames = static_cast<std::uint64_t>(std::llround(*seconds / static_cast<double>(kFrameSeconds)));
    for (std::uint64_t frame = 0; frame < frames && !quitting(); ++frame) {
        // A level that ends reloads or leaves the scene: the driver stops with it.
        const std::optional<DriverInput> input = driver.steer(game_->runtime().scene());
        if (!input) break;
        Driver::hold(*input);
        runFrames(1);
        readOutcomeFlags(flagsNow);
        // Ending early is still a success for the script, as is running out of time; the statics
        // in a dump show which flag rose.
        if (anyNewlyRaised(flagsAtStart, flagsNow)) break;
    }
    if (wasHeld)
        Driver::hold(before);
    else
        Driver::release();
    return {};
}

ScriptRunner::Result ScriptRunner::teleport(const ScriptLine& line) {
    const std::size_t arguments = line.words.size() - 1;
    const bool named = arguments == 1;
    if (named && line.words[1] != "goal" && line.words[1] != "start" && line.words[1] != "ford")
        return "teleport takes X Y Z [HEADING], goal, start or ford, not " + inQuotes(line.words[1]);
    // The table lets through one to four arguments, and two is the count in that range that fits
    // no form.
    if (arguments == 2) return "teleport needs X Y Z [HEADING], goal, start or ford";
    std::vector<float> numbers;
    for (std::size_t i = 1; !named && i <= arguments; ++i) {
        const auto value = parseDecimal(line.words[i]);
        // A value such as 1e39 parses as a double but lies outside the float range, where the cast
        // below would be undefined.
        if (!value || std::abs(*value) > static_cast<double>(std::numeric_limits<float>::max()))
            return "teleport coordinates and heading must be numbers, not " + inQuotes(line.words[i]);
        numbers.push_back(static_cast<float>(*value));
    }

    ensureScene();
    Scene& current = game_->runtime().scene();
    GameObject* truck = findTruck(current);
    if (!truck) return "scene " + inQuotes(current.name()) + " has no truck (no object tagged \"Player\")";
    // Starts from the present pose, so what a branch leaves alone is kept: goal and a bare X Y Z
    // move the truck without turning it.
    TruckPose pose = poseOf(*truck);
    if (line.words[1] == "goal") {
        const GameObject* goal = current.findWithTag("parking");
        if (!goal) return "scene " + inQuotes(current.name()) + " has no active goal zone (object tagged \"parking\")";
        pose.position = goal->transform().position();
    } else if (line.words[1] == "ford") {
        const GameObject* ford = nearestFord(current, pose.position);
        if (!ford) return "scene " + inQuotes(current.name()) + " has no ford (object tagged \"Water\" outside a hazard)";
        pose.position = ford->transform().position();
        // Takes the ford's turn about the vertical axis and leaves out its tilt.
        pose.rotation = quatFromEuler({0.0f, ford->transform().eulerAngles().y, 0.0f});
    } else if (line.words[1] == "start") {
        if (!truckStart_) return "the level's start is not known: the scene had no truck when it started";
        pose = *truckStart_;
    } else {
        // Three or four numbers are certain here, as shorter forms were dealt with above. "10 2 -5
        // 90" gives position (10, 2, -5) and a turn of 90 about y.
        pose.position = {numbers[0], numbers[1], numbers[2]};
        if (numbers.size() == 4) pose.rotation = quatFromEuler({0.0f, numbers[3], 0.0f});
    }
    placeTruck(current, *truck, pose);
    return {};
}

ScriptRunner::Result ScriptRunner::pref(const ScriptLine& line) {
    const std::string_view kind = line.words[1];
    const std::string_view key = line.words[2];
    if (kind == "int") {
        // The table sets no upper limit for pref, because of its text form, so the int form must
        // refuse extra words itself.
        if (line.words.size() != 4) return "wrong number of arguments for pref int (usage: pref int KEY N)";
        const auto value = parseWholeNumber(line.words[3]);
        // Compared before the cast, so 2147483648 is refused rather than turned into another
        // number.
        if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
            return "N must be a whole number that fits 32 bits, not " + inQuotes(line.words[3]);
        PlayerPrefs::setInt(key, static_cast<int>(*value));
        return {};
    }
    if (kind == "text") {
        if (line.words.size() < 4) return "wrong number of arguments for pref text (usage: pref text KEY TEXT)";
        const std::string_view text = line.restAfter(2);
        if (text.size() > engine::kMaxSavedTextBytes)
            return "the text is " + std::to_string(text.size()) + " bytes; a saved text holds at most " +
                   std::to_string(engine::kMaxSavedTextBytes) + " (64 KiB)";
        PlayerPrefs::setString(key, text);
        return {};
    }
    return "pref takes int or text, not " + inQuotes(kind);
}

ScriptRunner::Result ScriptRunner::dump(const ScriptLine&) {
    // Must come first, since dumpState reads the runtime's current scene.
    ensureScene();
    out_->write({{"dump", dumpState(game_->runtime(), AdsManager::instance().takeCalls())}});
    return {};
}

void ScriptRunner::ensureScene() {
    engine::Runtime& runtime = game_->runtime();
    // A scene already present is left alone, so handlers can call this freely, but they must take
    // their reference to the scene after it.
    if (!runtime.hasScene()) runtime.loadSceneNow(0);
}

void ScriptRunner::runFrames(std::uint64_t count) {
    engine::Runtime& runtime = game_->runtime();
    // Application::quit ends the game at the end of the frame that asked for it.
    for (std::uint64_t i = 0; i < count; ++i) {
        if (beforeFrame) beforeFrame();
        runtime.runFrame(kFrameSeconds);
        // Tested after the frame, so a count of one or more runs at least one frame even with a
        // quit already pending.
        if (quitting()) return;
    }
}

void ScriptRunner::sceneLoaded(const Scene& scene) {
    sceneLoadedAfterFrame_ = game_->runtime().frame();
    // The scene's start-up has run: the truck stands at the level's start.
    truckStart_.reset();
    // Without the reset above, a scene that has no truck would keep the previous level's pose for
    // teleport start.
    if (const GameObject* truck = findTruck(scene)) truckStart_ = poseOf(*truck);
    if (onSceneEntered) onSceneEntered(scene);
}

// With a load at frame count 120, this is false while the count is 120 and true from 121 on.
bool ScriptRunner::sceneHasRunAFrame() const { return game_->runtime().frame() > sceneLoadedAfterFrame_; }

bool ScriptRunner::quitting() const { return game_->runtime().quitRequested(); }
