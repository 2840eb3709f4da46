// The saved-values store opened on a file of any bytes (the first byte chooses whether the rest
// is the store or its write-ahead log beside a valid store): it never crashes, never loses the
// file it could not read, and the store it gives takes writes.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/prefs/prefs_store.h"

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
    static const fs::path path = fs::temp_directory_path() / ("mudhaul-fuzz-prefs-" + std::to_string(getpid()));
    return path;
}

void writeFile(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void makeValidStore(const fs::path& file) {
    std::ostringstream quiet;
    auto store = engine::PrefsStore::open(file, quiet);
    store->setInt("levels", 3);
    store->setText("Control", "Tilt");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ignored;
    fs::remove_all(folder(), ignored);
    fs::create_directories(folder());
    const fs::path file = folder() / "prefs.db";
    const bool asLog = size > 0 && (data[0] & 1) != 0;
    if (size > 0) {
        ++data;
        --size;
    }
    if (asLog) {
        makeValidStore(file);
        fs::path wal = file;
        wal += "-wal";
        writeFile(wal, data, size);
    } else {
        writeFile(file, data, size);
    }
    {
        std::ostringstream errors;
        auto store = engine::PrefsStore::open(file, errors);
        store->getInt("levels");
        store->getText("Control");
        store->entries();
        store->setInt("levels", 4);
        if (store->getInt("levels") != 4) std::abort();
    }
    // What could not be read as a store is kept, here or moved aside.
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(folder())) files += entry.is_regular_file() ? 1 : 0;
    if (size > 0 && !asLog && files == 0) std::abort();
    return 0;
}
