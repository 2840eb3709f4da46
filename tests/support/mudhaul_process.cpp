/*
 * Runs the game as a child process and talks to it over pipes. runMudhaul() feeds a whole input,
 * gathers both output streams and sorts standard output into JSON objects and other lines.
 * MudhaulSession keeps the child running for an exchange line by line and lets it inherit standard
 * error. Both start through spawnGame(), and reap() kills a child that outlives its deadline. A
 * session ends with one finish() or killNow(), or else in its destructor.
 */
#include "support/mudhaul_process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <system_error>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }

// Has no destructor: whoever makes a pipe closes both ends or hands them on.
struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int fds[2];
        // Close-on-exec keeps these descriptors out of the child, while the copies made by dup2
        // stay open there. A child holding the write end of its own input would never see that
        // input end.
        if (pipe2(fds, O_CLOEXEC) != 0) fail("pipe2");
        read = fds[0];
        write = fds[1];
    }
};

// The -1 makes a second close harmless, and poll() skips negative descriptors.
void closeFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// A game that exits before reading all of its input must not end the test process.
void ignoreBrokenPipes() {
    // The static initialiser runs once per process. Writing to a game that is gone then fails with
    // EPIPE instead of raising a signal.
    static const bool ignored = [] {
        std::signal(SIGPIPE, SIG_IGN);
        return true;
    }();
    (void)ignored;
}

// The game binary (MUDHAUL_BINARY in the environment, else the one built beside the tests), behind
// the emulator that runs it when the build is for another processor.
std::vector<std::string> gameCommand() {
    std::vector<std::string> words;
    std::istringstream launcher(MUDHAUL_BINARY_LAUNCHER);
    // Words are split at "|", so one may contain spaces: "emu|-L|/my libs" gives three. An empty
    // launcher gives none, and the binary comes first.
    for (std::string word; std::getline(launcher, word, '|');)
        if (!word.empty()) words.push_back(word);
    const char* binary = std::getenv("MUDHAUL_BINARY");
    words.emplace_back(binary != nullptr && *binary != '\0' ? binary : MUDHAUL_BINARY);
    return words;
}

// Starts the binary with the child ends of the pipes as its standard streams (-1: inherit).
pid_t spawnGame(const std::vector<std::string>& arguments, int input, int output, int errors) {
    ignoreBrokenPipes();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input >= 0) posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    if (output >= 0) posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    if (errors >= 0) posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);

    std::vector<std::string> words = gameCommand();
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv borrows the strings' own buffers, so words must not change between here and the spawn.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    const int status = posix_spawn(&pid, words.front().c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (status != 0) {
        // posix_spawn returns its error number and need not set errno, which is what fail() reads.
        errno = status;
        fail("posix_spawn " + words.front());
    }
    return pid;
}

// Waits for the game until the deadline, then kills it. The exit code, or -1.
int reap(pid_t pid, Clock::time_point deadline) {
    int status = 0;
    while (true) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) return -1;
        if (Clock::now() >= deadline) {
            kill(pid, SIGKILL);
            // Waits for the killed child to be collected, so that no zombie stays behind.
            waitpid(pid, &status, 0);
            return -1;
        }
        usleep(2000);
    }
    // A game ended by a signal has no exit code and also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Never negative, as poll() would take that as waiting without limit.
    return left > 0 ? static_cast<int>(left) : 0;
}

// Reads what is there into `into`; false at the end of the stream.
bool drain(int fd, std::string& into) {
    char buffer[65536];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
        into.append(buffer, static_cast<std::size_t>(got));
        return true;
    }
    // An interrupted read, or one with nothing there yet, is not the end; zero bytes or another
    // error is.
    return got < 0 && (errno == EINTR || errno == EAGAIN);
}

void parseLines(RunResult& result) {
    std::istringstream stream(result.output);
    std::string line;
    while (std::getline(stream, line)) {
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        // Text that does not parse gives a discarded value instead of an exception. Valid JSON
        // that is no object, such as a bare 5, also goes to notJson.
        if (parsed.is_object()) {
            result.lines.push_back(std::move(parsed));
        } else {
            result.notJson.push_back(line);
        }
    }
}

}  // namespace

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mudhaul-e2e-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a string it can change.
    if (!mkdtemp(pattern.data())) fail("mkdtemp");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // With an error code remove_all reports a failure there, where a throw from a destructor would
    // end the process.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<nlohmann::json> RunResult::entries(const std::string& kind) const {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& line : lines)
        if (line.contains(kind)) found.push_back(line.at(kind));
    return found;
}

std::vector<std::string> RunResult::logs() const {
    std::vector<std::string> found;
    for (const nlohmann::json& line : lines)
        if (line.contains("log")) found.push_back(line.at("log").get<std::string>());
    return found;
}

std::vector<std::string> RunResult::errorLogs() const {
    std::vector<std::string> found;
    for (const nlohmann::json& line : lines)
        if (line.contains("engineError")) found.push_back(line.at("engineError").get<std::string>());
    return found;
}

std::vector<std::string> RunResult::urls() const {
    std::vector<std::string> found;
    for (const nlohmann::json& url : entries("url")) found.push_back(url.get<std::string>());
    return found;
}

std::optional<std::string> RunResult::error() const {
    const std::vector<nlohmann::json> found = entries("error");
    if (found.empty()) return std::nullopt;
    // With several errors in the output, the last one is given.
    return found.back().get<std::string>();
}

nlohmann::json RunResult::lastDump() const {
    const std::vector<nlohmann::json> found = dumps();
    // EXPECT records the failure but goes on, so the caller gets a null JSON value.
    EXPECT_FALSE(found.empty()) << "no dump in the output:\n" << output << "\nstandard error:\n" << errors;
    return found.empty() ? nlohmann::json() : found.back();
}

RunResult runMudhaul(const std::vector<std::string>& arguments, const std::string& input,
                     std::chrono::milliseconds timeout) {
    Pipe in, out, err;
    const pid_t pid = spawnGame(arguments, in.read, out.write, err.write);
    // The parent must drop its copies of the child's ends; while it held out.write, reading
    // out.read would never reach the end.
    closeFd(in.read);
    closeFd(out.write);
    closeFd(err.write);
    // A blocking write of a long input could hang both sides, the game waiting for its output to
    // be read and this process for its input to be taken.
    fcntl(in.write, F_SETFL, O_NONBLOCK);

    RunResult result;
    const Clock::time_point deadline = Clock::now() + timeout;
    std::size_t written = 0;
    if (input.empty()) closeFd(in.write);
    while ((out.read >= 0 || err.read >= 0) && Clock::now() < deadline) {
        pollfd fds[3] = {{out.read, POLLIN, 0}, {err.read, POLLIN, 0}, {in.write, POLLOUT, 0}};
        if (poll(fds, 3, millisecondsUntil(deadline)) < 0 && errno != EINTR) break;
        // Hang-up also counts as an event here, so what is left in the pipe is read before the end
        // closes it.
        if (fds[0].revents && !drain(out.read, result.output)) closeFd(out.read);
        if (fds[1].revents && !drain(err.read, result.errors)) closeFd(err.read);
        // The reading end is gone, so the rest of the input is dropped while the outputs are still
        // read.
        if (fds[2].revents & (POLLERR | POLLHUP)) {
            closeFd(in.write);
        } else if (fds[2].revents & POLLOUT) {
            const ssize_t sent = write(in.write, input.data() + written, input.size() - written);
            // A write may take only part of the input; the next round goes on from there.
            if (sent > 0) written += static_cast<std::size_t>(sent);
            if (written == input.size() || (sent < 0 && errno != EAGAIN && errno != EINTR)) closeFd(in.write);
        }
    }
    result.timedOut = out.read >= 0 || err.read >= 0;
    closeFd(in.write);
    closeFd(out.read);
    closeFd(err.read);
    // After a timeout the deadline is now, so a game still running is killed at once. One that
    // closed its streams by itself gets the time that remains to exit.
    result.exitCode = reap(pid, result.timedOut ? Clock::now() : deadline);
    parseLines(result);
    return result;
}

RunResult runScript(const std::filesystem::path& dataDir, const std::string& script,
                    const std::vector<std::string>& extraArguments) {
    std::vector<std::string> arguments{"--headless", "--data-dir", dataDir.string(), "--script", "-"};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    return runMudhaul(arguments, script);
}

MudhaulSession::MudhaulSession(const std::vector<std::string>& arguments) {
    Pipe in, out;
    pid_ = spawnGame(arguments, in.read, out.write, -1);
    closeFd(in.read);
    closeFd(out.write);
    input_ = in.write;
    output_ = out.read;
}

MudhaulSession::~MudhaulSession() {
    closeFd(input_);
    closeFd(output_);
    // Reached with a live pid only if neither finish() nor killNow() ran; a game still running is
    // then killed without delay.
    if (pid_ > 0) reap(pid_, Clock::now());
}

bool MudhaulSession::send(const std::string& line) {
    const std::string text = line + "\n";
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t sent = write(input_, text.data() + written, text.size() - written);
        if (sent < 0 && errno == EINTR) continue;
        // False means the game no longer takes input, and part of the line may already have been
        // sent.
        if (sent <= 0) return false;
        written += static_cast<std::size_t>(sent);
    }
    return true;
}

std::optional<std::string> MudhaulSession::readLine(std::chrono::milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    while (true) {
        if (const std::size_t end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            // Bytes after the newline stay for the next call: from "a\nb" this returns "a" and
            // keeps "b" until its own newline comes.
            pending_.erase(0, end + 1);
            return line;
        }
        if (output_ < 0 || Clock::now() >= deadline) return std::nullopt;
        pollfd fd{output_, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the top, where the deadline decides.
        if (poll(&fd, 1, millisecondsUntil(deadline)) <= 0) continue;
        if (!drain(output_, pending_)) closeFd(output_);
    }
}

int MudhaulSession::finish(std::chrono::milliseconds timeout) {
    // Closing the input is what tells the game that its script has ended, so it has to come before
    // the wait.
    closeFd(input_);
    const int code = reap(pid_, Clock::now() + timeout);
    pid_ = -1;
    return code;
}

int MudhaulSession::killNow() {
    // Needs a running session: kill() takes -1 to mean every process it may signal, so this must
    // not follow finish() or another killNow().
    kill(pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    // Gives 0 when the game had already exited by itself before the signal came.
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}
