// mudhaul: the game's executable.

// On Android SDL's activity starts the game through SDL_main, which this header makes of main.
#include <SDL_main.h>

#include <csignal>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/mudhaul_main.h"

int main(int argc, char** argv) {
    // A file-size limit (ulimit -f) then makes a write fail, which the saved values handle as a
    // full disk, instead of ending the game without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return mudhaulMain(arguments, std::cin, std::cout, std::cerr);
}
