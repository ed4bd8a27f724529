/*
 * Copies the shared call options into the caller's argument object.
 */
#include "backend/server/BaseOptions.h"

namespace ZBServer::Requests {

void BaseOptions::UpdateArgs(Engine::Json::Object& args) const {
    args.Set("limit", limit);
    // Starts as "new", so it is sent unless a caller resets it.
    if (sortBy) args.Set("sort_by", *sortBy);
    if (hitsSize >= 0) args.Set("hits_size", hitsSize);
    if (orderSize >= 0) args.Set("order_size", orderSize);
    if (queryText) args.Set("query_text", *queryText);
    if (filterBy) args.Set("filter_by", *filterBy);
}

}  // namespace ZBServer::Requests
