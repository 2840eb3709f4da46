#pragma once
// The application as the platform sees it: links, quitting, identity, settings.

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
const std::string& identifier();  // the application identifier, from the settings
const AppSettings& settings();
}  // namespace Application
