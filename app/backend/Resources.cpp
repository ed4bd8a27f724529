/*
 * Collects documents as JSON and joins them into one object when asked; the creation key and extra
 * data are left out while empty.
 */
#include "app/backend/Resources.h"

namespace RefBackend {

void Resources::AddHit(const Document& document) {
    m_hits[document.objectId] = document.ToJson();
    // A repeated id overwrites its entry in m_hits but is appended here again.
    m_order.push_back(document.objectId);
}

void Resources::AddHelper(const Document& document) {
    m_helpers[document.objectId] = document.ToJson();
}

nlohmann::json Resources::ToJson() const {
    nlohmann::json json = {{"hits", m_hits}, {"order", m_order}, {"helper_objects", m_helpers}};
    if (!m_creationKey.empty()) json["creation_key"] = m_creationKey;
    if (!m_extraData.empty()) json["extra_data"] = m_extraData;
    return json;
}

}  // namespace RefBackend
