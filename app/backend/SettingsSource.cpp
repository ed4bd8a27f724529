/*
 * Keeps one settings document in the store in step with a JSON file. Current calls Refresh, which
 * compares the file's time and size with those of the last look and hands over to Take when they
 * differ. Take parses the file, compares the result with the stored fields and writes a
 * difference. Current then reads the store whatever Refresh returned, so a failed refresh does not
 * stop an answer.
 */
#include "app/backend/SettingsSource.h"

#include <fstream>
#include <sstream>

#include "app/backend/BackendJson.h"
#include "engine/log/Log.h"

namespace RefBackend {
namespace {

constexpr std::string_view kTag = "Backend";
constexpr std::uintmax_t kLargestFile = 4u << 20;

nlohmann::json DefaultFields() {
    return {{"gameID", "palvern"}};
}

}  // namespace

SettingsSource::SettingsSource(std::filesystem::path file, Database& database, DocumentStore& documents)
    : m_file(std::move(file)), m_database(database), m_documents(documents) {}

bool SettingsSource::Refresh(std::int64_t now) {
    if (m_file.empty()) return true;
    Database::Transaction transaction(m_database);  // also serialises the server's threads here
    std::error_code error;
    Stamp stamp;
    stamp.time = std::filesystem::last_write_time(m_file, error);
    if (!error) stamp.size = std::filesystem::file_size(m_file, error);
    if (error) {
        // Reported once until the file is back.
        if (!m_seen || m_seen->size != static_cast<std::uintmax_t>(-1)) {
            Engine::Log::Error(kTag, "SettingsSource: cannot read '" + m_file.string() + "' (" + error.message() +
                                         "); the last settings stay served");
        }
        // The largest size value marks an unreadable file. It also differs from the stamp of a
        // readable one, so Take runs when the file comes back, even with its old time and size.
        m_seen = Stamp{{}, static_cast<std::uintmax_t>(-1)};
        transaction.Commit();
        return false;
    }
    if (m_seen && *m_seen == stamp) {
        transaction.Commit();
        return true;
    }
    // Noted before Take runs, so a rejected file is not parsed and logged again on each call, but
    // waits for a new time or size.
    m_seen = stamp;
    const bool taken = Take(now);
    transaction.Commit();
    return taken;
}

bool SettingsSource::Take(std::int64_t now) {
    const auto reject = [&](const std::string& why) {
        Engine::Log::Error(kTag,
                           "SettingsSource: '" + m_file.string() + "' " + why + "; the last settings stay served");
        return false;
    };
    std::error_code sizeError;
    // The limit is 4 * 1,048,576 = 4,194,304 bytes. On an error file_size returns the largest
    // value, so that case ends here too.
    if (std::filesystem::file_size(m_file, sizeError) > kLargestFile) return reject("is larger than 4 MiB");
    std::ifstream in(m_file, std::ios::binary);
    if (!in) return reject("cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, bad JSON gives a discarded value, which is not an object and fails the
    // next check.
    const nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (!parsed.is_object()) return reject("is not a JSON object");

    // Built afresh from the defaults each time: {"a": 1} gives "gameID" and "a", and a key dropped
    // from the file also leaves the document.
    nlohmann::json fields = DefaultFields();
    for (const auto& [key, value] : parsed.items()) {
        if (!IsHeaderKey(key)) fields[key] = value;
    }
    Database::Transaction transaction(m_database);
    std::optional<Document> stored = m_documents.Find(kObjectId);
    if (stored && (stored->objectType != kObjectType || !stored->ownerId.empty())) {
        transaction.Commit();
        return reject("cannot be served: the id \"settings\" belongs to another document");
    }
    // A file saved again with equal content writes nothing, so the document keeps its times.
    if (stored && stored->fields == fields) {
        transaction.Commit();
        return true;
    }
    WriteResult written = WriteResult::Failed;
    if (stored) {
        stored->fields = std::move(fields);
        stored->Touch(now);
        written = m_documents.Update(*stored);
    } else {
        Document document;
        document.objectId = kObjectId;
        document.objectType = kObjectType;
        document.fields = std::move(fields);
        document.createdOn = now;
        document.updatedOn = now;
        written = m_documents.Insert(document);
    }
    if (written != WriteResult::Written || !transaction.Commit()) return reject("could not be stored");
    Engine::Log::Info(kTag, "SettingsSource: serving the settings of '" + m_file.string() + "'");
    return true;
}

Document SettingsSource::Current(std::int64_t now) {
    Refresh(now);
    if (std::optional<Document> stored = m_documents.Find(kObjectId); stored && stored->objectType == kObjectType) {
        return *stored;
    }
    Document document;
    document.objectId = kObjectId;
    document.objectType = kObjectType;
    document.fields = DefaultFields();
    document.createdOn = now;
    document.updatedOn = now;
    return document;
}

}  // namespace RefBackend
