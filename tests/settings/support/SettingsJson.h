#pragma once
// Reading JSON in the settings tests: objects from text, the shipped example settings
// file, and a value by a dotted path ("gdpr.euCountries[3]").

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/json/JsonText.h"
#include "tests/support/TempDir.h"

namespace SettingsTest {

inline Engine::Json::Object ParseObject(std::string_view text) {
    const auto value = Engine::Json::Read(text, {Engine::Json::FloatMarker::DotOrLowerE});
    EXPECT_TRUE(value && value->AsObject()) << "not a JSON object: " << text;
    if (!value || !value->AsObject()) return {};
    return *value->AsObject();
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot read " << file;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The reference backend's example settings: every record set, none at its defaults.
inline std::filesystem::path ExampleSettingsFile() {
    return TestSupport::SourceDir() / "app/backend/seed/settings.json";
}

// The value at a path of keys and [indexes], or null.
inline const Engine::Json::Value* At(const Engine::Json::Object& root, std::string_view path) {
    const Engine::Json::Value* value = nullptr;
    const Engine::Json::Object* object = &root;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = path.find_first_of(".[", start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) {
            if (!object) return nullptr;
            value = object->Find(path.substr(start, end - start));
            if (!value) return nullptr;
            object = value->AsObject();
        }
        if (end < path.size() && path[end] == '[') {
            const std::size_t close = path.find(']', end);
            const std::size_t index = std::stoul(std::string(path.substr(end + 1, close - end - 1)));
            const Engine::Json::Array* array = value ? value->AsArray() : nullptr;
            if (!array || index >= array->size()) return nullptr;
            value = &(*array)[index];
            object = value->AsObject();
            start = close + 1;
            if (start < path.size() && path[start] == '.') ++start;
        } else {
            start = end + 1;
        }
    }
    return value;
}

}  // namespace SettingsTest
