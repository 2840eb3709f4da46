/*
 * Builds a database image in memory from a store file and its write-ahead log. `readStoreSnapshot`
 * reads both through the same SQLite VFS, has `applyWriteAheadLog` lay the log's pages over the
 * image, and then adjusts the header. Failing to read the main file ends the attempt, while
 * failing to read the log is only noted in `logProblem` and leaves the main file's content as the
 * result.
 */
#include "engine/prefs/prefs_snapshot.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace engine {
namespace {

// What a store of a few hundred values never comes near; past it the snapshot is not taken.
constexpr sqlite3_int64 kMostSnapshotBytes = 64 * 1024 * 1024;
constexpr std::size_t kLogHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;
constexpr std::uint32_t kLogMagic = 0x377f0682;  // the low bit says the checksums are big-endian
constexpr std::uint32_t kLogVersion = 3007000;

// Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would not fit
// after moving up 24 bits. Bytes 37 7f 06 82 give 0x377f0682.
std::uint32_t bigEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

std::uint32_t littleEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[3]} << 24) | (std::uint32_t{bytes[2]} << 16) | (std::uint32_t{bytes[1]} << 8) |
           std::uint32_t{bytes[0]};
}

// SQLite's log checksum, carried on from `sums` over `count` bytes (a multiple of 8).
void addChecksum(bool bigEndian, const unsigned char* bytes, std::size_t count, std::uint32_t sums[2]) {
    for (std::size_t at = 0; at + 8 <= count; at += 8) {
        const std::uint32_t first = bigEndian ? bigEndian32(bytes + at) : littleEndian32(bytes + at);
        const std::uint32_t second = bigEndian ? bigEndian32(bytes + at + 4) : littleEndian32(bytes + at + 4);
        // The second sum takes in the first one just updated, so the order matters; overflow
        // wraps, as unsigned arithmetic does. From {0, 0}, the words 1 and 2 give {1, 3}, and then
        // 3 and 4 give {7, 14}.
        sums[0] += first + sums[1];
        sums[1] += second + sums[0];
    }
}

// The header has two bytes for the page size, too few for 65536, which is stored as 1; bytes 10 00
// mean 4096. An image too short for a header gives 0, which matches no page size a log may have.
std::size_t pageSizeOf(const std::string& image) {
    if (image.size() < 100) return 0;
    const auto* header = reinterpret_cast<const unsigned char*>(image.data());
    const std::size_t size = (std::size_t{header[16]} << 8) | header[17];
    return size == 1 ? 65536 : size;
}

// A file read whole through the VFS, opened for reading only; false with `why` when it cannot be.
bool readWhole(sqlite3_vfs& vfs, sqlite3_filename name, int kind, std::string& bytes, std::string& why) {
    // The VFS says how large its file object is and the caller supplies the memory. Zeroed, it has
    // null `pMethods` until `xOpen` sets them.
    std::unique_ptr<unsigned char[]> storage(new unsigned char[static_cast<std::size_t>(vfs.szOsFile)]());
    auto* file = reinterpret_cast<sqlite3_file*>(storage.get());
    int flags = 0;
    int result = vfs.xOpen(&vfs, name, file, SQLITE_OPEN_READONLY | kind, &flags);
    if (result != SQLITE_OK) {
        // A failed `xOpen` may still have set `pMethods`, and then the file has to be closed all
        // the same.
        if (file->pMethods != nullptr) file->pMethods->xClose(file);
        why = sqlite3_errstr(result);
        return false;
    }
    sqlite3_int64 size = 0;
    result = file->pMethods->xFileSize(file, &size);
    // Tested before the buffer is allocated; the limit also keeps the size within the int that
    // `xRead` takes.
    if (result == SQLITE_OK && size > kMostSnapshotBytes) {
        file->pMethods->xClose(file);
        why = "it is larger than the store ever needs";
        return false;
    }
    bytes.assign(static_cast<std::size_t>(size), '\0');
    if (result == SQLITE_OK && size > 0) result = file->pMethods->xRead(file, bytes.data(), static_cast<int>(size), 0);
    file->pMethods->xClose(file);
    if (result != SQLITE_OK) {
        why = sqlite3_errstr(result);
        return false;
    }
    return true;
}

}  // namespace

bool applyWriteAheadLog(std::string& image, const std::string& log) {
    if (log.size() < kLogHeaderBytes) return false;
    const auto* header = reinterpret_cast<const unsigned char*>(log.data());
    const std::uint32_t magic = bigEndian32(header);
    if ((magic & ~1u) != kLogMagic || bigEndian32(header + 4) != kLogVersion) return false;
    const bool bigEndian = (magic & 1u) != 0;
    const std::size_t pageSize = bigEndian32(header + 8);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return false;
    // Pages of another size would land at the wrong offsets. An empty image has no size yet and
    // takes the log's.
    if (!image.empty() && pageSizeOf(image) != pageSize) return false;
    std::uint32_t sums[2] = {0, 0};
    // The sums are not reset after the header but run on through the frames, so each frame's
    // checksum also vouches for everything before it.
    addChecksum(bigEndian, header, 24, sums);
    if (sums[0] != bigEndian32(header + 24) || sums[1] != bigEndian32(header + 28)) return false;

    // The frames that count: those up to the last commit, in a run of valid frames from the start.
    const std::size_t frameBytes = kFrameHeaderBytes + pageSize;
    std::size_t committedEnd = 0;
    std::size_t committedPages = 0;
    for (std::size_t at = kLogHeaderBytes; at + frameBytes <= log.size(); at += frameBytes) {
        const auto* frame = header + at;
        // Page numbers start at 1, and a zero would wrap in the offset computed below. Salts that
        // differ from the header's mark a frame left from an earlier use of the log.
        if (bigEndian32(frame) == 0 || std::memcmp(frame + 8, header + 16, 8) != 0) break;
        addChecksum(bigEndian, frame, 8, sums);
        addChecksum(bigEndian, frame + kFrameHeaderBytes, pageSize, sums);
        if (sums[0] != bigEndian32(frame + 16) || sums[1] != bigEndian32(frame + 20)) break;
        // A nonzero count marks a commit and gives the database's size in pages. With 4096-byte
        // pages a frame takes 4120 bytes; if the second of three valid frames commits,
        // `committedEnd` is 32 + 2 * 4120 = 8272 and the third is ignored.
        if (const std::uint32_t pagesAfterCommit = bigEndian32(frame + 4); pagesAfterCommit != 0) {
            committedEnd = at + frameBytes;
            committedPages = pagesAfterCommit;
        }
    }
    if (committedEnd == 0) return false;
    // Copying waits for this second pass so that a log without a commit leaves `image` untouched.
    // Going in log order lets the newest copy of a page win; page 3 of 4096 bytes goes to offset
    // 8192.
    for (std::size_t at = kLogHeaderBytes; at < committedEnd; at += frameBytes) {
        const std::size_t page = bigEndian32(header + at);
        if (image.size() < page * pageSize) image.resize(page * pageSize, '\0');
        std::memcpy(image.data() + (page - 1) * pageSize, log.data() + at + kFrameHeaderBytes, pageSize);
    }
    // The last commit decides the final size, which cuts off pages the database no longer has.
    image.resize(committedPages * pageSize, '\0');
    return true;
}

std::optional<StoreSnapshot> readStoreSnapshot(const std::filesystem::path& file, const char* vfsName,
                                               std::string& why) {
    sqlite3_vfs* vfs = sqlite3_vfs_find(vfsName);
    if (vfs == nullptr) {
        why = "no such SQLite VFS";
        return std::nullopt;
    }
    const std::string mainName = file.string();
    const std::string logName = mainName + "-wal";
    const std::string journalName = mainName + "-journal";
    // The names in the form SQLite hands its VFS; freed at the end.
    const std::unique_ptr<const char, void (*)(sqlite3_filename)> names(
        sqlite3_create_filename(mainName.c_str(), journalName.c_str(), logName.c_str(), 0, nullptr),
        [](sqlite3_filename made) { sqlite3_free_filename(made); });
    if (!names) {
        why = "out of memory";
        return std::nullopt;
    }
    StoreSnapshot snapshot;
    if (!readWhole(*vfs, names.get(), SQLITE_OPEN_MAIN_DB, snapshot.image, why)) return std::nullopt;
    int logExists = 0;
    // When the check itself fails the log is taken to exist, so that trying to read it puts the
    // reason in `logProblem` instead of losing its values silently.
    if (vfs->xAccess(vfs, logName.c_str(), SQLITE_ACCESS_EXISTS, &logExists) != SQLITE_OK) logExists = 1;
    std::string log;
    if (logExists != 0 && !readWhole(*vfs, sqlite3_filename_wal(names.get()), SQLITE_OPEN_WAL, log, snapshot.logProblem))
        log.clear();
    // The result can be ignored: an empty log, or one without a valid commit, leaves the image as
    // it was read.
    applyWriteAheadLog(snapshot.image, log);
    // A write-ahead file says so in its header; in memory it is read as a plain one.
    if (snapshot.image.size() >= 100 && snapshot.image[18] == 2 && snapshot.image[19] == 2)
        snapshot.image[18] = snapshot.image[19] = 1;
    return snapshot;
}

}  // namespace engine
