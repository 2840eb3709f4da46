// settings.ini of any bytes: every setting ends either at its default or at a value its rule
// accepts, and the messages stay a bounded size.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/core/app_settings_file.h"
#include "engine/core/echo_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::istringstream text(bytes);
    std::ostringstream errors;
    const AppSettings settings = engine::parseAppSettings(text, "settings.ini", errors);
    const AppSettings defaults;
    const bool valid = (settings.storeHost == defaults.storeHost || engine::isPlainHostName(settings.storeHost)) &&
                       (settings.privacyPolicyUrl == defaults.privacyPolicyUrl ||
                        engine::isWebAddress(settings.privacyPolicyUrl)) &&
                       (settings.applicationId == defaults.applicationId ||
                        engine::isApplicationIdentifier(settings.applicationId));
    if (!valid) std::abort();
    // One message a line at most, each echoing at most kEchoBytes of the line, \xNN-escaped.
    const std::size_t lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    constexpr std::size_t kLongestMessage = 4 * engine::kEchoBytes + 300;
    if (errors.str().size() > lines * kLongestMessage) std::abort();
    return 0;
}
