#pragma once
// The SQLite file behind a preference store: one table of key, type and value, read
// whole when opened and changed only through Write, one transaction per call.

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
        CannotOpen,  // the file cannot be opened or written (a directory, no permission ...)
        NotAStore,   // not a database, a damaged one, or a database of something else
        Busy,        // another process holds the file
    };

    struct OpenResult {
        std::unique_ptr<PreferenceDatabase> database;  // null on failure
        PreferenceMap values;
        Failure failure = Failure::None;
        std::string error;
    };

    static OpenResult Open(const std::filesystem::path& file);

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
