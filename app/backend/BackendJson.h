#pragma once
// JSON text as the backend writes it: compact and ASCII only (everything else as \u
// escapes), so any client reader takes it; broken UTF-8 never throws, it is replaced.

#include <nlohmann/json.hpp>
#include <string>

namespace RefBackend {

inline std::string ToJsonText(const nlohmann::json& value) {
    return value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

}  // namespace RefBackend

namespace RefBackend {

// The member as text; `fallback` when it is missing or not a string.
inline std::string TextMember(const nlohmann::json& object, const char* key, std::string fallback = {}) {
    if (!object.is_object()) return fallback;
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace RefBackend
