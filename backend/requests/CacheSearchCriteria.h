#pragma once
// How to find documents in the cache: by type (or a type derived from it) and by
// the text value of fields in the document's JSON form.

#include <map>
#include <string>

#include "backend/documents/ServerObjectType.h"

namespace ZBServer::Requests {

class CacheSearchCriteria {
public:
    CacheSearchCriteria() = default;
    explicit CacheSearchCriteria(Server::ServerObjectType searchType) : type(searchType) {}
    template <typename T>
    static CacheSearchCriteria For() {
        return CacheSearchCriteria(Server::ServerObjectType::Of<T>());
    }

    Server::ServerObjectType type;
    std::map<std::string, std::string, std::less<>> fieldData;
    bool includeInServerResponse = false;  // search again when a fresh answer arrives
};

}  // namespace ZBServer::Requests
