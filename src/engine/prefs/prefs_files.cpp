#include "engine/prefs/prefs_files.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

// Files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

}  // namespace

// Checked before SQLite opens the file, so that a file of some other kind is moved aside exactly as
// it was (SQLite would otherwise reset the -wal/-shm files beside it).
bool hasDatabaseHeader(const std::filesystem::path& file) {
    constexpr std::string_view kHeader("SQLite format 3\0", 16);
    constexpr std::size_t kHeaderBytes = 100;
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size == 0) return true;  // missing or empty: SQLite makes a fresh database of it
    std::string start(kHeader.size(), '\0');
    std::ifstream in(file, std::ios::binary);
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    return in && size >= kHeaderBytes && start == kHeader;
}

bool pathTaken(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::ostream& errors) {
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = withSuffix(file, ".broken-" + std::to_string(n));
        bool free = !pathTaken(aside);
        for (const char* suffix : kCompanionSuffixes) free = free && !pathTaken(withSuffix(aside, suffix));
        if (free) break;
    }
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        errors << "prefs: cannot move " << file.string() << " aside to " << aside.string() << ": " << error.message()
               << '\n';
        return std::nullopt;
    }
    for (const char* suffix : kCompanionSuffixes) {
        const auto companion = withSuffix(file, suffix);
        if (!pathTaken(companion)) continue;
        std::filesystem::rename(companion, withSuffix(aside, suffix), error);
        if (error) {
            // Left in place it would be read back into the fresh store.
            errors << "prefs: cannot move " << companion.string() << " aside: " << error.message() << '\n';
            return std::nullopt;
        }
    }
    return aside;
}

std::string oneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

}  // namespace engine
