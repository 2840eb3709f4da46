/*
 * Gives the game plain functions for quitting, focus, settings and opening addresses, each
 * forwarded to the current engine Runtime, which holds the state.
 */
#include "platform/application.h"

#include "engine/core/runtime.h"

namespace Application {
void openURL(std::string_view address) {
    // Without an onOpenUrl handler the request is silently dropped.
    auto& runtime = engine::Runtime::current();
    if (runtime.onOpenUrl) runtime.onOpenUrl(address);
}
void quit() { engine::Runtime::current().requestQuit(); }
bool quitRequested() { return engine::Runtime::current().quitRequested(); }
bool hasFocus() { return engine::Runtime::current().focused(); }
std::uint32_t focusLosses() { return engine::Runtime::current().focusLosses(); }
const std::string& identifier() { return engine::Runtime::current().settings().applicationId; }
const AppSettings& settings() { return engine::Runtime::current().settings(); }
}  // namespace Application
