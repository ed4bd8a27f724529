#pragma once
// A quick reader of well-formed content JSON. It builds the very tree nlohmann's parser
// builds (same value kinds, same member order, the last of duplicate keys winning in the
// first one's place), several times faster. It answers false on anything it does not
// take, without saying why: the caller then asks nlohmann's parser, whose errors name
// the place. It never throws on any bytes and never nests deeper than `maxDepth`.

#include <string_view>

#include "engine/content/ContentValue.h"

namespace Engine {

bool ParseStrictContent(std::string_view text, int maxDepth, ContentValue& out);

}  // namespace Engine
