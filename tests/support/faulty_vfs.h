// An SQLite VFS over the system's own that fails chosen operations, as SQLite's own I/O-error
// tests do: opens, reads, writes, syncs, a full disk, and a read-only file or folder. While one
// is alive it is the default VFS, so every connection the code under test opens goes through it.
#pragma once

namespace test {

struct VfsFaults {
    bool fail_open = false;   // opening the database file: SQLITE_CANTOPEN
    bool fail_read = false;   // every read: SQLITE_IOERR_READ
    bool fail_write = false;  // every write and truncate: SQLITE_IOERR_WRITE
    bool fail_sync = false;   // every sync: SQLITE_IOERR_FSYNC
    bool disk_full = false;   // writes, truncates and new shared memory: SQLITE_FULL / SQLITE_IOERR_SHMSIZE
    bool read_only = false;   // files open read-only; nothing new can be made (a read-only folder)
    void clear() { *this = {}; }
};

class FaultyVfs {
public:
    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    VfsFaults faults;
    int failures = 0;  // operations failed so far
};

}  // namespace test
