#pragma once
// The application as the platform sees it: links, quitting, identity, settings.

#include <cstdint>
#include <string>
#include <string_view>

struct AppSettings {
    std::string storeHost = "play.google.com";  // host of the store's app pages
    std::string privacyPolicyUrl = "https://mudhaul.example.com/privacy";
    std::string applicationId = "com.mudhaul.offroad";
};

namespace Application {
// Hands the address to the platform, which shows it outside the game; passed on unchanged.
void openURL(std::string_view address);
// Ends the game at the end of the frame; the saved values are closed cleanly.
void quit();
bool quitRequested();
// False while the game's window is not in front: another window took the focus, or the phone
// went to its home screen or was locked.
bool hasFocus();
// How many times the window has lost the focus since the game started; a behaviour that keeps
// the count it last saw notices a loss even when the focus came back before its next frame.
std::uint32_t focusLosses();
const std::string& identifier();  // the application identifier, from the settings
const AppSettings& settings();
// Packages that keep values for the whole process (their statics) put them back to their start
// whenever the engine starts afresh (each run, each test), so none sees what an earlier one
// left. A package registers its reset once, while statics are initialised; true, so that the
// call can initialise a static.
bool addFreshStartReset(void (*reset)());
}  // namespace Application
