#include "services/analytics/AnalyticPage.h"

#include "engine/json/JsonText.h"
#include "engine/text/Utf8.h"

namespace ZBAnalytics {

std::string EncodePage(const Engine::Json::Array& events) {
    return Engine::Json::Write(Engine::Json::Value(events));
}

PageContents DecodePage(std::string_view bytes) {
    PageContents contents;
    // Pages are written as UTF-8. Broken bytes mean damage, and reading them would
    // mend them into text that may no longer say what was written (two member names
    // that differ only in broken bytes would become one).
    if (!Engine::Utf8::IsWellFormed(bytes)) {
        contents.error = "not UTF-8";
        return contents;
    }
    Engine::Json::ReadError readError;
    // The writer puts whole numbers of 10^15 or more as "1E+15": read them back as such.
    Engine::Json::ReadOptions options;
    options.exponentIntegers = true;
    std::optional<Engine::Json::Value> value = Engine::Json::Read(bytes, options, &readError);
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
