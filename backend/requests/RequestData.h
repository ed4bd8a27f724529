#pragma once
// The arguments of one backend call, and the JSON form that is signed and sent:
// { "args": args, "time": time, "uri": uri }.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/JsonValue.h"

namespace ZBServer::Requests {

class RequestData {
public:
    // `time` is now in device epoch ms.
    RequestData();

    Engine::Json::Object args;
    std::int64_t time = 0;
    std::optional<std::string> uri;         // the call's URL without query, set when it is signed
    std::optional<std::string> argsString;  // a pre-encoded body sent instead of the payload

    Engine::Json::Object GenerateHashTable() const;
    // The JSON text of GenerateHashTable.
    std::string GetJson() const;
    // Reads the JSON form back; missing or mistyped entries keep their defaults.
    static RequestData FromHashtable(const Engine::Json::Object& table);
};

}  // namespace ZBServer::Requests
