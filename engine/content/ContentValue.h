#pragma once
// The JSON tree of content files. Members keep their file order, so errors and
// overrides come out in the order an author wrote them.
//
// Only the name is declared here: most of the tree includes this header (through the
// world and the component registry) and never looks inside a value. Code that does
// (the scene builder, the field readers' .cpp files) includes <nlohmann/json.hpp>.

#include <nlohmann/json_fwd.hpp>

namespace Engine {

using ContentValue = nlohmann::ordered_json;

}  // namespace Engine
