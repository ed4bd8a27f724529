#pragma once
// The backend's SQLite file. One connection shared by the server's threads: every use
// happens inside a Transaction, which holds the connection's lock. Statements take
// outside values only through bound parameters.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace RefBackend {

class Database;

// A prepared statement; values are bound by position (1-based).
class Statement {
public:
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, std::int64_t value);

    // Advances to the next row: true while there is one. A failure is logged and ends
    // the rows; the transaction that ran it is then rolled back.
    bool Next();
    // Runs a statement that returns no rows; false when it failed.
    bool Run();
    std::string Text(int column) const;
    std::int64_t Int64(int column) const;

private:
    friend class Database;
    Statement(Database& database, sqlite3_stmt* statement);

    Database* m_database;
    sqlite3_stmt* m_statement;
    int m_lastCode = SQLITE_OK;
};

class Database {
public:
    // Opens (or creates, readable by its owner only) the file and its tables. Null when
    // that fails (logged).
    static std::unique_ptr<Database> Open(const std::filesystem::path& file);
    // A database that lives in memory only, gone with the object (fuzzing, tools).
    static std::unique_ptr<Database> OpenInMemory();
    // Open() builds the database from this; nothing else should.
    struct OpenedConnection {
        sqlite3* connection;
    };
    explicit Database(OpenedConnection opened) : m_connection(opened.connection) {}
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // All work on the connection happens inside one of these. They nest: the outermost
    // begins and commits (or rolls back when anything inside failed or it was not
    // committed).
    class Transaction {
    public:
        explicit Transaction(Database& database);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // Marks this level's work as complete; the outermost level commits it now. False
        // when the work is lost: something inside failed, or the commit itself did.
        bool Commit();

    private:
        Database& m_database;
        std::unique_lock<std::recursive_mutex> m_lock;
        bool m_committed = false;
        bool m_finished = false;  // the outermost level has committed or rolled back
    };

    // Requires an open Transaction on this thread. Once anything in the transaction
    // failed, statements come back empty: they run nothing and return no rows.
    Statement Prepare(std::string_view sql);

private:
    friend class Statement;
    static std::unique_ptr<Database> OpenConnection(const std::string& name, int flags);
    bool ExecuteFixed(const char* sql);
    void MarkFailed() { m_failed = true; }

    sqlite3* m_connection;
    std::recursive_mutex m_mutex;
    int m_depth = 0;
    bool m_failed = false;
};

}  // namespace RefBackend
