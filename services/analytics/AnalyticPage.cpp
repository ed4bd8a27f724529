#include "services/analytics/AnalyticPage.h"

#include "engine/json/JsonText.h"

namespace ZBAnalytics {

std::string EncodePage(const Engine::Json::Array& events) {
    return Engine::Json::Write(Engine::Json::Value(events));
}

PageContents DecodePage(std::string_view bytes) {
    PageContents contents;
    Engine::Json::ReadError readError;
    std::optional<Engine::Json::Value> value = Engine::Json::Read(bytes, {}, &readError);
    if (!value) {
        contents.error = "not JSON (line " + std::to_string(readError.line) + ", column " +
                         std::to_string(readError.column) + ": " + readError.message + ")";
        return contents;
    }
    Engine::Json::Array* array = value->AsArray();
    if (!array) {
        contents.error = "not a JSON array";
        return contents;
    }
    for (std::size_t i = 0; i < array->size(); ++i) {
        if (!(*array)[i].AsObject()) {
            contents.error = "entry " + std::to_string(i) + " is not an event table";
            return contents;
        }
    }
    contents.events = std::move(*array);
    return contents;
}

}  // namespace ZBAnalytics
