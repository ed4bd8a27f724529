#pragma once
// The base of the records a plain HTTP answer is read into (see HTTPRequester). A
// record type reads its own fields from the JSON text by name.

#include <memory>
#include <string_view>

namespace ZBServer::Server {

class ServerData {
public:
    virtual ~ServerData() = default;
    // A new record of this type filled from `json`; null when the text does not fit.
    virtual std::shared_ptr<ServerData> CreateFromJSON(std::string_view json) const = 0;
};

}  // namespace ZBServer::Server
