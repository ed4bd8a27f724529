/*
 * Moves a server object's data between three forms: encoded bytes, a JSON object and the bound
 * fields. Data may arrive as JSON or as bytes, and Populate carries it the rest of the way into
 * the fields the first time they are needed. Parsing, writing, cloning and checking all walk the
 * bindings of the concrete type, so no subclass needs code of its own for them. The flags for
 * populated and for a waiting partial parse decide what work is left, so methods that read the
 * fields through the bindings call Populate first.
 */
#include "backend/documents/ServerObjectBase.h"

#include "backend/documents/ServerObjectMappings.h"
#include "backend/io/BinaryStream.h"
#include "backend/io/JsonBinary.h"

namespace ZBServer::Requests {

bool ServerObjectBase::IsNewer(const ServerObjectBase*) const {
    return true;
}

void ServerObjectBase::Initialise(const std::string&) {}

void ServerObjectBase::ParseResponePartial(const Engine::Json::Object&, bool) {}

std::span<const std::string_view> ServerObjectBase::PartialKeys() const {
    return {};
}

std::optional<std::string> ServerObjectBase::GetObjectID() const {
    return std::nullopt;
}

std::optional<std::vector<std::string>> ServerObjectBase::GetCacheDependecies() {
    Populate();
    return std::nullopt;
}

// typeid sees the concrete type through the base, so this must not be reached from the base's
// constructor, where the subclass does not exist yet and AddMappings is still pure virtual.
const Server::TypeMappings& ServerObjectBase::Mappings() {
    if (m_mappings) return *m_mappings;
    const std::type_index type(typeid(*this));
    if (Server::ServerObjectMappings::CreateNewType(type)) AddMappings();
    m_mappings = Server::ServerObjectMappings::GetKeys(type);
    return *m_mappings;
}

// Files the binding under the concrete type even when an inherited AddMappings makes the call, so
// each subclass has its base's keys in its own entry.
void ServerObjectBase::AddBinding(std::string key, std::shared_ptr<const Server::FieldBinding> binding,
                                  bool uploadable) {
    Server::ServerObjectMappings::AddMapping(std::type_index(typeid(*this)), std::move(key), std::move(binding),
                                             uploadable);
}

void ServerObjectBase::ParseResponse(Engine::Json::Object responseData, bool populateNow) {
    // Fields still waiting for their first parse must be filled from the old data
    // first, or a later Populate would overwrite the new values with the old ones.
    if (!m_populated && (m_responseData || HasEncodedResponse())) Populate();
    m_responseData = std::move(responseData);
    // An instance already populated is parsed in full even without populateNow, because Populate
    // returns at once from then on and would not bring in the new values.
    if (populateNow || m_populated) {
        ParseResponseInternal(*m_responseData, false);
        m_populated = true;
    } else {
        ParseResponePartial(*m_responseData, false);
    }
}

void ServerObjectBase::ParseEncodedResponse(EncodedResponse encoded) {
    m_responseData.reset();
    m_populated = false;
    m_encoded = std::move(encoded);
    m_partialPending = true;
}

void ServerObjectBase::EnsurePartial() {
    if (!m_partialPending) return;
    // Cleared before reading, so bytes that fail to read are not tried again here.
    m_partialPending = false;
    IO::BinaryReader reader(m_encoded.Bytes());
    // Damage here is reported by the full decode, when the document is used.
    if (const std::optional<Engine::Json::Object> partial = IO::ReadJsonObjectMembers(reader, PartialKeys()))
        ParseResponePartial(*partial, false);
}

bool ServerObjectBase::DecodeEncodedResponse() {
    if (!HasEncodedResponse()) return true;
    // The local copy keeps the shared buffer alive while the reader looks into it, and emptying
    // the member means a failed decode is not repeated.
    const EncodedResponse encoded = std::move(m_encoded);
    m_encoded = {};
    const bool partialPending = std::exchange(m_partialPending, false);
    IO::BinaryReader reader(encoded.Bytes());
    std::optional<Engine::Json::Object> data = IO::ReadJsonObject(reader);
    // Bytes left over after the object count as damage too.
    if (!data || !reader.AtEnd()) return false;
    m_responseData = std::move(*data);
    // Skipped when EnsurePartial has already run; otherwise a caller that decodes without
    // populating still gets the partial fields.
    if (partialPending) ParseResponePartial(*m_responseData, false);
    return true;
}

void ServerObjectBase::Populate() {
    if (m_populated) return;
    // Set before the work, so a call made during the parse returns at once. It stays set if
    // decoding fails, in which case there is no data to parse and the fields keep their values.
    m_populated = true;
    DecodeEncodedResponse();
    if (m_responseData) ParseResponseInternal(*m_responseData, false);
}

void ServerObjectBase::ParseAsNested(const Engine::Json::Object& data, bool initEmptyArrays) {
    ParseResponseInternal(data, initEmptyArrays);
    m_populated = true;
}

void ServerObjectBase::ParseResponseInternal(const Engine::Json::Object& responseData, bool initEmptyArrays) {
    // Walks the bindings rather than the data, so unknown keys are ignored, and a missing or null
    // one leaves its field as it was.
    for (const auto& [key, mapping] : Mappings()) {
        const Engine::Json::Value* value = responseData.Find(key);
        if (!value || value->IsNull()) continue;
        mapping.field->Parse(*this, *value, initEmptyArrays);
    }
}

void ServerObjectBase::ParseKeys(const Engine::Json::Object& responseData, std::span<const std::string_view> keys,
                                 bool initEmptyArrays) {
    const Server::TypeMappings& mappings = Mappings();
    for (const std::string_view key : keys) {
        const Server::MapObject* mapping = mappings.Find(key);
        const Engine::Json::Value* value = responseData.Find(key);
        if (!mapping || !value || value->IsNull()) continue;
        mapping->field->Parse(*this, *value, initEmptyArrays);
    }
}

Engine::Json::Object ServerObjectBase::GenerateHashTable(bool onlyUploadableFields) {
    // Without this, fields whose data is still waiting would be written with their unparsed
    // values.
    Populate();
    Engine::Json::Object table;
    for (const auto& [key, mapping] : Mappings()) {
        if (onlyUploadableFields && !mapping.uploadable) continue;
        // The flag is passed down so that the binding can apply the same choice to what it holds.
        table.Set(key, mapping.field->Write(*this, onlyUploadableFields));
    }
    return table;
}

void ServerObjectBase::WriteBinary(IO::BinaryWriter& writer) {
    if (!m_populated && HasEncodedResponse()) {
        writer.WriteBytes(m_encoded.Bytes());
        return;
    }
    Populate();
    const Server::TypeMappings& mappings = Mappings();
    // The member count goes ahead of the members, so the loop must write exactly one for each
    // binding and cannot skip any.
    IO::WriteJsonObjectStart(writer, static_cast<std::uint32_t>(mappings.Size()));
    for (const auto& [key, mapping] : mappings) {
        writer.WriteString(key);
        mapping.field->WriteBinary(*this, writer);
    }
}

std::optional<std::string> ServerObjectBase::FindRejectedKey(const Engine::Json::Object& data) {
    Mappings();  // builds this type's bindings, and with them those of nested types
    std::string path;
    if (Server::Binding::CheckObjectMembers(std::type_index(typeid(*this)), data, path)) return std::nullopt;
    // Drop the leading "." of the top-level key.
    return path.empty() ? path : path.substr(1);
}

void ServerObjectBase::Clone(ServerObjectBase& serverObject) {
    // Uses up this instance's own waiting data first; a later Populate would otherwise write it
    // over the copied values.
    Populate();
    // Populates the source as well, which is why it cannot be const.
    const Engine::Json::Object table = serverObject.GenerateHashTable(false);
    ParseResponseInternal(table, true);
}

}  // namespace ZBServer::Requests

namespace ZBServer::Server::Binding {

bool CheckObjectMembers(std::type_index type, const Engine::Json::Object& object, std::string& path) {
    const TypeMappings* mappings = ServerObjectMappings::GetKeys(type);
    if (!mappings) return true;  // a type never bound takes nothing, so refuses nothing
    for (const auto& [key, mapping] : *mappings) {
        const Engine::Json::Value* value = object.Find(key);
        // Missing and null values pass because ParseResponseInternal skips them as well.
        if (!value || value->IsNull()) continue;
        std::string below;
        if (!mapping.field->Check(*value, below)) {
            // The path grows from the inside out: key "ratingsSettings" with ".enabled" from below
            // gives ".ratingsSettings.enabled". It is written only on refusal, and the first
            // refused key ends the search.
            path = "." + key + below;
            return false;
        }
    }
    return true;
}

}  // namespace ZBServer::Server::Binding
