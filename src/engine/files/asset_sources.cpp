/*
 * Finds an asset by name in an ordered list of sources behind one lock. Assets::read refuses names
 * that could leave the assets, then asks each source in turn until one has the file or reports it
 * damaged. The list is built at first use from the environment or the executable's place, unless
 * setAssetSources has given one. useDefaultAssetSources drops it, and the next read or where()
 * builds it again.
 */
#include "engine/files/asset_sources.h"

#include <cstdlib>
#include <fstream>
#include <limits>
#include <mutex>
#include <system_error>
#include <utility>

namespace engine {
namespace {

class FolderAssets final : public AssetSource {
public:
    explicit FolderAssets(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::optional<Assets::Bytes> read(const std::string& name, std::string& why, bool& missing) const override {
        const std::filesystem::path path = folder_ / name;
        std::error_code error;
        // The overload with `error` does not throw. A folder, or a path that cannot be examined,
        // counts as missing, so the search goes on to the next source.
        missing = !std::filesystem::is_regular_file(path, error);
        if (missing) {
            why = "not in " + folder_.string();
            return std::nullopt;
        }
        // Read whole, at its size: a byte at a time costs more than decoding a model.
        std::ifstream file(path, std::ios::binary | std::ios::ate);
        // Opened at its end, the file's position is its size; -1 stands for a file that did not
        // open or cannot tell.
        const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
        // A 32-bit build reads at most what one std::streamsize counts.
        const bool readable = size >= 0 && std::cmp_less_equal(size, std::numeric_limits<std::streamsize>::max());
        // The size is checked before it is used to allocate. An empty file is a success with no
        // bytes, which differs from returning nothing.
        Assets::Bytes bytes(readable ? static_cast<std::size_t>(size) : 0);
        if (!readable || !file.seekg(0) ||
            !file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
            why = "cannot read " + path.string();
            return std::nullopt;
        }
        return bytes;
    }
    std::string describe() const override { return folder_.string(); }

private:
    std::filesystem::path folder_;
};

class BundleAssets final : public AssetSource {
public:
    BundleAssets(std::string description, std::map<std::string, Assets::Bytes> files)
        : description_(std::move(description)), files_(std::move(files)) {}

    std::optional<Assets::Bytes> read(const std::string& name, std::string& why, bool& missing) const override {
        const auto found = files_.find(name);
        missing = found == files_.end();
        if (missing) {
            why = "not in " + description_;
            return std::nullopt;
        }
        // A copy, so the bundle can serve the same name again.
        return found->second;
    }
    std::string describe() const override { return description_; }

private:
    std::string description_;
    std::map<std::string, Assets::Bytes> files_;
};

// A place named in the environment is the only one looked in: the player said where the files are.
std::vector<std::unique_ptr<AssetSource>> defaultSources() {
    std::vector<std::unique_ptr<AssetSource>> sources;
    if (const char* package = std::getenv("MUDHAUL_ASSET_PACKAGE")) {
        std::string why;
        // A package that does not open is replaced by an empty bundle described by the error. The
        // list is then not empty, so the default places stay out of it, and the "not found in"
        // message tells what was wrong with the package.
        if (auto zip = packageAssets(package, why)) sources.push_back(std::move(zip));
        else sources.push_back(bundleAssets(why, {}));
    }
    // With both variables set, the package is asked before the folder.
    if (const char* folder = std::getenv("MUDHAUL_ASSETS")) sources.push_back(folderAssets(folder));
    if (!sources.empty()) return sources;
    std::error_code error;
    // On Linux this link leads to the running executable, so the assets are found whatever the
    // working folder is.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path beside = executable.parent_path();
        for (const auto& candidate : {beside / "assets", beside / ".." / "assets", beside / ".." / "share" / "mudhaul" / "assets"})
            if (std::filesystem::is_directory(candidate, error)) sources.push_back(folderAssets(candidate));
    }
    // Added without a check that it exists, so the default list has at least one place to name in
    // a message.
    sources.push_back(folderAssets(MUDHAUL_ASSET_DIR));
    return sources;
}

// The mutex guards both `chosen` and `sources`. list() does not lock, so its callers must hold the
// mutex for as long as they use the list.
struct Reader {
    std::mutex mutex;  // textures are read on a thread while the first frames draw
    // A flag of its own, since an empty list passed to setAssetSources is a choice too and must
    // not bring the defaults back.
    bool chosen = false;
    std::vector<std::unique_ptr<AssetSource>> sources;

    const std::vector<std::unique_ptr<AssetSource>>& list() {
        if (!chosen) {
            sources = defaultSources();
            chosen = true;
        }
        return sources;
    }
};

// Built on the first call, so it is ready even for a caller that runs during static
// initialisation.
Reader& reader() {
    static Reader instance;
    return instance;
}

}  // namespace

std::unique_ptr<AssetSource> folderAssets(std::filesystem::path folder) {
    return std::make_unique<FolderAssets>(std::move(folder));
}

std::unique_ptr<AssetSource> bundleAssets(std::string description, std::map<std::string, Assets::Bytes> files) {
    return std::make_unique<BundleAssets>(std::move(description), std::move(files));
}

void setAssetSources(std::vector<std::unique_ptr<AssetSource>> sources) {
    Reader& r = reader();
    // Waits for a read in progress, whose source would otherwise be destroyed while in use.
    const std::lock_guard lock(r.mutex);
    r.sources = std::move(sources);
    r.chosen = true;
}

void useDefaultAssetSources() {
    Reader& r = reader();
    const std::lock_guard lock(r.mutex);
    r.sources.clear();
    r.chosen = false;
}

bool isPlainAssetName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
        return false;
    std::size_t start = 0;
    // The `<=` gives a trailing slash its empty last part: for "a/" start reaches 2, the size, and
    // the name is refused. "models/truck.obj" ends at 6 and 16, then start is 17 and the loop is
    // over.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part(name.data() + start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace engine

namespace Assets {

std::optional<Bytes> read(const std::string& name, std::string* why) {
    std::string reason;
    std::optional<Bytes> bytes;
    if (!engine::isPlainAssetName(name)) {
        reason = "\"" + name + "\" is not a plain name under the assets";
    } else {
        engine::Reader& r = engine::reader();
        // Held for the whole search, so reads from several threads take turns.
        const std::lock_guard lock(r.mutex);
        std::string looked;
        for (const auto& source : r.list()) {
            bool missing = true;
            std::string sourceWhy;
            bytes = source->read(name, sourceWhy, missing);
            if (bytes) break;
            if (!missing) {  // damaged where it is: a copy further on is not what the package meant
                reason = sourceWhy;
                break;
            }
            looked += (looked.empty() ? "" : ", ") + source->describe();
        }
        // An empty reason means that no source had the name; a damaged file has set its own above.
        if (!bytes && reason.empty()) reason = "not found in " + looked + " (set MUDHAUL_ASSETS to the assets folder)";
    }
    // `why` may be null, and it is left untouched when the read succeeds.
    if (!bytes && why) *why = reason;
    return bytes;
}

std::string where() {
    engine::Reader& r = engine::reader();
    const std::lock_guard lock(r.mutex);
    std::string places;
    for (const auto& source : r.list()) places += (places.empty() ? "" : ", ") + source->describe();
    return places;
}

}  // namespace Assets
