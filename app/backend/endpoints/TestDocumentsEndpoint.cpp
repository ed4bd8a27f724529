/*
 * Lets a player create, read, change and mark as deleted documents of its own. Handle picks the
 * handler from the method and from whether the path holds an id. Lookups by id go through
 * FindOwned, which hides other players' documents. Update and Delete read the document, change
 * that copy and write it back, so the answer shows the document as it was handed to the store.
 */
#include "app/backend/endpoints/TestDocumentsEndpoint.h"

#include "app/backend/BackendJson.h"
#include "app/backend/RandomIds.h"

namespace RefBackend {
namespace {

constexpr const char* kDefaultType = "test_document";

const nlohmann::json* DocumentArg(const Call& call) {
    const auto it = call.args.find("document");
    // The pointer leads into the call's own arguments and is valid only as long as they are. A
    // missing or non-object value gives null, which Create and Update answer with 400.
    return it != call.args.end() && it->is_object() ? &*it : nullptr;
}

std::vector<std::string> TextList(const nlohmann::json& args, const char* key) {
    std::vector<std::string> texts;
    const auto it = args.find(key);
    // A missing key and a value that is not an array both count as an empty list. Entries that are
    // not text are dropped: ["a", 5, "b"] gives a and b.
    if (it == args.end() || !it->is_array()) return texts;
    for (const auto& entry : *it) {
        if (entry.is_string()) texts.push_back(entry.get<std::string>());
    }
    return texts;
}

// An id must be addressable as one path segment.
bool IsUsableId(const std::string& id) {
    return !id.empty() && id.size() <= 200 && id.find('/') == std::string::npos;
}

}  // namespace

Answer TestDocumentsEndpoint::Handle(const Call& call) {
    if (!call.action.empty()) return Answer::Error(404, "test/documents has no action '" + call.action + "'");
    // A POST with an id matches no line here and ends in the 405 below, since a chosen id belongs
    // in the document argument. GET is routed with or without an id.
    if (call.method == "POST" && call.objectId.empty()) return Create(call);
    if (call.method == "GET") return Get(call);
    if (call.method == "PUT" && !call.objectId.empty()) return Update(call);
    if (call.method == "DELETE" && !call.objectId.empty()) return Delete(call);
    return Answer::Error(405, "test/documents does not take " + call.method +
                                  (call.objectId.empty() ? " without an id" : " with an id"));
}

std::optional<Document> TestDocumentsEndpoint::FindOwned(const Call& call, const std::string& id) {
    auto document = m_documents.Find(id);
    // Someone else's document is as absent as a missing one.
    if (!document || document->ownerId != call.playerId) return std::nullopt;
    return document;
}

void TestDocumentsEndpoint::AddHelpers(const Call& call, Resources& resources) {
    for (const std::string& id : TextList(call.args, "helper_ids")) {
        // An id that is not found is left out silently, so a helper cannot make the call fail.
        if (const auto helper = FindOwned(call, id)) resources.AddHelper(*helper);
    }
}

Answer TestDocumentsEndpoint::Create(const Call& call) {
    const nlohmann::json* given = DocumentArg(call);
    if (given == nullptr) return Answer::Failure(400, "Creating needs args {\"document\": {...}}");
    Document document;
    document.objectId = TextMember(*given, "object_id");
    // An absent or empty id means that one is made up here; it then passes through the same check
    // as a given one.
    if (document.objectId.empty()) document.objectId = RandomHex(12);
    if (!IsUsableId(document.objectId)) return Answer::Failure(400, "An object id is 1 to 200 characters without '/'");
    document.objectType = TextMember(*given, "object_type", kDefaultType);
    // The default above does not cover a type given as an empty text, so that case is caught here.
    if (document.objectType.empty()) document.objectType = kDefaultType;
    document.ownerId = call.playerId;
    document.createdOn = call.now;
    document.updatedOn = call.now;
    // The whole given object is passed on, "object_id" and "object_type" included.
    document.MergeFields(*given);

    // A conflict gets its own answer because the client can choose the id and may try another;
    // other failures are the server's.
    switch (m_documents.Insert(document)) {
        case WriteResult::Written:
            break;
        case WriteResult::Conflict:
            return Answer::Failure(409, "The id " + document.objectId + " is taken");
        default:
            return Answer::Failure(500, "The document could not be stored");
    }
    Resources resources;
    resources.AddHit(document);
    return Answer::Success(201, resources);
}

Answer TestDocumentsEndpoint::Get(const Call& call) {
    Resources resources;
    // The path id comes first, then "object_ids", then a search by type. Only the path id gives
    // 404 when nothing is found; listed ids are skipped instead. A list that is empty or holds no
    // text falls through to the type search.
    if (!call.objectId.empty()) {
        const auto document = FindOwned(call, call.objectId);
        if (!document) return Answer::Failure(404, "No document " + call.objectId);
        resources.AddHit(*document);
    } else if (const auto ids = TextList(call.args, "object_ids"); !ids.empty()) {
        for (const std::string& id : ids) {
            if (const auto document = FindOwned(call, id)) resources.AddHit(*document);
        }
    } else {
        const std::string type = TextMember(call.args, "object_type", kDefaultType);
        for (const Document& document : m_documents.FindByOwnerAndType(call.playerId, type)) resources.AddHit(document);
    }
    AddHelpers(call, resources);
    return Answer::Success(200, resources);
}

Answer TestDocumentsEndpoint::Update(const Call& call) {
    const nlohmann::json* changes = DocumentArg(call);
    if (changes == nullptr) return Answer::Failure(400, "Updating needs args {\"document\": {...}}");
    auto document = FindOwned(call, call.objectId);
    if (!document) return Answer::Failure(404, "No document " + call.objectId);
    // The changes are merged into the stored fields rather than replacing them, so the answer
    // holds the full document.
    document->MergeFields(*changes);
    document->Touch(call.now);
    if (m_documents.Update(*document) != WriteResult::Written) {
        return Answer::Failure(500, "The document could not be stored");
    }
    Resources resources;
    resources.AddHit(*document);
    return Answer::Success(203, resources);
}

Answer TestDocumentsEndpoint::Delete(const Call& call) {
    auto document = FindOwned(call, call.objectId);
    if (!document) return Answer::Failure(404, "No document " + call.objectId);
    // Deleting again still answers 200 but writes nothing, so the first deletion time stays. The
    // document itself remains in the store.
    if (document->deletedOn == 0) {
        document->Touch(call.now);
        // Copied after Touch, so both times are the same.
        document->deletedOn = document->updatedOn;
        if (m_documents.Update(*document) != WriteResult::Written) {
            return Answer::Failure(500, "The document could not be stored");
        }
    }
    Resources resources;
    resources.AddHit(*document);
    return Answer::Success(200, resources);
}

}  // namespace RefBackend
