#pragma once
// The options of one backend call that every request builder shares. Option classes
// of the builders extend it and write their own arguments after these.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/JsonValue.h"

namespace ZBServer::Requests {

class BaseOptions {
public:
    virtual ~BaseOptions() = default;

    std::int32_t limit = -1;
    std::int32_t hitsSize = -1;
    std::int32_t orderSize = -1;
    std::optional<std::string> sortBy = std::string("new");
    std::optional<std::string> filterBy;
    std::optional<std::string> queryText;
    std::int32_t cacheTimeOut = 0;  // milliseconds
    std::string requestGroupId;

    // "limit" always; "sort_by", "query_text" and "filter_by" when set; "hits_size"
    // and "order_size" when 0 or more.
    virtual void UpdateArgs(Engine::Json::Object& args) const;
};

}  // namespace ZBServer::Requests
