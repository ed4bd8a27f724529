#pragma once
// The SQLite file behind a preference store: one table of key, type and value, read
// whole when opened and changed only through Write, one transaction per call.
//
// Failures to open are told apart by what they allow: a damaged file (NotAStore) may
// be set aside, while a file that merely cannot be written now (CannotWrite: a full
// disk, an I/O error, a read-only file or folder, no permission) must be left as it
// is, since it may well hold everything and be writable again on the next run.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/PreferenceValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class PreferenceDatabase {
public:
    enum class Failure {
        None,
        CannotWrite,  // full disk, I/O error, read-only file or folder, no permission
        NotAStore,    // not a database, a damaged one, a database of something else, a folder
        Busy,         // another process holds the file
    };

    struct OpenResult {
        std::unique_ptr<PreferenceDatabase> database;  // null on failure
        PreferenceMap values;
        Failure failure = Failure::None;
        std::string error;
    };

    static OpenResult Open(const std::filesystem::path& file);

    struct ReadResult {
        PreferenceMap values;
        bool complete = false;  // every committed value was read (false: none, or the main file's without its log)
        std::string error;      // why not complete
    };
    // Reads the values of an existing store without writing anything, for a run that
    // cannot write it. When SQLite cannot even read it the normal way (a write-ahead
    // log that needs a shared-memory file where none can be made), reads the main
    // file alone: everything after a clean close, else without the log's commits.
    static ReadResult ReadOnly(const std::filesystem::path& file);

    PreferenceDatabase(const PreferenceDatabase&) = delete;
    PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;
    ~PreferenceDatabase() = default;

    // Applies `changes` (after removing every key first when `clearAll`) in one
    // transaction. On failure nothing is changed and `error` says why.
    bool Write(bool clearAll, const PreferenceChanges& changes, std::string& error);

    struct Closer {
        void operator()(sqlite3* db) const;
    };
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Connection = std::unique_ptr<sqlite3, Closer>;
    using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

    // Only Open makes databases.
    class PassKey {
        friend class PreferenceDatabase;
        PassKey() = default;
    };
    explicit PreferenceDatabase(PassKey) {}

private:
    bool Run(Statement& statement, std::string& error);

    // Statements are declared after the connection so they are finalised first.
    Connection m_db;
    Statement m_begin;
    Statement m_commit;
    Statement m_rollback;
    Statement m_upsert;
    Statement m_delete;
    Statement m_deleteAll;
};

}  // namespace Engine
