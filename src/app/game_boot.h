#pragma once
// Starts the engine with the game's scenes and saved values.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/prefs_store.h"
#include "engine/core/runtime.h"

struct BootOptions {
    std::optional<std::filesystem::path> dataDir;   // the user's data folder when not given
    std::optional<std::uint32_t> seed;              // random when not given
};

class GameBoot {
public:
    explicit GameBoot(const BootOptions& options);
    ~GameBoot();

    engine::Runtime& runtime() { return runtime_; }
    engine::PrefsStore& prefs() { return *prefs_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    engine::Runtime runtime_;
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::PrefsStore> prefs_;
};
