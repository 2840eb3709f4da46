#pragma once
// An X server of its own for a test (Xvfb on a free display number), and the command-line tools
// a test drives it with (xdotool), run from an argv without a shell.

#include <sys/types.h>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

class VirtualDisplay {
public:
    // Starts Xvfb; running() is false when it is not installed or did not come up.
    VirtualDisplay();
    ~VirtualDisplay();  // stops the server it started
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool running() const { return pid_ > 0; }
    const std::string& name() const { return name_; }  // ":93"

private:
    pid_t pid_ = -1;
    std::string name_;
};

struct ToolResult {
    int exitCode = -1;  // -1 when it could not start, was killed or timed out
    std::string output;
};

// Runs `argv` (argv[0] looked up on PATH) with DISPLAY=`display`, up to `timeout`.
ToolResult runTool(const std::vector<std::string>& argv, const std::string& display,
                   std::chrono::milliseconds timeout = std::chrono::seconds(20));
