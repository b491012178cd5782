/*
 * Puts a SQLite VFS named "faulty" in front of the default one, so a test can make file operations
 * fail on demand. Constructing FaultyVfs registers it as the default and publishes the object
 * through active; the callbacks read their fault flags there at each call and count the failures
 * they inject. An opened file is a shim whose method table forwards to the real file stored behind
 * it. This state is global, so only one instance may live at a time, and connections opened
 * through it must be closed before it is destroyed.
 */
#include "support/faulty_vfs.h"

#include <sqlite3.h>

#include <cstring>

namespace test {
namespace {

FaultyVfs* active = nullptr;
sqlite3_vfs* real_vfs = nullptr;
sqlite3_vfs shim_vfs;

// Our file, with the real VFS's file right behind it.
struct ShimFile {
    // Must stay the first member: SQLite hands back a sqlite3_file pointer, which the callbacks
    // cast to ShimFile.
    sqlite3_file base;
    sqlite3_file* real;
};

VfsFaults& faults() { return active->faults; }

int fail(int code) {
    ++active->failures;
    return code;
}

int shim_close(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real->pMethods->xClose(reinterpret_cast<ShimFile*>(f)->real); }
sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real; }

int shim_read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
    if (faults().fail_read) return fail(SQLITE_IOERR_READ);
    return real(f)->pMethods->xRead(real(f), out, n, at);
}
int shim_write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
    // Tested before fail_write, so with both flags set SQLite sees a full disk rather than an I/O
    // error.
    if (faults().disk_full) return fail(SQLITE_FULL);
    if (faults().fail_write) return fail(SQLITE_IOERR_WRITE);
    return real(f)->pMethods->xWrite(real(f), in, n, at);
}
int shim_truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (faults().disk_full) return fail(SQLITE_FULL);
    if (faults().fail_write) return fail(SQLITE_IOERR_TRUNCATE);
    return real(f)->pMethods->xTruncate(real(f), size);
}
int shim_sync(sqlite3_file* f, int flags) {
    if (faults().fail_sync) return fail(SQLITE_IOERR_FSYNC);
    return real(f)->pMethods->xSync(real(f), flags);
}
int shim_size(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int shim_lock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int shim_unlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int shim_check_lock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int shim_control(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int shim_sector(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int shim_device(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int shim_shm_map(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    // The shared memory of a write-ahead log is a new file beside the store.
    if (faults().read_only) return fail(SQLITE_CANTOPEN);
    // Shared memory that can't grow is reported with its own size error, not with SQLITE_FULL.
    if (faults().disk_full) return fail(SQLITE_IOERR_SHMSIZE);
    return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
}
int shim_shm_lock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void shim_shm_barrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int shim_shm_unmap(sqlite3_file* f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); }
int shim_fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    *out = nullptr;  // no memory-mapped reads: every read goes through shim_read
    (void)f, (void)at, (void)n;
    // SQLITE_OK with a null pointer is no failure to SQLite, which then falls back to xRead.
    return SQLITE_OK;
}
int shim_unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return real(f)->pMethods->xUnfetch(real(f), at, p); }

// Version 3 tells SQLite that the shared-memory and fetch slots are filled. The entries are
// positional and must keep the order of sqlite3_io_methods.
const sqlite3_io_methods shim_methods = {
    3,           shim_close,      shim_read,        shim_write,     shim_truncate,   shim_sync,
    shim_size,   shim_lock,       shim_unlock,      shim_check_lock, shim_control,   shim_sector,
    shim_device, shim_shm_map,    shim_shm_lock,    shim_shm_barrier, shim_shm_unmap, shim_fetch,
    shim_unfetch};

int shim_open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out_flags) {
    auto* shim = reinterpret_cast<ShimFile*>(file);
    // SQLite calls xClose after a failed open if pMethods is set, so it is cleared before any
    // early return.
    shim->base.pMethods = nullptr;
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    const bool main_db = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    if (faults().fail_open && main_db) return fail(SQLITE_CANTOPEN);
    if (faults().read_only) {
        // Journals and logs can't be created in read-only mode, while the main database still
        // opens: its READWRITE and CREATE flags are swapped for READONLY and the others are kept.
        if (!main_db && (flags & SQLITE_OPEN_CREATE)) return fail(SQLITE_CANTOPEN);
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    // The real VFS is passed as its own first argument, since its xOpen expects its own data there
    // and not the shim's.
    const int rc = real_vfs->xOpen(real_vfs, name, shim->real, flags, out_flags);
    if (rc == SQLITE_OK && shim->real->pMethods) shim->base.pMethods = &shim_methods;
    return rc;
}

int shim_delete(sqlite3_vfs*, const char* name, int sync) {
    if (faults().read_only) return fail(SQLITE_IOERR_DELETE);
    return real_vfs->xDelete(real_vfs, name, sync);
}

}  // namespace

FaultyVfs::FaultyVfs() {
    real_vfs = sqlite3_vfs_find(nullptr);
    // Copying the whole struct keeps the real functions for everything not replaced below, such as
    // path and access checks.
    std::memcpy(&shim_vfs, real_vfs, sizeof shim_vfs);
    shim_vfs.iVersion = 1;  // no xSetSystemCall and friends
    shim_vfs.zName = "faulty";
    shim_vfs.pNext = nullptr;
    // SQLite allocates this many bytes per file, so it must hold both parts: with 8-byte pointers,
    // 16 for the shim plus the real VFS's own size.
    shim_vfs.szOsFile = int(sizeof(ShimFile)) + real_vfs->szOsFile;
    shim_vfs.xOpen = shim_open;
    shim_vfs.xDelete = shim_delete;
    active = this;
    // The 1 makes this the default, so connections that name no VFS use it too. active is set
    // first because callbacks dereference it unchecked.
    sqlite3_vfs_register(&shim_vfs, 1);
}

FaultyVfs::~FaultyVfs() {
    sqlite3_vfs_unregister(&shim_vfs);
    // Registering the real VFS again makes it the default once more.
    if (real_vfs) sqlite3_vfs_register(real_vfs, 1);
    active = nullptr;
}

}  // namespace test
