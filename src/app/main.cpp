// mudhaul: the game's executable.

// On Android SDL's activity starts the game through SDL_main, which this header makes of main.
#include <SDL_main.h>

#include <iostream>
#include <string_view>
#include <vector>

#include "app/mudhaul_main.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return mudhaulMain(arguments, std::cin, std::cout, std::cerr);
}
