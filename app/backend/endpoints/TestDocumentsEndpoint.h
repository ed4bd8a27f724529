#pragma once
// "test/documents": documents of any type for client tests of parsing, merging,
// caching and errors. Each belongs to the player that made it.
//
//   POST   test/documents       args {"document": {...}}  create (the id may be given)  201
//   GET    test/documents/<id>                             one document                  200
//   GET    test/documents       args {"object_ids": [...]} or {"object_type": "..."}    200
//   PUT    test/documents/<id>  args {"document": {...}}  merge fields                  203
//   DELETE test/documents/<id>                             mark deleted ("deleted_on")   200
// Every GET may add {"helper_ids": [...]}: those documents come as helper objects.

#include "app/backend/DocumentStore.h"
#include "app/backend/Endpoint.h"

namespace RefBackend {

class TestDocumentsEndpoint : public Endpoint {
public:
    explicit TestDocumentsEndpoint(DocumentStore& documents) : m_documents(documents) {}

    std::string_view Name() const override { return "test/documents"; }
    Answer Handle(const Call& call) override;

private:
    Answer Create(const Call& call);
    Answer Get(const Call& call);
    Answer Update(const Call& call);
    Answer Delete(const Call& call);
    // The caller's document with that id.
    std::optional<Document> FindOwned(const Call& call, const std::string& id);
    void AddHelpers(const Call& call, Resources& resources);

    DocumentStore& m_documents;
};

}  // namespace RefBackend
