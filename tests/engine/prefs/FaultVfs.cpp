/*
 * Puts a wrapper between SQLite and the default file system, so that a test can make file
 * operations fail with SQLite's own error codes. The constructor registers m_vfs as the default;
 * SQLite then calls Open, which sets up a FaultFile in front of the real file and hands out
 * kMethods. Each file call either answers an error and counts it, if the current fault covers it,
 * or goes on to the real file. Calls by name, such as Delete and Access, pass straight through.
 * Connections must be closed before the destructor restores the real default.
 */
#include "tests/engine/prefs/FaultVfs.h"

#include <gtest/gtest.h>

#include <cstring>

namespace TestSupport {
namespace {

// Our file: the real one lives in the bytes right after it.
struct FaultFile {
    // Must stay the first member: SQLite knows the file as a sqlite3_file*, and Of casts that same
    // address back to FaultFile.
    sqlite3_file base;
    FaultVfs* owner;
    bool mainFile;
    // Points just past this struct, at the space the constructor reserves by adding the real
    // szOsFile to sizeof(FaultFile).
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

FaultFile& Of(sqlite3_file* file) {
    return *reinterpret_cast<FaultFile*>(file);
}

// What a write answers under the current fault, or SQLITE_OK to let it through.
int WriteFault(FaultFile& file) {
    // Looked up at each call, so a fault set while a file is open strikes its next write.
    switch (file.owner->Current()) {
        case FaultVfs::Fault::None:
            return SQLITE_OK;
        case FaultVfs::Fault::Full:
            file.owner->CountRefused();
            return SQLITE_FULL;
        case FaultVfs::Fault::WriteError:
        case FaultVfs::Fault::ReadAndWrite:
            file.owner->CountRefused();
            return SQLITE_IOERR_WRITE;
    }
    return SQLITE_OK;
}

int Close(sqlite3_file* file) {
    sqlite3_file* real = Of(file).Real();
    const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    return rc;
}
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    FaultFile& f = Of(file);
    // Reads of other files, such as the write-ahead log, still succeed under this fault.
    if (f.mainFile && f.owner->Current() == FaultVfs::Fault::ReadAndWrite) {
        f.owner->CountRefused();
        return SQLITE_IOERR_READ;
    }
    return f.Real()->pMethods->xRead(f.Real(), buffer, amount, offset);
}
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    FaultFile& f = Of(file);
    // Returns before the real file is touched, so a refused write leaves its bytes as they were.
    if (const int rc = WriteFault(f)) return rc;
    return f.Real()->pMethods->xWrite(f.Real(), buffer, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    FaultFile& f = Of(file);
    if (const int rc = WriteFault(f)) return rc;
    return f.Real()->pMethods->xTruncate(f.Real(), size);
}
int Sync(sqlite3_file* file, int flags) {
    // Syncs are passed on under all faults; the failure shows at the write before them.
    return Of(file).Real()->pMethods->xSync(Of(file).Real(), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Of(file).Real()->pMethods->xFileSize(Of(file).Real(), size);
}
int Lock(sqlite3_file* file, int level) {
    return Of(file).Real()->pMethods->xLock(Of(file).Real(), level);
}
int Unlock(sqlite3_file* file, int level) {
    return Of(file).Real()->pMethods->xUnlock(Of(file).Real(), level);
}
int CheckReservedLock(sqlite3_file* file, int* out) {
    return Of(file).Real()->pMethods->xCheckReservedLock(Of(file).Real(), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
    // Growing a file in advance is a write too.
    if (op == SQLITE_FCNTL_SIZE_HINT) {
        if (const int rc = WriteFault(Of(file))) return rc;
    }
    return Of(file).Real()->pMethods->xFileControl(Of(file).Real(), op, arg);
}
int SectorSize(sqlite3_file* file) {
    return Of(file).Real()->pMethods->xSectorSize(Of(file).Real());
}
int DeviceCharacteristics(sqlite3_file* file) {
    return Of(file).Real()->pMethods->xDeviceCharacteristics(Of(file).Real());
}
// The shared-memory file of the write-ahead log grows when it is first mapped: on a
// full disk SQLite answers SQLITE_IOERR_SHMSIZE, as the real file system would.
int ShmMap(sqlite3_file* file, int page, int pageSize, int extend, void volatile** out) {
    FaultFile& f = Of(file);
    // Without `extend` the caller asks for a region only if it already exists, so nothing grows
    // and the call may pass.
    if (extend && f.owner->Current() != FaultVfs::Fault::None) {
        f.owner->CountRefused();
        return SQLITE_IOERR_SHMSIZE;
    }
    return f.Real()->pMethods->xShmMap(f.Real(), page, pageSize, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return Of(file).Real()->pMethods->xShmLock(Of(file).Real(), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) {
    Of(file).Real()->pMethods->xShmBarrier(Of(file).Real());
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Of(file).Real()->pMethods->xShmUnmap(Of(file).Real(), deleteFlag);
}
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    return Of(file).Real()->pMethods->xFetch(Of(file).Real(), offset, amount, out);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer) {
    return Of(file).Real()->pMethods->xUnfetch(Of(file).Real(), offset, pointer);
}

// The entries are positional and must follow the order of sqlite3_io_methods. Version 3 tells
// SQLite that the table includes the shared-memory methods and Fetch and Unfetch.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* owner = static_cast<FaultVfs*>(vfs->pAppData);
    FaultFile& f = Of(file);
    // SQLite takes null methods to mean that there is nothing to close, so this stands until the
    // real open has set its own.
    f.base.pMethods = nullptr;
    f.owner = owner;
    // SQLite passes this flag for the database itself, not for its journal or write-ahead log.
    f.mainFile = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    sqlite3_file* real = f.Real();
    // Clears leftovers, so the check of real->pMethods below can't mistake old bytes for an open
    // file.
    std::memset(real, 0, static_cast<std::size_t>(owner->Real().szOsFile));
    // The real file system gets itself as the first argument, not `vfs`, whose pAppData points to
    // a FaultVfs.
    const int rc = owner->Real().xOpen(&owner->Real(), name, real, flags, outFlags);
    // SQLite calls xClose on a file with methods even when the open failed.
    if (real->pMethods) f.base.pMethods = &kMethods;
    return rc;
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    auto* owner = static_cast<FaultVfs*>(vfs->pAppData);
    return owner->Real().xDelete(&owner->Real(), name, syncDir);
}
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    auto* owner = static_cast<FaultVfs*>(vfs->pAppData);
    return owner->Real().xAccess(&owner->Real(), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    auto* owner = static_cast<FaultVfs*>(vfs->pAppData);
    return owner->Real().xFullPathname(&owner->Real(), name, size, out);
}
int Randomness(sqlite3_vfs* vfs, int size, char* out) {
    auto* owner = static_cast<FaultVfs*>(vfs->pAppData);
    return owner->Real().xRandomness(&owner->Real(), size, out);
}
int Sleep(sqlite3_vfs* vfs, int microseconds) {
    auto* owner = static_cast<FaultVfs*>(vfs->pAppData);
    return owner->Real().xSleep(&owner->Real(), microseconds);
}
int CurrentTime(sqlite3_vfs* vfs, double* out) {
    auto* owner = static_cast<FaultVfs*>(vfs->pAppData);
    return owner->Real().xCurrentTime(&owner->Real(), out);
}
int GetLastError(sqlite3_vfs* vfs, int size, char* out) {
    auto* owner = static_cast<FaultVfs*>(vfs->pAppData);
    return owner->Real().xGetLastError(&owner->Real(), size, out);
}
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    auto* owner = static_cast<FaultVfs*>(vfs->pAppData);
    return owner->Real().xCurrentTimeInt64(&owner->Real(), out);
}

}  // namespace

FaultVfs::FaultVfs() {
    // A null name asks for the current default. This has to come before the registration below, or
    // it would find this wrapper and forward to itself.
    m_real = sqlite3_vfs_find(nullptr);
    EXPECT_TRUE(m_real) << "no default SQLite file system";
    // EXPECT_TRUE doesn't stop the constructor. The null m_real also tells the destructor that
    // nothing was registered.
    if (!m_real) return;
    // Version 2 is the first with xCurrentTimeInt64, which is set below.
    m_vfs.iVersion = 2;
    // SQLite allocates this many bytes per file: our part first, then the real one's.
    m_vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + m_real->szOsFile;
    m_vfs.mxPathname = m_real->mxPathname;
    m_vfs.zName = "lifepath-test-faults";
    // Lets the free functions find this object. SQLite keeps the address, so the object must not
    // move while registered.
    m_vfs.pAppData = this;
    m_vfs.xOpen = Open;
    m_vfs.xDelete = Delete;
    m_vfs.xAccess = Access;
    m_vfs.xFullPathname = FullPathname;
    m_vfs.xRandomness = Randomness;
    m_vfs.xSleep = Sleep;
    m_vfs.xCurrentTime = CurrentTime;
    m_vfs.xGetLastError = GetLastError;
    m_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 1 makes it the default, so a store opened without naming a file system goes through it.
    EXPECT_EQ(sqlite3_vfs_register(&m_vfs, 1), SQLITE_OK);
}

FaultVfs::~FaultVfs() {
    if (!m_real) return;
    sqlite3_vfs_unregister(&m_vfs);
    // Registering the real one again with 1 makes it the default explicitly, since SQLite doesn't
    // say which one takes over after an unregister.
    sqlite3_vfs_register(m_real, 1);
}

}  // namespace TestSupport
