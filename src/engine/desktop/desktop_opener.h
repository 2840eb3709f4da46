#pragma once
// Opens web addresses in the desktop's browser through its opener program (xdg-open).
// The address is the program's one argument; no shell sees it. Anything but a valid http or
// https address is refused with an error line in the log.

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace engine {

class DesktopOpener {
public:
    // `program` is looked up on PATH when it holds no slash.
    explicit DesktopOpener(std::string program = "xdg-open");
    ~DesktopOpener();
    DesktopOpener(const DesktopOpener&) = delete;
    DesktopOpener& operator=(const DesktopOpener&) = delete;

    // True when the opener was started; it runs on its own and the game does not wait for it.
    bool open(std::string_view address);
    // Waits for every opener started so far (tests; the game never blocks on a browser).
    void waitForOpeners();

private:
    void reapFinished();

    std::string program_;
    std::vector<pid_t> running_;
};

}  // namespace engine
