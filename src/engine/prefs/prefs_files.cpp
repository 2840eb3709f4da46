#include "engine/prefs/prefs_files.h"

#include <algorithm>
#include <ostream>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

enum class NameState { Free, Taken, Unknown };

NameState nameState(const fs::path& path, const PrefsFileAccess& files, std::error_code& error) {
    const fs::file_type type = files.status(path, error);
    if (error) return NameState::Unknown;
    return type == fs::file_type::not_found ? NameState::Free : NameState::Taken;
}

// A name is free when neither it nor any of its companions' names is taken.
NameState brokenNameState(const fs::path& aside, const PrefsFileAccess& files, std::error_code& error) {
    NameState state = nameState(aside, files, error);
    for (const char* suffix : kCompanionSuffixes) {
        if (state != NameState::Free) break;
        state = nameState(withSuffix(aside, suffix), files, error);
    }
    return state;
}

}  // namespace

// Checked before SQLite opens the file, so that a file of some other kind is moved aside exactly as
// it was (SQLite would otherwise reset the -wal/-shm files beside it).
StoreFileProbe probeStoreFile(const fs::path& file, const PrefsFileAccess& files) {
    constexpr std::string_view kHeader("SQLite format 3\0", 16);
    constexpr std::size_t kHeaderBytes = 100;
    std::error_code error;
    fs::file_type type = files.status(file, error);
    if (error) return {StoreFileState::Unreachable, "cannot look at it: " + error.message()};
    if (type == fs::file_type::not_found) return {StoreFileState::Missing, {}};
    if (type == fs::file_type::symlink) {  // a player's link to a store kept elsewhere is followed
        type = files.followedStatus(file, error);
        if (error) return {StoreFileState::Unreachable, "cannot look at what it links to: " + error.message()};
        if (type == fs::file_type::not_found) return {StoreFileState::NotDatabase, "a link to nothing"};
        if (type != fs::file_type::regular) return {StoreFileState::NotDatabase, "a link to something not a regular file"};
    }
    if (type != fs::file_type::regular) return {StoreFileState::NotDatabase, "not a regular file"};
    std::string start;
    if (!files.readStart(file, kHeaderBytes, start, error))
        return {StoreFileState::Unreachable, "cannot read it: " + error.message()};
    if (start.empty()) return {StoreFileState::Missing, {}};
    if (start.size() < kHeaderBytes || !std::string_view(start).starts_with(kHeader))
        return {StoreFileState::NotDatabase, "not an SQLite database"};
    return {StoreFileState::Database, {}};
}

std::optional<fs::path> moveAside(const fs::path& file, const fs::path& replacement, const PrefsFileAccess& files,
                                  std::ostream& errors) {
    std::optional<fs::path> aside;
    std::error_code error;
    for (int n = 1; n <= kMaxBrokenCopies && !aside; ++n) {
        const fs::path candidate = withSuffix(file, ".broken-" + std::to_string(n));
        const NameState state = brokenNameState(candidate, files, error);
        if (state == NameState::Unknown) {
            errors << "prefs: cannot check whether " << candidate.string() << " is free: " << error.message() << '\n';
            return std::nullopt;
        }
        if (state == NameState::Free) aside = candidate;
    }
    if (!aside) {
        errors << "prefs: cannot move " << file.string() << " aside: " << kMaxBrokenCopies
               << " earlier broken copies are in the way\n";
        return std::nullopt;
    }
    // A file (or a link) takes its second name first and keeps its own until the replacement takes
    // that over, so that whenever the game is killed its next start finds either the old file, to
    // set aside again, or the complete new one. What cannot have a second name is renamed.
    const fs::file_type type = files.status(file, error);
    bool linked = false;
    if (!error && (type == fs::file_type::regular || type == fs::file_type::symlink)) {
        files.link(file, *aside, error);
        linked = !error;
    }
    if (!linked) files.rename(file, *aside, error);
    if (error) {
        errors << "prefs: cannot move " << file.string() << " aside to " << aside->string() << ": " << error.message()
               << '\n';
        return std::nullopt;
    }
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path companion = withSuffix(file, suffix);
        if (nameState(companion, files, error) == NameState::Free) continue;
        files.rename(companion, withSuffix(*aside, suffix), error);
        if (error) {
            // Left in place it would be read back into the fresh store.
            errors << "prefs: cannot move " << companion.string() << " aside: " << error.message() << '\n';
            return std::nullopt;
        }
    }
    files.rename(replacement, file, error);
    if (error) {
        errors << "prefs: cannot put " << replacement.string() << " in place of " << file.string() << ": "
               << error.message() << '\n';
        return std::nullopt;
    }
    return aside;
}

void removeStoreFiles(const fs::path& file, const PrefsFileAccess& files) {
    std::error_code ignored;
    files.remove(file, ignored);
    for (const char* suffix : kCompanionSuffixes) files.remove(withSuffix(file, suffix), ignored);
}

std::string oneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

}  // namespace engine
