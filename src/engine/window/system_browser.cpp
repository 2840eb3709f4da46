/*
 * Hands an address to the desktop opener, or on an Android build checks it here and passes it to
 * SDL, logging each refusal or failure on that path.
 */
#include "engine/window/system_browser.h"

#include <SDL.h>

#include <string>

#include "engine/core/target_platform.h"
#include "engine/desktop/web_address.h"
#include "platform/log.h"

namespace engine {

bool SystemBrowser::open(std::string_view address) {
    if (!kAndroidBuild) return desktop_.open(address);
    if (const std::string problem = webAddressProblem(address); !problem.empty()) {
        Debug::logError("Not opening '" + printableAddress(address) + "': " + problem);
        return false;
    }
    // SDL_OpenURL needs a null-terminated string, which a string_view does not promise.
    const std::string checked(address);
    if (SDL_OpenURL(checked.c_str()) != 0) {
        Debug::logError("Could not open '" + printableAddress(address) + "': " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
