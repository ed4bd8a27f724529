#pragma once
// A parsed template: the root object's description, the file it came from and the
// templates it instantiates, loaded with it so that building one never reads or parses
// a file. Held through TemplateRef; only the content library and the scene builder
// look inside.

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/ContentValue.h"

namespace Engine {

struct TemplateDocument {
    std::string file;
    ContentValue root;
    // By resource path, the templates of this one's {"template": path} instances that
    // loaded; a missing or broken one is absent and looked up (and reported) on build.
    std::map<std::string, std::shared_ptr<const TemplateDocument>, std::less<>> nested;

    const TemplateDocument* Nested(std::string_view path) const {
        const auto found = nested.find(path);
        return found == nested.end() ? nullptr : found->second.get();
    }
};

}  // namespace Engine
