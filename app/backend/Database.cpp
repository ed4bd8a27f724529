/*
 * Wraps one SQLite connection, its prepared statements and nested transactions. Opening applies
 * the schema before the database is handed out. Statements are prepared inside a Transaction, of
 * which the outermost alone issues BEGIN, COMMIT or ROLLBACK. A failing prepare, bind or step sets
 * a shared failed flag; from then on Prepare hands out empty statements and the outermost Commit
 * rolls everything back, so callers may check for errors once, at the commit.
 */
#include "app/backend/Database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>

#include "engine/log/Log.h"

namespace RefBackend {
namespace {

constexpr std::string_view kTag = "Backend";

// Documents of every kind: players, their consent records, the game settings, levels,
// level orders, test documents. The header keys are columns; the document's own
// fields are one JSON object. Beside them: the players' keys, the extra data the
// admin call sets per player, analytics events and ad impressions, one row each.
constexpr const char* kSchema = R"sql(
PRAGMA journal_mode = WAL;
PRAGMA synchronous = NORMAL;
CREATE TABLE IF NOT EXISTS documents (
    object_id   TEXT PRIMARY KEY,
    object_type TEXT NOT NULL,
    owner_id    TEXT NOT NULL DEFAULT '',
    fields      TEXT NOT NULL,
    created_on  INTEGER NOT NULL,
    updated_on  INTEGER NOT NULL,
    deleted_on  INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS documents_by_owner_type ON documents (owner_id, object_type);
CREATE TABLE IF NOT EXISTS players (
    player_id    TEXT PRIMARY KEY,
    creation_key TEXT NOT NULL,
    install_id   TEXT NOT NULL DEFAULT '',
    created_on   INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS player_extra_data (
    player_id  TEXT PRIMARY KEY,
    extra_data TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS analytics_events (
    event_id    INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id   TEXT NOT NULL,
    event_name  TEXT NOT NULL,
    body        TEXT NOT NULL,
    received_on INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS analytics_events_by_player ON analytics_events (player_id, event_name);
CREATE TABLE IF NOT EXISTS analytics_records (
    row_id      INTEGER PRIMARY KEY AUTOINCREMENT,
    record_id   TEXT UNIQUE,
    player_id   TEXT NOT NULL,
    event_name  TEXT NOT NULL,
    body        TEXT NOT NULL,
    received_on INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS mopub_impressions (
    impression_id    INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id        TEXT NOT NULL,
    vendor_id        TEXT NOT NULL,
    ildr_response    TEXT NOT NULL,
    device_time_ms   INTEGER NOT NULL,
    client_unique_id TEXT NOT NULL,
    received_on      INTEGER NOT NULL
);
)sql";

// The file holds every player's signing key: only its owner may read it. Created
// before SQLite opens it so it never exists with wider rights; SQLite gives its
// write-ahead log the same mode.
bool PrepareFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    // The mode given to open applies to a new file only; this narrows one that already existed.
    const bool restricted = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return restricted;
}

}  // namespace

Statement::Statement(Database& database, sqlite3_stmt* statement) : m_database(&database), m_statement(statement) {}

Statement::Statement(Statement&& other) noexcept
    : m_database(other.m_database), m_statement(other.m_statement), m_lastCode(other.m_lastCode) {
    // Leaves the moved-from object empty, so the statement is finalised once.
    other.m_statement = nullptr;
}

Statement::~Statement() {
    if (m_statement != nullptr) sqlite3_finalize(m_statement);
}

Statement& Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's view may end before the
    // statement runs. Parameter indexes start at 1, while the column indexes of Text and Int64
    // start at 0.
    if (m_statement != nullptr && sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()),
                                                    SQLITE_TRANSIENT) != SQLITE_OK) {
        m_database->MarkFailed();
    }
    return *this;
}

Statement& Statement::Bind(int index, std::int64_t value) {
    if (m_statement != nullptr && sqlite3_bind_int64(m_statement, index, value) != SQLITE_OK) m_database->MarkFailed();
    return *this;
}

// True means a row is ready to read. False means the end, an error or an empty statement, which
// Run can tell apart. Stop at the first false: SQLite starts a finished statement over on the next
// step.
bool Statement::Next() {
    if (m_statement == nullptr) return false;
    m_lastCode = sqlite3_step(m_statement);
    if (m_lastCode == SQLITE_ROW) return true;
    if (m_lastCode != SQLITE_DONE) {
        Engine::Log::Error(kTag,
                           std::string("Database: statement failed: ") + sqlite3_errmsg(m_database->m_connection));
        m_database->MarkFailed();
    }
    return false;
}

// Steps to the end and discards any rows; true means the statement finished without an error.
bool Statement::Run() {
    while (Next()) {
    }
    return m_statement != nullptr && m_lastCode == SQLITE_DONE;
}

std::string Statement::Text(int column) const {
    // The text is fetched before its length, because the fetch may convert the value and change
    // its byte count. A NULL column comes back as an empty string.
    const auto* text = sqlite3_column_text(m_statement, column);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)));
}

// A NULL column reads as 0.
std::int64_t Statement::Int64(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

std::unique_ptr<Database> Database::Open(const std::filesystem::path& file) {
    if (!PrepareFile(file)) {
        Engine::Log::Error(kTag, "Database: cannot create '" + file.string() + "' readable by its owner only");
        return nullptr;
    }
    return OpenConnection(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX);
}

std::unique_ptr<Database> Database::OpenInMemory() {
    return OpenConnection(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY | SQLITE_OPEN_FULLMUTEX);
}

std::unique_ptr<Database> Database::OpenConnection(const std::string& name, int flags) {
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(name.c_str(), &connection, flags, nullptr) != SQLITE_OK) {
        Engine::Log::Error(kTag, "Database: cannot open '" + name + "': " + sqlite3_errmsg(connection));
        // SQLite usually hands out a connection even when opening fails, and it must still be
        // closed.
        sqlite3_close(connection);
        return nullptr;
    }
    // A lock held by another connection is waited for up to 2 seconds before a statement fails as
    // busy.
    sqlite3_busy_timeout(connection, 2000);
    // From here the object owns the connection, so the early returns below close it through the
    // destructor.
    auto database = std::make_unique<Database>(OpenedConnection{connection});
    if (!database->ExecuteFixed(kSchema)) return nullptr;
    // The client's own event id, so an event sent again is stored once. A file made
    // before the column existed gets it here (on a newer file the ALTER fails, harmlessly).
    sqlite3_exec(connection, "ALTER TABLE analytics_events ADD COLUMN client_event_id TEXT", nullptr, nullptr, nullptr);
    // Must follow the ALTER, since it indexes that column. SQLite counts NULLs as distinct, so
    // events without a client id do not collide.
    if (!database->ExecuteFixed("CREATE UNIQUE INDEX IF NOT EXISTS analytics_events_by_client_id ON analytics_events "
                                "(client_event_id)")) {
        return nullptr;
    }
    return database;
}

Database::~Database() {
    // Every Statement must be gone by now: sqlite3_close refuses to close a connection that still
    // has unfinalised ones.
    sqlite3_close(m_connection);
}

bool Database::ExecuteFixed(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_connection, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        Engine::Log::Error(kTag, std::string("Database: ") + (message != nullptr ? message : "statement failed"));
        // The message is allocated by SQLite and has to be freed by it; freeing null does nothing.
        sqlite3_free(message);
        return false;
    }
    return true;
}

Statement Database::Prepare(std::string_view sql) {
    assert(m_depth > 0 && "Database::Prepare needs an open Transaction");
    // A doomed transaction runs nothing more: without its BEGIN a statement would
    // commit on its own.
    if (m_failed) return Statement(*this, nullptr);
    sqlite3_stmt* statement = nullptr;
    // On failure the statement stays null, and Bind, Next and Run all accept that, so callers can
    // chain calls without checking.
    if (sqlite3_prepare_v2(m_connection, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
        Engine::Log::Error(kTag, std::string("Database: cannot prepare statement: ") + sqlite3_errmsg(m_connection));
        MarkFailed();
    }
    return Statement(*this, statement);
}

// The lock is taken before the body touches the depth and the failed flag. Only the outermost
// transaction clears that flag, so a nested one cannot hide an earlier failure.
Database::Transaction::Transaction(Database& database) : m_database(database), m_lock(database.m_mutex) {
    if (m_database.m_depth++ == 0) {
        m_database.m_failed = false;
        // IMMEDIATE takes SQLite's write lock at the start, so a competing writer shows up here
        // and not halfway through the changes.
        if (!m_database.ExecuteFixed("BEGIN IMMEDIATE")) m_database.m_failed = true;
    }
}

bool Database::Transaction::Commit() {
    m_committed = true;
    // A nested commit stores nothing yet; it reports whether all has gone well so far. At depth 2
    // it may return true, and the changes can still be lost if the outer transaction fails.
    if (m_database.m_depth > 1) return !m_database.m_failed;
    // Set before COMMIT is tried, because a failure is rolled back right below and the destructor
    // must not do it again.
    m_finished = true;
    if (!m_database.m_failed && m_database.ExecuteFixed("COMMIT")) return true;
    m_database.ExecuteFixed("ROLLBACK");
    return false;
}

Database::Transaction::~Transaction() {
    // Leaving any level without Commit, by an early return or an exception, dooms the whole
    // transaction: the outer Commit then returns false.
    if (!m_committed) m_database.m_failed = true;
    // Depth 1 means this is the outermost one, which has to end the BEGIN it issued.
    if (m_database.m_depth == 1 && !m_finished) m_database.ExecuteFixed("ROLLBACK");
    --m_database.m_depth;
}

}  // namespace RefBackend
