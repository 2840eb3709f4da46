/*
 * Registers a VFS in front of SQLite's default one that forwards calls unless a fault in force
 * makes them fail. Opening a file lays the wrapper and the real file in one block, and the file
 * methods then find the real file through the wrapper. The faults sit in one static set read at
 * each call, so a change also reaches files that are already open. faultySqliteVfs() has to run
 * before a connection asks for the VFS by name.
 */
#include "support/faulty_sqlite_vfs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>

namespace testing_faults {
namespace {

SqliteFaults active;
// Null until the first faultySqliteVfs() call, and so also the mark that registration is still to
// be done.
sqlite3_vfs* real = nullptr;
sqlite3_vfs faulty;

// Our file in front, the real VFS's file right behind it in the same allocation.
struct FaultyFile {
    // Must stay the first member: SQLite passes only a sqlite3_file*, and the casts here need both
    // addresses to be the same.
    sqlite3_file base;
    sqlite3_file* inner;
};

sqlite3_file* inner(sqlite3_file* file) { return reinterpret_cast<FaultyFile*>(file)->inner; }

int fileClose(sqlite3_file* file) { return inner(file)->pMethods->xClose(inner(file)); }

int fileRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    if (active.readsFail) return SQLITE_IOERR_READ;
    return inner(file)->pMethods->xRead(inner(file), buffer, amount, offset);
}

int fileWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    // Fails before the real file is touched, so no part of the data lands. Truncating and syncing
    // still go through.
    if (active.diskFull) return SQLITE_FULL;
    return inner(file)->pMethods->xWrite(inner(file), buffer, amount, offset);
}

int fileTruncate(sqlite3_file* file, sqlite3_int64 size) { return inner(file)->pMethods->xTruncate(inner(file), size); }

int fileSync(sqlite3_file* file, int flags) { return inner(file)->pMethods->xSync(inner(file), flags); }

int fileSize(sqlite3_file* file, sqlite3_int64* size) { return inner(file)->pMethods->xFileSize(inner(file), size); }

int fileLock(sqlite3_file* file, int level) { return inner(file)->pMethods->xLock(inner(file), level); }

int fileUnlock(sqlite3_file* file, int level) { return inner(file)->pMethods->xUnlock(inner(file), level); }

int fileCheckReservedLock(sqlite3_file* file, int* out) {
    return inner(file)->pMethods->xCheckReservedLock(inner(file), out);
}

int fileControl(sqlite3_file* file, int op, void* argument) {
    return inner(file)->pMethods->xFileControl(inner(file), op, argument);
}

int fileSectorSize(sqlite3_file* file) { return inner(file)->pMethods->xSectorSize(inner(file)); }

int fileDeviceCharacteristics(sqlite3_file* file) { return inner(file)->pMethods->xDeviceCharacteristics(inner(file)); }

// The -shm file is opened by the real VFS when the first page of it is mapped.
int fileShmMap(sqlite3_file* file, int page, int pageSize, int extend, void volatile** memory) {
    if (active.shmUnavailable) return SQLITE_CANTOPEN;
    if (active.shmNoSpace) {
        errno = ENOSPC;  // what the real VFS leaves when growing the file fails
        return SQLITE_IOERR_SHMSIZE;
    }
    return inner(file)->pMethods->xShmMap(inner(file), page, pageSize, extend, memory);
}

int fileShmLock(sqlite3_file* file, int offset, int count, int flags) {
    return inner(file)->pMethods->xShmLock(inner(file), offset, count, flags);
}

void fileShmBarrier(sqlite3_file* file) { inner(file)->pMethods->xShmBarrier(inner(file)); }

int fileShmUnmap(sqlite3_file* file, int deleteFlag) {
    return inner(file)->pMethods->xShmUnmap(inner(file), deleteFlag);
}

int fileFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pointer) {
    return inner(file)->pMethods->xFetch(inner(file), offset, amount, pointer);
}

int fileUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer) {
    return inner(file)->pMethods->xUnfetch(inner(file), offset, pointer);
}

// Version 3 tells SQLite that the shared-memory and fetch methods are present. The entries follow
// the order of the struct, and the forwarders call the real file's entries unchecked, so the
// default VFS must offer them too.
const sqlite3_io_methods kMethods = {
    3,
    fileClose,
    fileRead,
    fileWrite,
    fileTruncate,
    fileSync,
    fileSize,
    fileLock,
    fileUnlock,
    fileCheckReservedLock,
    fileControl,
    fileSectorSize,
    fileDeviceCharacteristics,
    fileShmMap,
    fileShmLock,
    fileShmBarrier,
    fileShmUnmap,
    fileFetch,
    fileUnfetch,
};

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* ours = reinterpret_cast<FaultyFile*>(file);
    // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the real
    // open has succeeded.
    ours->base.pMethods = nullptr;
    ours->inner = reinterpret_cast<sqlite3_file*>(ours + 1);
    const bool mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const bool wal = (flags & SQLITE_OPEN_WAL) != 0;
    // SQLite passes a null name for some temporary files; these count as not existing, so a
    // read-only folder refuses them.
    const bool exists = name != nullptr && access(name, F_OK) == 0;
    if ((mainDb && active.mainUnopenable) || (wal && active.walUnopenable)) return SQLITE_CANTOPEN;
    if (active.readOnlyFolder && !exists) return SQLITE_CANTOPEN;
    // What the real VFS does when the system refuses to open a file for writing.
    if ((flags & SQLITE_OPEN_READWRITE) != 0 && ((mainDb && active.mainReadOnly) || active.readOnlyFolder))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    // The real VFS gets the lowered flags and reports through outFlags what it granted, which is
    // how SQLite learns that the file is read-only.
    const int opened = real->xOpen(real, name, ours->inner, flags, outFlags);
    if (opened != SQLITE_OK) return opened;
    ours->base.pMethods = &kMethods;
    return SQLITE_OK;
}

}  // namespace

const char* faultySqliteVfs() {
    if (real == nullptr) {
        real = sqlite3_vfs_find(nullptr);
        // The copy keeps the other entries, such as xDelete and xAccess, so those calls run the
        // real functions with no fault applied.
        faulty = *real;
        faulty.zName = "mudhaul-faulty";
        // SQLite allocates this many bytes per file. With a 16-byte wrapper and a real size of 120
        // it must be 136, or the inner file would run past the block.
        faulty.szOsFile = static_cast<int>(sizeof(FaultyFile)) + real->szOsFile;
        faulty.pNext = nullptr;
        faulty.xOpen = vfsOpen;
        if (sqlite3_vfs_register(&faulty, 0) != SQLITE_OK) std::abort();
    }
    return faulty.zName;
}

void setSqliteFaults(const SqliteFaults& faults) { active = faults; }

}  // namespace testing_faults
