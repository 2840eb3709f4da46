/*
 * Checks a web address, starts the opener program with it and remembers the child until it has
 * been waited for. open() first collects children that have ended, then tests the address and the
 * program before it spawns. The destructor collects once more without blocking, so an opener still
 * running is left to itself.
 */
#include "engine/desktop/desktop_opener.h"

#include <algorithm>
#include <string_view>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/desktop/web_address.h"
#include "platform/log.h"

extern char** environ;

namespace engine {
namespace {

// Whether `program` names an executable file, directly or on PATH. Checked before spawning: where
// a spawn is emulated by a fork (qemu user mode, some sandboxes) a missing program only shows in
// the child's exit status, after the game has already said that the address was opened.
bool isRunnable(const std::string& program) {
    // A slash means a path used as it stands, the same rule that picks posix_spawn over
    // posix_spawnp in open().
    if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "/usr/bin:/bin";
    while (true) {
        // Without a colon this is the last folder. "/usr/bin:/bin" gives end 8, then "/bin" with
        // end 4, its whole size, which stops the loop.
        const std::size_t end = std::min(folders.find(':'), folders.size());
        const std::string_view folder = folders.substr(0, end);
        // An empty entry in PATH means the current folder.
        const std::string candidate = (folder.empty() ? std::string(".") : std::string(folder)) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        if (end == folders.size()) return false;
        folders.remove_prefix(end + 1);
    }
}

}  // namespace

DesktopOpener::DesktopOpener(std::string program) : program_(std::move(program)) {}

DesktopOpener::~DesktopOpener() { reapFinished(); }

bool DesktopOpener::open(std::string_view address) {
    reapFinished();
    if (const std::string problem = webAddressProblem(address); !problem.empty()) {
        // A refused address may hold control bytes, so it is escaped here; past this check it is
        // printable ASCII and is logged as it is.
        Debug::logError("Not opening '" + printableAddress(address) + "': " + problem);
        return false;
    }
    std::string argument(address);
    if (!isRunnable(program_)) {
        Debug::logError("Could not start " + program_ + " to open '" + argument + "': no such program can be run");
        return false;
    }
    char* argv[] = {program_.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int failed = program_.find('/') == std::string::npos
                           ? posix_spawnp(&child, program_.c_str(), nullptr, nullptr, argv, environ)
                           : posix_spawn(&child, program_.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawn returns the error number itself; errno is not the place to look.
    if (failed != 0) {
        Debug::logError("Could not start " + program_ + " to open '" + argument + "': " + std::strerror(failed));
        return false;
    }
    running_.push_back(child);
    return true;
}

void DesktopOpener::waitForOpeners() {
    for (pid_t child : running_) {
        // A signal can interrupt the wait, which is then taken up again.
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    running_.clear();
}

void DesktopOpener::reapFinished() {
    // Zero means still running, so that child stays listed. A finished one is collected here, or
    // it would remain a zombie; an error drops it too.
    std::erase_if(running_, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace engine
