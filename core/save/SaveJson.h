#pragma once
// How a value inside a saved list or dictionary becomes JSON and back.
// Provided for int, bool, float, int64_t, std::string and std::vector of those.
// A record type takes part through either
//   members:  Engine::Json::Value ToSaveJson() const;
//             static std::optional<T> FromSaveJson(const Engine::Json::Value&);
//   or free functions found by argument-dependent lookup:
//             Engine::Json::Value ToSaveJson(const T&);
//             bool FromSaveJson(const Engine::Json::Value&, T& out);
// From answers nothing when the JSON does not hold a T.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonValue.h"

namespace ZBCore {

template <typename T>
concept HasMemberSaveJson = requires(const T& value, const Engine::Json::Value& json) {
    { value.ToSaveJson() } -> std::convertible_to<Engine::Json::Value>;
    { T::FromSaveJson(json) } -> std::same_as<std::optional<T>>;
};

template <typename T>
concept HasFreeSaveJson = requires(const T& value, const Engine::Json::Value& json, T& out) {
    { ToSaveJson(value) } -> std::convertible_to<Engine::Json::Value>;
    { FromSaveJson(json, out) } -> std::same_as<bool>;
};

template <typename T>
struct SaveJson {
    static_assert(HasMemberSaveJson<T> || HasFreeSaveJson<T>,
                  "A saved type needs ToSaveJson/FromSaveJson (as members or free functions)");

    static Engine::Json::Value To(const T& value) {
        if constexpr (HasMemberSaveJson<T>) {
            return value.ToSaveJson();
        } else {
            return ToSaveJson(value);
        }
    }
    static std::optional<T> From(const Engine::Json::Value& json) {
        if constexpr (HasMemberSaveJson<T>) {
            return T::FromSaveJson(json);
        } else {
            T out{};
            if (!FromSaveJson(json, out)) return std::nullopt;
            return out;
        }
    }
};

template <>
struct SaveJson<int> {
    static Engine::Json::Value To(int value) { return Engine::Json::Value(std::int32_t{value}); }
    static std::optional<int> From(const Engine::Json::Value& json);
};

template <>
struct SaveJson<bool> {
    static Engine::Json::Value To(bool value) { return Engine::Json::Value(value); }
    static std::optional<bool> From(const Engine::Json::Value& json);
};

// Any number reads as a float: a whole float is written without a fraction and
// comes back as an integer.
template <>
struct SaveJson<float> {
    static Engine::Json::Value To(float value) { return Engine::Json::Value(value); }
    static std::optional<float> From(const Engine::Json::Value& json);
};

// A number in lists (not text, unlike a single saved long), written with every digit.
template <>
struct SaveJson<std::int64_t> {
    static Engine::Json::Value To(std::int64_t value) { return Engine::Json::Value(value); }
    static std::optional<std::int64_t> From(const Engine::Json::Value& json);
};

template <>
struct SaveJson<std::string> {
    static Engine::Json::Value To(const std::string& value) { return Engine::Json::Value(value); }
    static std::optional<std::string> From(const Engine::Json::Value& json);
};

template <typename T>
struct SaveJson<std::vector<T>> {
    static Engine::Json::Value To(const std::vector<T>& values) {
        Engine::Json::Array array;
        array.reserve(values.size());
        for (const T& value : values) array.push_back(SaveJson<T>::To(value));
        return Engine::Json::Value(std::move(array));
    }
    static std::optional<std::vector<T>> From(const Engine::Json::Value& json) {
        const Engine::Json::Array* array = json.AsArray();
        if (!array) return std::nullopt;
        std::vector<T> values;
        values.reserve(array->size());
        for (const Engine::Json::Value& element : *array) {
            std::optional<T> value = SaveJson<T>::From(element);
            if (!value) return std::nullopt;
            values.push_back(std::move(*value));
        }
        return values;
    }
};

}  // namespace ZBCore
