/*
 * Stores typed preferences in one SQLite table and reads them back into a map. Open checks the
 * file step by step, creates the table in an empty one, loads every readable row, and prepares the
 * statements that Write later reuses. Write applies a batch of changes as one transaction, so it
 * lands whole or not at all. ReadOnly is a separate path that creates no store and falls back to
 * the main file alone when a normal read fails. SQLite result codes travel up through the helpers
 * and become a Failure or an error text at the top.
 */
#include "engine/prefs/PreferenceDatabase.h"

#include <sqlite3.h>

#include <cctype>
#include <limits>
#include <system_error>

#include "engine/log/Log.h"

namespace Engine {
namespace {

constexpr std::string_view kTag = "Prefs";
// Marks our files, so another program's database is not taken for a store.
constexpr int kApplicationId = 0x4C505046;  // "LPPF"
constexpr int kSchemaVersion = 1;

// These numbers are stored in the type column, so changing one would make existing rows mismatch
// their values.
enum class TypeCode { Int = 0, Float = 1, String = 2 };

// Only what SQLite reports as damage makes a file NotAStore; a full disk, an I/O
// error or a missing permission says nothing about its contents.
PreferenceDatabase::Failure Classify(int rc) {
    // Extended codes keep the primary code in the low byte: SQLITE_IOERR_READ is 266, and 266 &
    // 0xFF is 10 (SQLITE_IOERR), which ends as CannotWrite.
    switch (rc & 0xFF) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return PreferenceDatabase::Failure::NotAStore;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return PreferenceDatabase::Failure::Busy;
        default:
            return PreferenceDatabase::Failure::CannotWrite;
    }
}

// The message belongs to the latest call on the connection, so this must run before another call
// replaces it. Without a connection only the code's general text is available.
std::string Describe(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    text += " (code " + std::to_string(rc) + ")";
    return text;
}

// On failure the returned statement is null and `rc` says why, so callers test `rc` before
// stepping. The persistent flag tells SQLite that the statement will be kept for a long time.
PreferenceDatabase::Statement Prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return PreferenceDatabase::Statement(statement);
}

// Runs one statement that needs no parameters, and reads its first column's text
// when it produces a row.
int RunOnce(sqlite3* db, const char* sql, std::string* firstText = nullptr, int* firstInt = nullptr) {
    int rc = SQLITE_OK;
    PreferenceDatabase::Statement statement = Prepare(db, sql, rc);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement.get());
    if (rc == SQLITE_ROW) {
        if (firstText) {
            // Copied at once, because the next step invalidates SQLite's pointer. Only the first
            // row is kept; the rest are stepped through so that a late error still reaches the
            // caller.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
            *firstText = text ? text : "";
        }
        if (firstInt) *firstInt = sqlite3_column_int(statement.get(), 0);
        while (rc == SQLITE_ROW) rc = sqlite3_step(statement.get());
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Expects the column order of the SELECT in ReadRows: key, type, value. The value column has no
// declared type, so its storage class is checked against the type code before it is trusted; a
// mismatch costs that one preference, not the whole load.
std::optional<PreferenceValue> ReadValue(sqlite3_stmt* row, const std::string& key) {
    const int type = sqlite3_column_int(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    if (type == static_cast<int>(TypeCode::Int) && storage == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
        // A number outside int, such as 3000000000, drops to the warning below instead of being
        // cut to 32 bits.
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            return PreferenceValue(static_cast<int>(value));
        }
    } else if (type == static_cast<int>(TypeCode::Float) && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        return PreferenceValue(static_cast<float>(sqlite3_column_double(row, 2)));
    } else if (type == static_cast<int>(TypeCode::String) && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
        // Read by length rather than as a C string, so embedded zero bytes survive. SQLite gives a
        // null pointer for an empty blob, hence the fallback.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, 2));
        const int size = sqlite3_column_bytes(row, 2);
        return PreferenceValue(std::string(bytes ? bytes : "", static_cast<std::size_t>(size)));
    }
    Log::Warning(kTag, "Skipping preference \"" + key + "\": its stored value does not match its type");
    return std::nullopt;
}

// Reads every row of the table into `values`.
int ReadRows(sqlite3* db, PreferenceMap& values) {
    int rc = SQLITE_OK;
    PreferenceDatabase::Statement select = Prepare(db, "SELECT key, type, value FROM prefs", rc);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        const auto* keyText = static_cast<const char*>(sqlite3_column_blob(select.get(), 0));
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0)));
        if (std::optional<PreferenceValue> value = ReadValue(select.get(), key)) {
            values.insert_or_assign(std::move(key), std::move(*value));
        }
    }
    // On an error `values` may already hold some rows; the callers clear it.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A file: URI for the path; every byte outside the unreserved set is escaped, so no
// character of the path can act as a URI parameter.
std::string FileUri(const std::filesystem::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    // Made absolute before escaping: "/a b?.db" becomes "file:/a%20b%3F.db", so the only real "?"
    // is the one ReadOnly appends.
    for (const char c : std::filesystem::absolute(file).string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xF];
        }
    }
    return uri;
}

// One read-only attempt: the values when the file is one of our stores.
bool ReadOnlyAttempt(const std::string& name, int flags, PreferenceMap& values, std::string& error) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    // Owned before `rc` is looked at, since SQLite can hand back a connection that needs closing
    // even when the open failed.
    PreferenceDatabase::Connection db(raw);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db.get(), 1);
        int applicationId = 0;
        rc = RunOnce(db.get(), "PRAGMA application_id", nullptr, &applicationId);
        int tableCount = 0;
        if (rc == SQLITE_OK && applicationId == 0) {
            rc = RunOnce(db.get(), "SELECT count(*) FROM sqlite_schema", nullptr, &tableCount);
            if (rc == SQLITE_OK && tableCount == 0) return true;  // an empty file: a store with nothing yet
        }
        // Also catches an id of 0 in a file that does contain tables.
        if (rc == SQLITE_OK && applicationId != kApplicationId) {
            error = "not a preference store";
            return false;
        }
    }
    if (rc == SQLITE_OK) rc = ReadRows(db.get(), values);
    if (rc == SQLITE_OK) return true;
    error = Describe(db.get(), rc);
    // Drops rows read before the error, so ReadOnly's second attempt starts from an empty map.
    values.clear();
    return false;
}

}  // namespace

void PreferenceDatabase::Closer::operator()(sqlite3* db) const {
    // SQLite refuses this close while prepared statements remain, so they must be finalized first.
    sqlite3_close(db);
}
void PreferenceDatabase::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

// The order matters: identity and damage are checked before anything is written, so another
// program's database is refused before its journal mode is touched. Tables are created only in an
// empty, unmarked file.
PreferenceDatabase::OpenResult PreferenceDatabase::Open(const std::filesystem::path& file) {
    OpenResult result;
    // Moves `result` out, so its value must be returned at once and `result` not used again.
    const auto fail = [&](Failure failure, std::string error) {
        result.database.reset();
        result.values.clear();
        result.failure = failure;
        result.error = std::move(error);
        return std::move(result);
    };

    std::error_code ec;
    // With the error code this overload does not throw; a missing file simply answers false and is
    // created below.
    if (std::filesystem::is_directory(file, ec)) return fail(Failure::NotAStore, "a folder, not a file");

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.string().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) return fail(Classify(rc), Describe(db.get(), rc));
    sqlite3_extended_result_codes(db.get(), 1);
    // Another process's lock is waited for up to 2000 ms before a call gives up and the failure
    // becomes Busy.
    sqlite3_busy_timeout(db.get(), 2000);

    // The first read opens the file and checks its header.
    int applicationId = 0;
    rc = RunOnce(db.get(), "PRAGMA application_id", nullptr, &applicationId);
    if (rc != SQLITE_OK) return fail(Classify(rc), Describe(db.get(), rc));
    // SQLite may quietly open a file read-only when it cannot be written, so a successful open
    // does not prove write access.
    if (sqlite3_db_readonly(db.get(), "main") == 1) return fail(Failure::CannotWrite, "the file is read-only");

    std::string check;
    rc = RunOnce(db.get(), "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) return fail(Classify(rc), Describe(db.get(), rc));
    // Damage found by the check arrives as rows of text, not as a result code, so "ok" has to be
    // compared too.
    if (check != "ok") return fail(Failure::NotAStore, "damaged database: " + check);

    int tableCount = 0;
    rc = RunOnce(db.get(), "SELECT count(*) FROM sqlite_schema", nullptr, &tableCount);
    if (rc != SQLITE_OK) return fail(Classify(rc), Describe(db.get(), rc));
    // Both conditions are needed: an unmarked file that has tables belongs to something else and
    // must not gain ours.
    const bool fresh = applicationId == 0 && tableCount == 0;
    if (!fresh && applicationId != kApplicationId) return fail(Failure::NotAStore, "a database of another program");

    // WAL with full sync: a commit is durable once Write returns, and a process
    // killed in the middle of one leaves the previous commit readable.
    std::string journalMode;
    rc = RunOnce(db.get(), "PRAGMA journal_mode=WAL", &journalMode);
    if (rc != SQLITE_OK) return fail(Classify(rc), Describe(db.get(), rc));
    rc = RunOnce(db.get(), "PRAGMA synchronous=FULL");
    if (rc != SQLITE_OK) return fail(Classify(rc), Describe(db.get(), rc));

    if (fresh) {
        // One transaction covers the table and both marks, so a process killed halfway leaves the
        // file still fresh instead of half made.
        const std::string create =
            "BEGIN IMMEDIATE;"
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
            " WITHOUT ROWID;"
            "PRAGMA application_id=" +
            std::to_string(kApplicationId) +
            ";"
            "PRAGMA user_version=" +
            std::to_string(kSchemaVersion) +
            ";"
            "COMMIT;";
        rc = sqlite3_exec(db.get(), create.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            // Described before the rollback, which would replace the connection's message.
            std::string error = Describe(db.get(), rc);
            sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            return fail(Classify(rc), std::move(error));
        }
    }

    rc = ReadRows(db.get(), result.values);
    // This is the code SQLite gives when the SELECT names a table or column that does not exist,
    // so a file with the right mark but the wrong layout is refused.
    if ((rc & 0xFF) == SQLITE_ERROR) return fail(Failure::NotAStore, "no preference table: " + Describe(db.get(), rc));
    if (rc != SQLITE_OK) return fail(Classify(rc), Describe(db.get(), rc));

    // Declared after `db`, so on a failure below its statements are finalized before the
    // connection closes.
    auto database = std::make_unique<PreferenceDatabase>(PassKey());
    database->m_begin = Prepare(db.get(), "BEGIN IMMEDIATE", rc);
    // Each step runs only while `rc` is still OK, which keeps the first failure for the message.
    if (rc == SQLITE_OK) database->m_commit = Prepare(db.get(), "COMMIT", rc);
    if (rc == SQLITE_OK) database->m_rollback = Prepare(db.get(), "ROLLBACK", rc);
    if (rc == SQLITE_OK) {
        // An existing key has its type and value replaced together, so a preference may change
        // from int to string without a mismatch.
        database->m_upsert = Prepare(db.get(),
                                     "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
                                     " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                                     rc);
    }
    if (rc == SQLITE_OK) database->m_delete = Prepare(db.get(), "DELETE FROM prefs WHERE key = ?1", rc);
    if (rc == SQLITE_OK) database->m_deleteAll = Prepare(db.get(), "DELETE FROM prefs", rc);
    if (rc != SQLITE_OK) return fail(Failure::NotAStore, "unexpected preference table: " + Describe(db.get(), rc));
    database->m_db = std::move(db);
    result.database = std::move(database);
    return result;
}

PreferenceDatabase::ReadResult PreferenceDatabase::ReadOnly(const std::filesystem::path& file) {
    ReadResult result;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        result.error = "no store file";
        return result;
    }
    std::string error;
    // A normal read also sees commits still in the write-ahead log, so its result is complete.
    if (ReadOnlyAttempt(file.string(), SQLITE_OPEN_READONLY, result.values, error)) {
        result.complete = true;
        return result;
    }
    // Immutable: no lock, no shared memory, no log; the main file as it is.
    std::string mainOnlyError;
    if (!ReadOnlyAttempt(FileUri(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, result.values,
                         mainOnlyError)) {
        result.error = mainOnlyError == error ? error : error + "; " + mainOnlyError;
        return result;
    }
    // After a clean close the log is gone and the main file holds every commit.
    std::filesystem::path log = file;
    log += "-wal";
    // Commits in a non-empty log are not seen by the immutable read, so the values are then
    // reported as possibly out of date.
    const bool logHoldsCommits = std::filesystem::exists(log, ec) && std::filesystem::file_size(log, ec) > 0;
    result.complete = !logHoldsCommits;
    // Set even though values were read: it tells why the normal attempt failed.
    result.error = error;
    return result;
}

bool PreferenceDatabase::Run(Statement& statement, std::string& error) {
    const int rc = sqlite3_step(statement.get());
    // Readies the statement for its next use, whatever the outcome. Clearing the bindings then
    // drops pointers into the caller's strings, which were bound without a copy.
    sqlite3_reset(statement.get());
    sqlite3_clear_bindings(statement.get());
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    error = Describe(m_db.get(), rc);
    return false;
}

bool PreferenceDatabase::Write(bool clearAll, const PreferenceChanges& changes, std::string& error) {
    if (!clearAll && changes.empty()) return true;
    // BEGIN IMMEDIATE takes the write lock up front, so a competing writer shows here, before a
    // change is made.
    if (!Run(m_begin, error)) return false;

    // Clearing comes first, so the changes apply to an empty table: clearAll with "a" set to 5
    // leaves just "a".
    bool ok = !clearAll || Run(m_deleteAll, error);
    for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
        const std::string& key = it->first;
        // An empty optional means removal; removing a key that is not stored still succeeds.
        if (!it->second) {
            sqlite3_bind_text(m_delete.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            ok = Run(m_delete, error);
            continue;
        }
        sqlite3_stmt* upsert = m_upsert.get();
        // SQLITE_STATIC makes SQLite use the map's own bytes, which stay in place until Run has
        // stepped the statement.
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        const PreferenceValue& value = *it->second;
        if (const int* number = std::get_if<int>(&value)) {
            sqlite3_bind_int(upsert, 2, static_cast<int>(TypeCode::Int));
            sqlite3_bind_int(upsert, 3, *number);
        } else if (const float* real = std::get_if<float>(&value)) {
            sqlite3_bind_int(upsert, 2, static_cast<int>(TypeCode::Float));
            // Every finite float fits a double exactly, so ReadValue's cast back returns the same
            // number.
            sqlite3_bind_double(upsert, 3, *real);
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_int(upsert, 2, static_cast<int>(TypeCode::String));
            sqlite3_bind_text64(upsert, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        ok = Run(m_upsert, error);
    }
    if (ok && Run(m_commit, error)) return true;

    std::string ignored;
    // Some errors make SQLite roll back by itself, and a failed BEGIN never gets here, so the
    // rollback runs only while a transaction is open. Its own error is dropped to keep the first
    // one for the caller.
    if (sqlite3_get_autocommit(m_db.get()) == 0) Run(m_rollback, ignored);
    return false;
}

}  // namespace Engine
