#pragma once
// The URL and query string of a backend call.

#include <string>
#include <string_view>

#include "backend/requests/Request.h"
#include "engine/json/JsonValue.h"

namespace ZBServer::Server {

// base address + endpoint, then "/" + uriObject and "/" + action when they are not
// empty. Object ids and actions are single path segments: each byte other than
// A-Z a-z 0-9 "-_.~" is percent-encoded, so an id can never reach another path.
std::string CreateAuthURLPrefix(std::string_view baseURI, const Requests::Request& request);

// key=value pairs joined by "&", both URL-escaped (a space as "+"). A text value is
// used as it is, null as "null", numbers and booleans as their JSON text, arrays and
// objects as their JSON text.
std::string SerializePayload(const Engine::Json::Object& payload);

}  // namespace ZBServer::Server
