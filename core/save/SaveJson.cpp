/*
 * Strict reading of single values: each From checks what the JSON value holds and answers nothing
 * on a mismatch, so one bad element makes the vector reader refuse its whole list.
 */
#include "core/save/SaveJson.h"

#include <limits>

namespace ZBCore {

std::optional<int> SaveJson<int>::From(const Engine::Json::Value& json) {
    if (const std::int32_t* value = json.Get<std::int32_t>()) return *value;
    // The reader keeps "-2147483648" as a 64-bit number.
    if (const std::int64_t* value = json.Get<std::int64_t>()) {
        // The range test comes before the cast, so 2147483648 answers nothing instead of turning
        // into a negative int.
        if (*value >= std::numeric_limits<int>::min() && *value <= std::numeric_limits<int>::max()) {
            return static_cast<int>(*value);
        }
    }
    return std::nullopt;
}

std::optional<bool> SaveJson<bool>::From(const Engine::Json::Value& json) {
    // List elements are written as JSON booleans, unlike a single saved bool, which SetBool stores
    // as 1 or 0.
    if (const bool* value = json.Get<bool>()) return *value;
    return std::nullopt;
}

std::optional<float> SaveJson<float>::From(const Engine::Json::Value& json) {
    if (!json.IsNumber()) return std::nullopt;
    return static_cast<float>(json.NumberAsDouble());
}

std::optional<std::int64_t> SaveJson<std::int64_t>::From(const Engine::Json::Value& json) {
    if (const std::int32_t* value = json.Get<std::int32_t>()) return *value;
    if (const std::int64_t* value = json.Get<std::int64_t>()) return *value;
    return std::nullopt;
}

std::optional<std::string> SaveJson<std::string>::From(const Engine::Json::Value& json) {
    if (const std::string* value = json.AsString()) return *value;
    return std::nullopt;
}

}  // namespace ZBCore
