#include "engine/desktop/desktop_opener.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/desktop/web_address.h"
#include "platform/log.h"

extern char** environ;

namespace engine {

DesktopOpener::DesktopOpener(std::string program) : program_(std::move(program)) {}

DesktopOpener::~DesktopOpener() { reapFinished(); }

bool DesktopOpener::open(std::string_view address) {
    reapFinished();
    if (const std::string problem = webAddressProblem(address); !problem.empty()) {
        Debug::logError("Not opening '" + printableAddress(address) + "': " + problem);
        return false;
    }
    std::string argument(address);
    char* argv[] = {program_.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int failed = program_.find('/') == std::string::npos
                           ? posix_spawnp(&child, program_.c_str(), nullptr, nullptr, argv, environ)
                           : posix_spawn(&child, program_.c_str(), nullptr, nullptr, argv, environ);
    if (failed != 0) {
        Debug::logError("Could not start " + program_ + " to open '" + argument + "': " + std::strerror(failed));
        return false;
    }
    running_.push_back(child);
    return true;
}

void DesktopOpener::waitForOpeners() {
    for (pid_t child : running_) {
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    running_.clear();
}

void DesktopOpener::reapFinished() {
    std::erase_if(running_, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace engine
