#pragma once
// The windowed game's way to a browser: the desktop's opener program (xdg-open, started without a
// shell), or on the phone the system's own (an intent, through SDL). Either way only an http or
// https address is handed over; anything else is refused with an error line in the log.

#include <string_view>

#include "engine/desktop/desktop_opener.h"

namespace engine {

class SystemBrowser {
public:
    // True when the address was handed to the browser.
    bool open(std::string_view address);

private:
    DesktopOpener desktop_;
};

}  // namespace engine
