/*
 * Starts programs with their own DISPLAY and reads what they write through a pipe. The
 * VirtualDisplay constructor starts Xvfb and waits for the display number it prints; runTool takes
 * a display name, runs one command against it and gathers its output and exit code. Both close
 * their copy of the pipe's write end straight after the spawn, because end of file comes only once
 * no process holds that end open.
 */
#include "support/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The environment with DISPLAY replaced.
std::vector<std::string> environmentWith(const std::string& display) {
    std::vector<std::string> variables;
    for (char** at = environ; *at; ++at)
        if (!std::string_view(*at).starts_with("DISPLAY=")) variables.emplace_back(*at);
    variables.push_back("DISPLAY=" + display);
    return variables;
}

// The pointers lead into the strings of `words`, so `words` must stay alive and unchanged while
// they are used. The null at the end marks where the list stops for posix_spawnp.
std::vector<char*> pointersTo(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Gives the child's pid, or -1 if it could not be started; the caller has to reap it. A negative
// `output` discards standard output.
pid_t spawn(std::vector<std::string> argv, const std::string& display, int output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The copy made by dup2 does not inherit close-on-exec, so the child keeps its standard output
    // while the O_CLOEXEC pipe ends close in it.
    if (output >= 0)
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> variables = environmentWith(display);
    std::vector<char*> args = pointersTo(argv);
    std::vector<char*> env = pointersTo(variables);
    pid_t pid = -1;
    const int status = posix_spawnp(&pid, argv.front().c_str(), &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    return status == 0 ? pid : -1;
}

int exitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace

VirtualDisplay::VirtualDisplay() {
    // Xvfb picks a free number itself and writes it once it listens: a number chosen here could
    // be taken by a test starting beside this one, and both would then share one server.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    pid_ = spawn({"Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, "", fds[1]);
    close(fds[1]);
    std::string written;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    while (pid_ > 0 && written.find('\n') == std::string::npos) {
        // Worked out anew on each pass, so a number that arrives in pieces still has ten seconds
        // in all, not ten for each read.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd wait{fds[0], POLLIN, 0};
        if (left <= 0 || poll(&wait, 1, static_cast<int>(left)) <= 0) break;
        char buffer[32];
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got <= 0) break;  // it gave up (no such program, no free display)
        written.append(buffer, static_cast<std::size_t>(got));
    }
    close(fds[0]);
    // "93\n" becomes "93" and the name ":93"; empty text or anything but digits falls through to
    // the clean-up below.
    const std::string number = written.substr(0, written.find('\n'));
    if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) {
        name_ = ":" + number;
        return;
    }
    if (pid_ <= 0) return;
    // Started but gave no usable number: end it and reap it, so that running() is false and no
    // zombie stays behind.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ <= 0) return;
    // SIGTERM, unlike SIGKILL, lets the server remove its lock file and socket before it exits.
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

ToolResult runTool(const std::vector<std::string>& argv, const std::string& display,
                   std::chrono::milliseconds timeout) {
    ToolResult result;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return result;
    const pid_t pid = spawn(argv, display, fds[1]);
    close(fds[1]);
    if (pid <= 0) {
        close(fds[0]);
        return result;
    }
    const Clock::time_point deadline = Clock::now() + timeout;
    char buffer[4096];
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        pollfd wait{fds[0], POLLIN, 0};
        // A timeout or an interrupted poll goes round again, and the check of `left` ends the
        // loop.
        if (poll(&wait, 1, static_cast<int>(left)) <= 0) continue;
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        result.output.append(buffer, static_cast<std::size_t>(got));
    }
    close(fds[0]);
    int status = 0;
    // A tool can close its output before it exits, so the exit is polled for under the same
    // deadline. One that ran out of time above is killed here, keeping exitCode -1 and the output
    // read so far.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    result.exitCode = exitCodeOf(status);
    return result;
}
