#pragma once
// A parsed template: the root object's description and the file it came from. Held
// through TemplateRef; only the content library and the scene builder look inside.

#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/ContentValue.h"

namespace Engine {

struct TemplateDocument {
    std::string file;
    ContentValue root;
};

}  // namespace Engine
