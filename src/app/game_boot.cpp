/*
 * Boots in a fixed order: seed, settings.ini, prefs.db installed as the engine's store, then the
 * scenes' registration.
 */
#include "app/game_boot.h"

#include <iostream>

#include "content/scene_list.h"
#include "engine/core/app_settings_file.h"
#include "engine/core/data_folder.h"

GameBoot::GameBoot(const BootOptions& options) : dataDir_(options.dataDir ? *options.dataDir : engine::defaultDataFolder()) {
    if (options.seed) runtime_.seed(*options.seed);
    // The store makes the folder (and says so once when it cannot).
    runtime_.settings() = engine::loadAppSettings(dataDir_ / "settings.ini", std::cerr);
    prefs_.store = engine::PrefsStore::open(dataDir_ / "prefs.db", std::cerr);
    engine::installPrefs(prefs_.store.get());
    registerGameScenes();
}

// Runs after runtime_ is gone, and clears the engine's pointer before the unique_ptr frees the
// store.
GameBoot::InstalledPrefs::~InstalledPrefs() {
    if (store) engine::installPrefs(nullptr);
}
