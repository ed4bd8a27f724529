#pragma once
// Reading JSON text in tests, failing the test on bad text.

#include <gtest/gtest.h>

#include <string_view>

#include "engine/json/JsonText.h"

namespace BackendTest {

inline Engine::Json::Object ParseObject(std::string_view text) {
    const auto value = Engine::Json::Read(text, {Engine::Json::FloatMarker::DotOrLowerE});
    EXPECT_TRUE(value && value->AsObject()) << "not a JSON object: " << text;
    if (!value || !value->AsObject()) return {};
    return *value->AsObject();
}

}  // namespace BackendTest
