#pragma once
// The conversions a scalar field accepts when a JSON value is not of its own kind.
// Each answers the value to store, or nothing when the value is to be rejected (the
// field then keeps what it had).
//
//   string  <- any number (its decimal text)
//   int32   <- string (parsed), float (nearest, halves to even), int64 (if in range)
//   int64   <- string (parsed), float (nearest, halves to even), int32
//   float   <- string (parsed), int32, int64
//   bool    <- nothing but a bool

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonValue.h"

namespace ZBServer::Server::Conversion {

std::optional<bool> ToBool(const Engine::Json::Value& value);
std::optional<std::int32_t> ToInt(const Engine::Json::Value& value);
std::optional<std::int64_t> ToLong(const Engine::Json::Value& value);
std::optional<float> ToFloat(const Engine::Json::Value& value);
std::optional<std::string> ToString(const Engine::Json::Value& value);

// Text parsers with the invariant rules: surrounding white space and a leading sign
// are allowed, nothing else; out-of-range values are rejected.
std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t minimum, std::int64_t maximum);
std::optional<float> ParseFloat(std::string_view text);
// Shortest text that reads back as the same float ("3.5", "0.1", "1E+20").
std::string FloatText(float value);

template <typename T>
std::optional<T> To(const Engine::Json::Value& value);
template <>
inline std::optional<bool> To<bool>(const Engine::Json::Value& value) {
    return ToBool(value);
}
template <>
inline std::optional<std::int32_t> To<std::int32_t>(const Engine::Json::Value& value) {
    return ToInt(value);
}
template <>
inline std::optional<std::int64_t> To<std::int64_t>(const Engine::Json::Value& value) {
    return ToLong(value);
}
template <>
inline std::optional<float> To<float>(const Engine::Json::Value& value) {
    return ToFloat(value);
}
template <>
inline std::optional<std::string> To<std::string>(const Engine::Json::Value& value) {
    return ToString(value);
}

}  // namespace ZBServer::Server::Conversion
