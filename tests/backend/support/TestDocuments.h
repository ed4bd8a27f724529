/*
 * Gives the binding tests types whose C++ members are tied to JSON-style keys. Each type overrides
 * AddMappings and names a key and a member pointer per field, so adding a member has no effect on
 * binding until a mapping is added as well. The document types call the base AddMappings first,
 * which keeps the base class's own keys bound. RegisterTestDocuments then ties the document types
 * to the names the factory knows them by, so a test calls it before it asks the factory for one of
 * those names.
 */
#pragma once
// Small document types that bind one field of every kind, for the binding tests.

#include <cstdint>
#include <string>

#include "backend/documents/ServerObjectDocument.h"
#include "backend/documents/ServerObjectFactory.h"

namespace BackendTest {

using namespace ZBServer::Requests;

// A nested value rather than a document: it derives from ServerObjectBase, so it has no document
// mappings to chain to and is not registered with the factory. KindsDocument holds it through
// ServerRef, alone, in an array and in a dictionary.
class KindsRecord : public ServerObjectBase {
public:
    std::int32_t number = 0;
    std::string label;
    ServerArray<std::int32_t> values;

protected:
    void AddMappings() override {
        AddMapping("number", &KindsRecord::number, true);
        AddMapping("label", &KindsRecord::label);
        AddMapping("values", &KindsRecord::values);
    }
};

class KindsDocument : public ServerObjectDocument {
public:
    bool flag = false;
    std::int32_t intValue = 0;
    std::int64_t longValue = 0;
    float floatValue = 0.0f;
    std::string text;
    ServerRef<KindsRecord> nested;
    ServerArray<std::int32_t> ints;
    ServerArray<ServerRef<KindsRecord>> records;
    ServerArray<ServerArray<std::string>> jagged;
    ServerDictionary<std::int32_t> counts;
    ServerDictionary<ServerRef<KindsRecord>> recordsByKey;
    ServerDictionary<ServerDictionary<std::int32_t>> nestedCounts;
    ServerDictionary<ServerArray<std::int32_t>> listsByKey;
    Engine::Json::Object raw;

protected:
    void AddMappings() override {
        // Runs before the own keys are added. As the first binding of a key wins, a key the base
        // binds would beat the same key added below.
        ServerObjectDocument::AddMappings();
        AddMapping("flag", &KindsDocument::flag);
        AddMapping("int_value", &KindsDocument::intValue, true);
        AddMapping("long_value", &KindsDocument::longValue);
        AddMapping("float_value", &KindsDocument::floatValue);
        AddMapping("text", &KindsDocument::text, true);
        AddMapping("nested", &KindsDocument::nested, true);
        AddMapping("ints", &KindsDocument::ints);
        AddMapping("records", &KindsDocument::records);
        AddMapping("jagged", &KindsDocument::jagged);
        AddMapping("counts", &KindsDocument::counts);
        AddMapping("records_by_key", &KindsDocument::recordsByKey);
        AddMapping("nested_counts", &KindsDocument::nestedCounts);
        AddMapping("lists_by_key", &KindsDocument::listsByKey);
        AddMapping("raw", &KindsDocument::raw);
        // A second binding of a key is ignored: the first one wins.
        AddMapping("text", &KindsDocument::intValue);
    }
};

// A plain document for cache tests.
class NoteDocument : public ServerObjectDocument {
public:
    std::string body;
    std::string owner;

protected:
    void AddMappings() override {
        ServerObjectDocument::AddMappings();
        AddMapping("body", &NoteDocument::body);
        AddMapping("owner", &NoteDocument::owner);
    }
};

// Adds no fields and inherits the mappings of NoteDocument. It exists as a distinct C++ type with
// its own registered name, so tests can tell a derived document from its base.
class SpecialNote : public NoteDocument {};

// Stands in for the settings module's document (registered above this layer) under
// its backend name "game".
class SettingsStandIn : public ServerObjectDocument {
public:
    std::string abGroup;

protected:
    void AddMappings() override {
        ServerObjectDocument::AddMappings();
        AddMapping("abGroup", &SettingsStandIn::abGroup);
    }
};

inline void RegisterTestDocuments() {
    ZBServer::Server::ServerObjectFactory::RegisterType<SettingsStandIn>("game");
    ZBServer::Server::ServerObjectFactory::RegisterType<KindsDocument>("test_kinds");
    ZBServer::Server::ServerObjectFactory::RegisterType<NoteDocument>("test_note");
    ZBServer::Server::ServerObjectFactory::RegisterType<SpecialNote>("test_special_note");
}

}  // namespace BackendTest
