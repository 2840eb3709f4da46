// mudhaul: the game's executable.

// On Android SDL's activity starts the game through SDL_main, which this header makes of main.
#include <SDL_main.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <csignal>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/mudhaul_main.h"

namespace {
// glibc keeps freed memory for reuse, and after a large block is freed it raises the size it keeps
// to twice that block's (a 4 MB texture: 8 MB in each arena). Fixed limits give it back to the
// system: about 10 MB off the peak in a level, and window resizes no longer leave their targets'
// pages behind. The heap's top is kept up to what a frame borrows: the GL driver takes several MB
// of vertex space in blocks under 1 MB while it draws and frees them at the frame's end, and a
// lower limit handed those pages back every frame only to fault them in again on the next.
// A scene load gives everything free back (Runtime::giveFreedMemoryBack).
// Every thread allocates from the one heap: the helper threads (the GL driver's rasterisers, sound,
// texture and clip makers) make a few hundred allocations in a whole run, yet each had a heap of
// its own that kept what it freed, about 2 MB in all.
void returnFreedMemory() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);     // blocks from 1 MB are mapped and unmapped on their own
    mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);  // free space over 32 MB at a heap's top goes back
    mallopt(M_ARENA_MAX, 1);
#endif
}
}  // namespace

int main(int argc, char** argv) {
    returnFreedMemory();
    // A file-size limit (ulimit -f) then makes a write fail, which the saved values handle as a
    // full disk, instead of ending the game without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return mudhaulMain(arguments, std::cin, std::cout, std::cerr);
}
