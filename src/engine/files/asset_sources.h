#pragma once
// Where Assets::read finds files: an ordered list of sources, the first that has a name wins.
// $MUDHAUL_ASSET_PACKAGE (an APK-like zip) and $MUDHAUL_ASSETS (a folder), when set, are the only
// places looked in; otherwise assets/ beside or above the executable, then the source tree's. A
// phone reads its package, the APK, whose assets/ folder stands in for Android's AAssetManager.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets.h"

namespace engine {

class AssetSource {
public:
    virtual ~AssetSource() = default;
    // The bytes of a plain relative name; nothing with `why` set when it is not here
    // (`missing` true) or cannot be read (`missing` false).
    virtual std::optional<Assets::Bytes> read(const std::string& name, std::string& why, bool& missing) const = 0;
    virtual std::string describe() const = 0;
};

std::unique_ptr<AssetSource> folderAssets(std::filesystem::path folder);
// Files held in memory: a fake package for tests, or one linked into the binary.
std::unique_ptr<AssetSource> bundleAssets(std::string description, std::map<std::string, Assets::Bytes> files);
// The entries under `prefix` of a zip file (an APK keeps them under "assets/"), stored or
// deflated; only its directory is read up front. Null with `why` when it is not a readable zip.
std::unique_ptr<AssetSource> packageAssets(const std::filesystem::path& zip, std::string& why,
                                           const std::string& prefix = "assets/");

// Replaces the sources Assets::read looks in; useDefaultAssetSources goes back to the ones above.
void setAssetSources(std::vector<std::unique_ptr<AssetSource>> sources);
void useDefaultAssetSources();

// A name that stays inside the assets: relative, "/"-separated, no "." or ".." parts.
bool isPlainAssetName(const std::string& name);

}  // namespace engine
