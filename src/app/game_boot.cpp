#include "app/game_boot.h"

#include <iostream>

#include "content/scene_list.h"
#include "engine/core/app_settings_file.h"
#include "engine/core/data_folder.h"
#include "engine/core/target_platform.h"
#include "engine/window/app_files_folder.h"

namespace {

// The phone keeps its files in the folder the system gives the app; a desktop in the user's.
std::filesystem::path systemDataFolder() {
    if (engine::kAndroidBuild) return engine::appFilesFolder().value_or(engine::defaultDataFolder());
    return engine::defaultDataFolder();
}

}  // namespace

GameBoot::GameBoot(const BootOptions& options) : dataDir_(options.dataDir ? *options.dataDir : systemDataFolder()) {
    if (options.seed) runtime_.seed(*options.seed);
    // The store makes the folder (and says so once when it cannot).
    runtime_.settings() = engine::loadAppSettings(dataDir_ / "settings.ini", std::cerr);
    prefs_.store = engine::PrefsStore::open(dataDir_ / "prefs.db", std::cerr);
    engine::installPrefs(prefs_.store.get());
    registerGameScenes();
}

GameBoot::InstalledPrefs::~InstalledPrefs() {
    if (store) engine::installPrefs(nullptr);
}
