#pragma once
// Runs the real game binary (MUDHAUL_BINARY) for end-to-end tests: arguments as an argv (no
// shell), a script on standard input, standard output read as JSON lines.

#include <sys/types.h>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct RunResult {
    int exitCode = -1;  // -1 when it did not exit normally (killed, timed out)
    bool timedOut = false;
    std::string output;                 // standard output as written
    std::string errors;                 // standard error
    std::vector<nlohmann::json> lines;  // standard output, one parsed line each
    std::vector<std::string> notJson;   // output lines that are not a JSON object

    // The entries of one kind, in order: the value under "dump", "log", "url" or "error".
    std::vector<nlohmann::json> entries(const std::string& kind) const;
    std::vector<nlohmann::json> dumps() const { return entries("dump"); }
    std::vector<std::string> logs() const;
    std::vector<std::string> errorLogs() const;  // {"engineError"}: faults in scene content
    std::vector<std::string> urls() const;
    std::optional<std::string> error() const;  // the text of the (last) {"error"} line
    // The last dump; fails the calling test (and gives null) when there is none.
    nlohmann::json lastDump() const;
};

inline constexpr std::chrono::seconds kRunTimeout{120};

// Runs the binary with `arguments`, writes `input` to its standard input and closes it.
RunResult runMudhaul(const std::vector<std::string>& arguments, const std::string& input = "",
                     std::chrono::milliseconds timeout = kRunTimeout);

// `mudhaul --headless --data-dir DATA --script -` with `script` on standard input.
RunResult runScript(const std::filesystem::path& dataDir, const std::string& script,
                    const std::vector<std::string>& extraArguments = {});

// A running game talking over pipes, for tests that need the answer to one line before sending
// the next.
class MudhaulSession {
public:
    explicit MudhaulSession(const std::vector<std::string>& arguments);
    ~MudhaulSession();  // kills the game if it still runs
    MudhaulSession(const MudhaulSession&) = delete;
    MudhaulSession& operator=(const MudhaulSession&) = delete;

    bool send(const std::string& line);  // writes the line and its newline
    // The next output line, or nothing if none comes within `timeout` (or output ended).
    std::optional<std::string> readLine(std::chrono::milliseconds timeout);
    // Closes standard input and waits for the exit status (-1 when killed or timed out).
    int finish(std::chrono::milliseconds timeout = kRunTimeout);
    // SIGKILL by pid, at once, as the system ends an app; gives the signal that ended it (0 if it
    // had already exited).
    int killNow();
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string pending_;
};
