// The runner's input commands: touches, keys, gamepad and tilt go through the engine's input
// state, the same path the window's events take. Coordinates are canvas units (1280x720, y up).

#include <cmath>
#include <string>

#include "app/game_boot.h"
#include "app/script_runner.h"
#include "engine/core/input.h"

namespace {

constexpr int kMostPointerId = 99;

// Reads a canvas-unit value. The limit is inclusive: 1e6 passes, while 1000001 gives nothing, just
// as a word that is no number does.
std::optional<float> number(std::string_view word) {
    const auto value = parseDecimal(word);
    if (!value || std::abs(*value) > 1.0e6) return std::nullopt;
    return static_cast<float>(*value);
}

}  // namespace

// Reads words[1] at once, so the line must have at least two words. The wording is checked before
// ensureScene, so a malformed line changes nothing; errors that depend on which pointers are down
// can only come after it.
ScriptRunner::Result ScriptRunner::touch(const ScriptLine& line) {
    const std::string_view action = line.words[1];
    const bool withPosition = action == "down" || action == "move";
    if (!withPosition && action != "up") return "touch takes down, move or up, not " + inQuotes(action);
    // The count includes the command itself: "touch down 0 640 360" is five words and "touch up 0"
    // is three. Nothing past words[1] is read before this check.
    if (line.words.size() != (withPosition ? 5u : 3u))
        return std::string("wrong number of arguments for touch ") + std::string(action) +
               (withPosition ? " (usage: touch " + std::string(action) + " ID X Y)" : " (usage: touch up ID)");
    const auto id = parseWholeNumber(line.words[2]);
    // The range is checked on the long long, so the cast to int below loses nothing.
    if (!id || *id < 0 || *id > kMostPointerId)
        return "ID must be a whole number from 0 to 99, not " + inQuotes(line.words[2]);
    Vec2 position{0.0f};
    if (withPosition) {
        const auto x = number(line.words[3]);
        const auto y = number(line.words[4]);
        // Echoes both coordinates as typed: "touch down 0 a 5" reports "a 5".
        if (!x || !y) return "X and Y must be numbers (canvas units), not " + inQuotes(line.restAfter(2));
        position = {*x, *y};
    }

    ensureScene();
    engine::InputState& input = game_->runtime().input();
    const int pointer = static_cast<int>(*id);
    if (action == "down") {
        // Asked first, so that a refusal from pointerDown can be reported as the limit on
        // pointers.
        if (input.pointer(pointer)) return "pointer " + std::to_string(pointer) + " is already down";
        if (!input.pointerDown(pointer, position))
            return "no more than " + std::to_string(engine::InputState::kMaxPointers) + " pointers can be down";
    } else if (!(action == "move" ? input.pointerMove(pointer, position) : input.pointerUp(pointer))) {
        return "pointer " + std::to_string(pointer) + " is not down";
    }
    return {};
}

// Needs at least three words. Each command sets one state, so a tap takes "key down" and then "key
// up".
ScriptRunner::Result ScriptRunner::key(const ScriptLine& line) {
    const std::string_view action = line.words[1];
    if (action != "down" && action != "up") return "key takes down or up, not " + inQuotes(action);
    const auto named = engine::keyNamed(line.words[2]);
    if (!named) return "no key " + inQuotes(line.words[2]) + " (keys: " + std::string(engine::keyNames()) + ")";
    ensureScene();
    game_->runtime().input().setKey(*named, action == "down");
    return {};
}

// Both kinds read words[2] and words[3], so a button or axis line needs at least four words. Names
// and values are checked before setPadConnected, so a refused command does not connect the pad.
ScriptRunner::Result ScriptRunner::pad(const ScriptLine& line) {
    const std::string_view kind = line.words[1];
    engine::InputState& input = game_->runtime().input();
    if (kind == "button") {
        const auto named = engine::padButtonNamed(line.words[2]);
        if (!named)
            return "no pad button " + inQuotes(line.words[2]) + " (buttons: " + std::string(engine::padButtonNames()) +
                   ")";
        const std::string_view state = line.words[3];
        if (state != "down" && state != "up") return "a pad button is down or up, not " + inQuotes(state);
        ensureScene();
        // The pad is connected first, so the button is set on a connected pad; repeating this for
        // each command lets a script start with whichever pad command it likes.
        input.setPadConnected(true);
        input.setPadButton(*named, state == "down");
        return {};
    }
    if (kind == "axis") {
        const auto named = engine::padAxisNamed(line.words[2]);
        if (!named)
            return "no pad axis " + inQuotes(line.words[2]) + " (axes: " + std::string(engine::padAxisNames()) + ")";
        const auto value = parseDecimal(line.words[3]);
        // Both ends are accepted: -1 and 1 pass, 1.01 does not.
        if (!value || *value < -1.0 || *value > 1.0)
            return "VALUE must be a number from -1 to 1 (triggers 0 to 1), not " + inQuotes(line.words[3]);
        ensureScene();
        input.setPadConnected(true);
        input.setPadAxis(*named, static_cast<float>(*value));
        return {};
    }
    return "pad takes button or axis, not " + inQuotes(kind);
}

// The two kinds check their own word counts, so only words[1] must be there beforehand.
ScriptRunner::Result ScriptRunner::mouse(const ScriptLine& line) {
    const std::string_view kind = line.words[1];
    engine::InputState& input = game_->runtime().input();
    if (kind == "move") {
        if (line.words.size() != 4) return "wrong number of arguments for mouse move (usage: mouse move DX DY)";
        const auto dx = number(line.words[2]);
        const auto dy = number(line.words[3]);
        if (!dx || !dy) return "DX and DY must be numbers (canvas units), not " + inQuotes(line.restAfter(1));
        ensureScene();
        // The values are a step, not a position: "mouse move 10 -5" passes {10, -5}, each part
        // held to a million units by number().
        input.moveMouse({*dx, *dy});
        return {};
    }
    if (kind == "button") {
        if (line.words.size() != 4) return "wrong number of arguments for mouse button (usage: mouse button 1|2 down|up)";
        const std::string_view button = line.words[2];
        if (button != "1" && button != "2")
            return "the mouse buttons are 1 (right) and 2 (middle), not " + inQuotes(button) +
                   " (the left button is touch 0)";
        const std::string_view state = line.words[3];
        if (state != "down" && state != "up") return "a mouse button is down or up, not " + inQuotes(state);
        ensureScene();
        // The script's 1 and 2 are passed on as the button's index; 0 was refused above.
        input.setMouseButton(button == "1" ? 1 : 2, state == "down");
        return {};
    }
    return "mouse takes move or button, not " + inQuotes(kind);
}

// Needs three words after the command. All three are parsed into g before the input is touched, so
// a bad third number leaves the acceleration as it was.
ScriptRunner::Result ScriptRunner::tilt(const ScriptLine& line) {
    Vec3 g{0.0f};
    for (int i = 0; i < 3; ++i) {
        // Word 0 is the command, so component i is word i + 1: "tilt 0 -1 0" gives {0, -1, 0}. The
        // limit of 16 applies to each component, not to the vector's length.
        const auto value = parseDecimal(line.words[static_cast<std::size_t>(i) + 1]);
        if (!value || std::abs(*value) > 16.0)
            return "tilt takes the acceleration in g, three numbers from -16 to 16, not " + inQuotes(line.restAfter(0));
        g[i] = static_cast<float>(*value);
    }
    ensureScene();
    game_->runtime().input().setAcceleration(g);
    return {};
}
