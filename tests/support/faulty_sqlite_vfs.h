#pragma once
// An SQLite VFS over the default one that fails as a player's device can: a store the game may
// read but not write, files it cannot open, reads that fail, a full disk. Tests run as root, where
// permissions never stop anything, so the failures are injected here.

namespace testing_faults {

struct SqliteFaults {
    bool mainReadOnly = false;    // the store opens only for reading (another user's file, a read-only mount)
    bool mainUnopenable = false;  // the store cannot be opened at all
    bool walUnopenable = false;   // "-wal" cannot be opened
    bool shmUnavailable = false;  // "-shm" cannot be opened or mapped
    bool readOnlyFolder = false;  // existing files open only for reading and no file can be made
    bool readsFail = false;       // every read fails with an I/O error
    bool diskFull = false;        // every write fails: the disk is full
    bool shmNoSpace = false;      // "-shm" cannot grow for want of space (ENOSPC, reported as an I/O error)
};

// The VFS's name for sqlite3_open_v2 (registered on first use, not as the default).
const char* faultySqliteVfs();
// The faults in force from now on, for every connection through the VFS.
void setSqliteFaults(const SqliteFaults& faults);

// Sets faults for the life of the object, then clears them.
class ScopedSqliteFaults {
public:
    explicit ScopedSqliteFaults(const SqliteFaults& faults) { setSqliteFaults(faults); }
    ~ScopedSqliteFaults() { setSqliteFaults({}); }
    ScopedSqliteFaults(const ScopedSqliteFaults&) = delete;
    ScopedSqliteFaults& operator=(const ScopedSqliteFaults&) = delete;
};

}  // namespace testing_faults
