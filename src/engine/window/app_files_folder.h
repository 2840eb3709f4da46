#pragma once
// Where the phone build keeps its files: the folder the system gives the app. Written with SDL
// calls that exist everywhere, so the desktop build compiles it too.

#include <filesystem>
#include <optional>

namespace engine {

// The folder the system gives the app for its own files (Android: the app's internal files
// folder); nothing when SDL cannot name one.
std::optional<std::filesystem::path> appFilesFolder();

}  // namespace engine
