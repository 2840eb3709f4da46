/*
 * Routes the global preference calls to the installed store, looked up anew on each call, or to a
 * fallback in memory. Installing a store copies nothing over from the fallback.
 */
#include "platform/player_prefs.h"

#include <iostream>

#include "engine/prefs/prefs_store.h"

namespace engine {
namespace {

PrefsStore* installed = nullptr;

// Without an installed store (tools, tests) values live for the run only.
PrefsStore& currentPrefs() {
    if (installed != nullptr) return *installed;
    static const std::unique_ptr<PrefsStore> fallback = PrefsStore::inMemory(std::cerr);
    return *fallback;
}

}  // namespace

// The pointer is not owned: pass null before the store is destroyed, which brings the fallback
// back.
void installPrefs(PrefsStore* store) { installed = store; }

PrefsStore* installedPrefs() { return installed; }

}  // namespace engine

namespace PlayerPrefs {

int getInt(std::string_view key) { return engine::currentPrefs().getInt(key); }

void setInt(std::string_view key, int value) { engine::currentPrefs().setInt(key, value); }

const std::string& getString(std::string_view key) { return engine::currentPrefs().getText(key); }

void setString(std::string_view key, std::string_view value) { engine::currentPrefs().setText(key, value); }

}  // namespace PlayerPrefs
