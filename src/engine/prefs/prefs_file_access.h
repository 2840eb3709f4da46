#pragma once
// The few file-system calls the saved-values store makes outside SQLite. Tests pass their own to
// inject the failures a player's device can have (an unreadable folder, a file that cannot be
// read), which a test running as root could not otherwise see.

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

namespace engine {

class PrefsFileAccess {
public:
    virtual ~PrefsFileAccess() = default;
    // What stands at `path`, links not followed; file_type::not_found when nothing does. Any
    // other failure (no permission to look) sets `error`.
    virtual std::filesystem::file_type status(const std::filesystem::path& path, std::error_code& error) const;
    // Up to `count` bytes from the start of the file into `bytes`; false with `error` set when
    // the file cannot be opened or read.
    virtual bool readStart(const std::filesystem::path& path, std::size_t count, std::string& bytes,
                           std::error_code& error) const;
    // What a link at `path` leads to (or what stands there, when it is no link); not_found for
    // a link to nothing.
    virtual std::filesystem::file_type followedStatus(const std::filesystem::path& path,
                                                      std::error_code& error) const;
    // Renames, then syncs the folder so that the new name survives a power cut.
    virtual void rename(const std::filesystem::path& from, const std::filesystem::path& to,
                        std::error_code& error) const;
    // A second name for the file (or the link itself) at `from`.
    virtual void link(const std::filesystem::path& from, const std::filesystem::path& to,
                      std::error_code& error) const;
    // Whether this process may write the file (or make files in the folder) that stands there.
    virtual bool writable(const std::filesystem::path& path) const;
    // Removes the file if it is there; nothing there is no error.
    virtual void remove(const std::filesystem::path& path, std::error_code& error) const;
};

// The real file system.
const PrefsFileAccess& systemFileAccess();

}  // namespace engine
