// The runner's `focus out` and `focus in`: the window losing and getting back the player's
// focus, as the window reports it from the desktop or the phone.

#include "app/game_boot.h"
#include "app/script_runner.h"
#include "engine/core/runtime.h"

ScriptRunner::Result ScriptRunner::focus(const ScriptLine& line) {
    const std::string_view change = line.words[1];
    if (change != "out" && change != "in") return "focus takes out or in, not " + inQuotes(change);
    ensureScene();
    game_->runtime().setFocused(change == "in");
    return {};
}
