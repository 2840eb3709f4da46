/*
 * Turns the arguments into an exit status. Bad usage and help end early, a windowed run is handed
 * to launchWindowedGame, and a headless run builds the game, silent sound, JSON output and runner,
 * then plays the script or the opening scenes. Locals are destroyed in reverse order, so the sound
 * removes its hook while the game's runtime still exists.
 */
#include "app/mudhaul_main.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>

#include "app/command_line.h"
#include "app/game_boot.h"
#include "app/game_sound.h"
#include "app/json_lines.h"
#include "app/script_runner.h"
#include "app/windowed_game_launch.h"
#include "engine/assets/mesh_levels.h"
#include "platform/scene.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitBadUsage = 2;

int badUsage(std::ostream& errors, const std::string& message) {
    errors << "mudhaul: " << message << "\nTry 'mudhaul --help'.\n";
    return kExitBadUsage;
}

// The options that only the windowed game can honour.
std::string windowOnlyOption(const CommandLine& options) {
    if (options.screenshot) return "--screenshot";
    if (options.size) return "--size";
    if (options.renderScale) return "--render-scale";
    if (options.lighting) return "--lighting";
    return {};
}

int runScript(ScriptRunner& runner, const std::string& script, std::istream& input, std::ostream& errors) {
    if (script == "-") return runner.run(input);
    // Opening a folder for reading can succeed on Linux and fail only at the first read, so it is
    // refused here.
    if (std::filesystem::is_directory(script)) return badUsage(errors, "the script '" + script + "' is a folder");
    std::ifstream file(script);
    if (!file) return badUsage(errors, "cannot open the script '" + script + "': " + std::strerror(errno));
    const int status = runner.run(file);
    // bad() means a read error, not the end of the file. It overrides the runner's status, so a
    // script cut short this way does not count as done.
    if (file.bad()) {
        errors << "mudhaul: reading the script '" << script << "' failed\n";
        return kExitBadUsage;
    }
    return status;
}

int playOpeningScenes(ScriptRunner& runner, std::ostream& errors) {
    runner.onSceneEntered = [&errors](const Scene& scene) { errors << "mudhaul: scene " << scene.name() << '\n'; };
    const bool reached = runner.playOpeningScenes(errors);
    // The callback holds a reference to errors, so it does not stay on the runner after this call.
    runner.onSceneEntered = nullptr;
    return reached ? ScriptRunner::kExitOk : kExitFailed;
}

}  // namespace

int mudhaulMain(std::span<const std::string_view> arguments, std::istream& input, std::ostream& output,
                std::ostream& errors) {
    const CommandLineResult parsed = parseCommandLine(arguments);
    if (!parsed.error.empty()) return badUsage(errors, parsed.error);
    const CommandLine& options = parsed.options;
    if (options.help) {
        output << usageText();
        return ScriptRunner::kExitOk;
    }
    if (!options.headless) return launchWindowedGame(options, input, output, errors);
    // Refused before GameBoot exists, so such a command line opens neither settings.ini nor
    // prefs.db.
    if (const std::string option = windowOnlyOption(options); !option.empty())
        return badUsage(errors, option + " belongs to the windowed game; the headless runner cannot take it");

    engine::setDistanceLevelsMade(false);  // nothing is drawn
    GameBoot game({options.dataDir, options.seed});
    GameSound sound(game.runtime(), SoundOutput::Silent);
    JsonLines lines(output);
    ScriptRunner runner(game, lines);
    if (options.script) return runScript(runner, *options.script, input, errors);
    return playOpeningScenes(runner, errors);
}
