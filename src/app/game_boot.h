#pragma once
// Starts the engine with the game's scenes, the saved values (prefs.db) and the studio's settings
// (settings.ini), both in the data folder.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/prefs/prefs_store.h"
#include "engine/core/runtime.h"

struct BootOptions {
    std::optional<std::filesystem::path> dataDir;  // the user's data folder when not given
    std::optional<std::uint32_t> seed;             // random when not given
};

class GameBoot {
public:
    explicit GameBoot(const BootOptions& options);

    engine::Runtime& runtime() { return runtime_; }
    engine::PrefsStore& prefs() { return *prefs_.store; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    // The store stays installed until the engine (and with it the last scene) is gone, so what
    // the scene's behaviours save while it is torn down at exit still reaches the file.
    struct InstalledPrefs {
        std::unique_ptr<engine::PrefsStore> store;
        InstalledPrefs() = default;
        InstalledPrefs(const InstalledPrefs&) = delete;
        InstalledPrefs& operator=(const InstalledPrefs&) = delete;
        ~InstalledPrefs();
    };

    InstalledPrefs prefs_;
    engine::Runtime runtime_;
    std::filesystem::path dataDir_;
};
