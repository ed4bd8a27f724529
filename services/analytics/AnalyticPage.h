#pragma once
// One page file of analytics waiting for upload: a JSON array of event tables, as
// the core JSON writer writes it. Reading is strict: anything but an array of
// objects is a damaged page, with the reason.

#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonValue.h"

namespace ZBAnalytics {

std::string EncodePage(const Engine::Json::Array& events);

struct PageContents {
    std::optional<Engine::Json::Array> events;  // nothing: damaged
    std::string error;
};
PageContents DecodePage(std::string_view bytes);

}  // namespace ZBAnalytics
