#pragma once
// A SQLite file system for tests that wraps the real one and fails what a full disk
// or a failing drive fails, while it is installed as the default (for the lifetime of
// the object). Works the same for root, where permissions stop nothing.

#include <sqlite3.h>

#include <atomic>

namespace TestSupport {

class FaultVfs {
public:
    enum class Fault {
        None,
        Full,          // every write and every growth of a file: SQLITE_FULL
        WriteError,    // every write: SQLITE_IOERR_WRITE
        ReadAndWrite,  // writes and reads of the main file: SQLITE_IOERR
    };

    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    void Set(Fault fault) { m_fault = fault; }
    Fault Current() const { return m_fault; }
    // Operations refused since the last call.
    int TakeRefused() { return m_refused.exchange(0); }
    void CountRefused() { ++m_refused; }
    sqlite3_vfs& Real() const { return *m_real; }

private:
    std::atomic<Fault> m_fault{Fault::None};
    std::atomic<int> m_refused{0};
    sqlite3_vfs* m_real = nullptr;
    sqlite3_vfs m_vfs{};
};

}  // namespace TestSupport
