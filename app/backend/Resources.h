#pragma once
// The "resources" of an answer: the documents asked for (hits, in order), documents
// sent along (helper objects, keyed by id), a signing key for a new player, and side
// information (extra data).

#include <nlohmann/json.hpp>
#include <string>

#include "app/backend/Document.h"

namespace RefBackend {

class Resources {
public:
    // Adds the document under "hits" and its id to "order".
    void AddHit(const Document& document);
    // Adds the document under "helper_objects" with its id as the key.
    void AddHelper(const Document& document);
    void SetCreationKey(std::string key) { m_creationKey = std::move(key); }
    void SetExtraData(std::string key, nlohmann::json value) { m_extraData[std::move(key)] = std::move(value); }

    // { "hits", "order", "helper_objects", and "creation_key" / "extra_data" when set }.
    nlohmann::json ToJson() const;

private:
    nlohmann::json m_hits = nlohmann::json::object();
    nlohmann::json m_order = nlohmann::json::array();
    nlohmann::json m_helpers = nlohmann::json::object();
    std::string m_creationKey;
    nlohmann::json m_extraData = nlohmann::json::object();
};

}  // namespace RefBackend
