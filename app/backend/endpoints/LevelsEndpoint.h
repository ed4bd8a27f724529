#pragma once
// "palvern/levels": every level document ("palvern_level") as hits, in the order the
// level order names them, with the level order ("level_order") as a helper object.

#include "app/backend/DocumentStore.h"
#include "app/backend/Endpoint.h"

namespace RefBackend {

inline constexpr const char* kLevelType = "palvern_level";
inline constexpr const char* kLevelOrderType = "level_order";

class LevelsEndpoint : public Endpoint {
public:
    explicit LevelsEndpoint(DocumentStore& documents) : m_documents(documents) {}

    std::string_view Name() const override { return "palvern/levels"; }
    Answer Handle(const Call& call) override;

private:
    DocumentStore& m_documents;
};

}  // namespace RefBackend
