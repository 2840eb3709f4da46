/*
 * Wraps POSIX and standard-library file calls so that failures come back in a `std::error_code` or
 * a bool instead of a filesystem exception. `probeStoreFile` asks for the type first, then where a
 * link leads, and reads the first bytes last; `moveAside` links or renames and takes `error` as
 * the verdict. The methods keep no state between calls.
 */
#include "engine/prefs/prefs_file_access.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

namespace engine {

std::filesystem::file_type PrefsFileAccess::status(const std::filesystem::path& path, std::error_code& error) const {
    const std::filesystem::file_status found = std::filesystem::symlink_status(path, error);
    // The library may report a missing path as an error too; cleared, so that a set `error` means
    // only that the look itself failed.
    if (found.type() == std::filesystem::file_type::not_found) error.clear();
    return found.type();
}

bool PrefsFileAccess::readStart(const std::filesystem::path& path, std::size_t count, std::string& bytes,
                                std::error_code& error) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::error_code(errno != 0 ? errno : EIO, std::generic_category());
        return false;
    }
    bytes.assign(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    if (in.bad()) {
        error = std::make_error_code(std::errc::io_error);
        return false;
    }
    // A file shorter than `count` sets the end and fail bits but not the bad bit, so it succeeds
    // with what was there: 40 bytes of a requested 100 give 40, an empty file gives an empty
    // string.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}

std::filesystem::file_type PrefsFileAccess::followedStatus(const std::filesystem::path& path,
                                                           std::error_code& error) const {
    const std::filesystem::file_status found = std::filesystem::status(path, error);
    if (found.type() == std::filesystem::file_type::not_found) error.clear();
    return found.type();
}

void PrefsFileAccess::rename(const std::filesystem::path& from, const std::filesystem::path& to,
                             std::error_code& error) const {
    std::filesystem::rename(from, to, error);
    if (error) return;
    // A bare file name has an empty parent path, which `open` would refuse, so its folder is ".".
    const std::filesystem::path folder = to.has_parent_path() ? to.parent_path() : std::filesystem::path(".");
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;  // the rename stands; only its durability is not confirmed
    ::fsync(descriptor);
    ::close(descriptor);
}

void PrefsFileAccess::link(const std::filesystem::path& from, const std::filesystem::path& to,
                           std::error_code& error) const {
    // A successful `link` call leaves `error` untouched, so an old failure in it would look like a
    // new one.
    error.clear();
    // link(2) gives a link its second name, not the file it leads to.
    if (::link(from.c_str(), to.c_str()) != 0) error = std::error_code(errno, std::generic_category());
}

bool PrefsFileAccess::writable(const std::filesystem::path& path) const { return ::access(path.c_str(), W_OK) == 0; }

void PrefsFileAccess::remove(const std::filesystem::path& path, std::error_code& error) const {
    std::filesystem::remove(path, error);
}

const PrefsFileAccess& systemFileAccess() {
    static const PrefsFileAccess system;
    return system;
}

}  // namespace engine
