// The desktop's way into the windowed game: the window module beside the executable, loaded the
// first time a window is wanted and kept until the process ends.
#include "app/windowed_game_launch.h"

#include <dlfcn.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>

#include "app/windowed_game.h"

namespace {

constexpr int kExitFailed = 1;

std::filesystem::path moduleBesideExecutable() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return kWindowModuleFile;
    return executable.parent_path() / kWindowModuleFile;
}

}  // namespace

int launchWindowedGame(const CommandLine& options, std::istream& input, std::ostream& output, std::ostream& errors) {
    const std::filesystem::path module = moduleBesideExecutable();
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        errors << "mudhaul: cannot load the window module " << module.string() << ": " << dlerror() << '\n';
        return kExitFailed;
    }
    auto* run = reinterpret_cast<decltype(&mudhaulRunWindowedGame)>(dlsym(handle, kWindowedGameEntry));
    if (run == nullptr) {
        errors << "mudhaul: the window module " << module.string() << " has no " << kWindowedGameEntry << '\n';
        return kExitFailed;
    }
    return run(options, input, output, errors);
}
