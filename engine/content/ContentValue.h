#pragma once
// The JSON tree of content files. Members keep their file order, so errors and
// overrides come out in the order an author wrote them.

#include <nlohmann/json.hpp>

namespace Engine {

using ContentValue = nlohmann::ordered_json;

}  // namespace Engine
