// The phone's way into the windowed game: linked into the game itself.
#include "app/windowed_game_launch.h"

#include "app/windowed_game.h"

int launchWindowedGame(const CommandLine& options, std::istream& input, std::ostream& output, std::ostream& errors) {
    return mudhaulRunWindowedGame(options, input, output, errors);
}
