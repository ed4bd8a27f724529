#pragma once
// JSON as the backend reads and writes it. Written: compact and ASCII only (everything
// else as \u escapes), so any client reader takes it; broken UTF-8 never throws, it is
// replaced. Read from outside: with a nesting limit.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace RefBackend {

inline std::string ToJsonText(const nlohmann::json& value) {
    return value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

// How deep JSON from outside (bodies, request data, fault switches, the seed file,
// stored fields) may nest. nlohmann's copy, comparison and dump recurse, so a deeper
// text (an 8 MiB body can nest four million levels) would overflow the stack of the
// thread that serves it.
inline constexpr std::size_t kMaxJsonDepth = 128;

// Outside JSON text parsed; a discarded value, as for a syntax error, when it is not
// JSON or nests deeper than kMaxJsonDepth.
nlohmann::json ParseOutsideJson(std::string_view text);

}  // namespace RefBackend

namespace RefBackend {

// The member as text; `fallback` when it is missing or not a string.
inline std::string TextMember(const nlohmann::json& object, const char* key, std::string fallback = {}) {
    if (!object.is_object()) return fallback;
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace RefBackend
