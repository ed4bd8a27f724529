#include "backend/requests/RequestData.h"

#include <charconv>

#include "backend/documents/ScalarConversion.h"
#include "core/utils/EpochTime.h"
#include "engine/json/JsonText.h"

namespace ZBServer::Requests {
namespace {

// Integers below 10^15 come out of the general 15-digit format as their plain
// digits, so they are written without going through printf; everything else
// goes to the JSON writer. Signing writes this text for every call.
void AppendInteger(std::string& out, std::int64_t value) {
    constexpr std::int64_t kPlainLimit = 1'000'000'000'000'000;
    if (value > -kPlainLimit && value < kPlainLimit) {
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
        out.append(buffer, result.ptr);
        return;
    }
    Engine::Json::WriteNumber(out, static_cast<double>(value));
}

void AppendValue(std::string& out, const Engine::Json::Value& value) {
    if (const auto* number = value.Get<std::int32_t>()) return AppendInteger(out, *number);
    if (const auto* number = value.Get<std::int64_t>()) return AppendInteger(out, *number);
    Engine::Json::WriteTo(out, value);
}

}  // namespace

RequestData::RequestData() : time(ZBCore::EpochMilliseconds()) {}

Engine::Json::Object RequestData::GenerateHashTable() const {
    Engine::Json::Object table;
    table.Set("args", args);
    table.Set("time", time);
    table.Set("uri", uri ? Engine::Json::Value(*uri) : Engine::Json::Value());
    return table;
}

// Written directly rather than through GenerateHashTable, which would copy the
// arguments first; the text is the same the JSON writer makes.
std::string RequestData::GetJson() const {
    std::string out = "{\"args\":{";
    bool first = true;
    for (const auto& [key, value] : args) {
        if (!first) out += ", ";
        first = false;
        Engine::Json::WriteString(out, key);
        out += ':';
        AppendValue(out, value);
    }
    out += '}';
    out += ", \"time\":";
    AppendInteger(out, time);
    out += ", \"uri\":";
    if (uri) {
        Engine::Json::WriteString(out, *uri);
    } else {
        out += "null";
    }
    out += '}';
    return out;
}

RequestData RequestData::FromHashtable(const Engine::Json::Object& table) {
    RequestData data;
    if (const Engine::Json::Value* args = table.Find("args"); args && args->AsObject()) data.args = *args->AsObject();
    if (const Engine::Json::Value* time = table.Find("time")) {
        if (const auto value = Server::Conversion::ToLong(*time)) data.time = *value;
    }
    if (const Engine::Json::Value* uri = table.Find("uri"); uri && uri->AsString()) data.uri = *uri->AsString();
    return data;
}

}  // namespace ZBServer::Requests
