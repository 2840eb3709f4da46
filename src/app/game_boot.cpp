#include "app/game_boot.h"

#include <iostream>

#include "content/scene_list.h"
#include "engine/core/data_folder.h"

GameBoot::GameBoot(const BootOptions& options)
    : dataDir_(options.dataDir ? *options.dataDir : engine::defaultDataFolder()) {
    if (options.seed) runtime_.seed(*options.seed);
    engine::ensureFolder(dataDir_, std::cerr);
    prefs_ = engine::PrefsStore::open(dataDir_ / "prefs.db", std::cerr);
    engine::installPrefs(prefs_.get());
    registerGameScenes();
}

GameBoot::~GameBoot() { engine::installPrefs(nullptr); }
