#pragma once
// What a template is made of, read from its file without building it: the component
// types on its root object (following a root that is itself a template instance).

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/TemplateRef.h"

namespace ZBUserInterface {

// The "type" of every component on the template's root, in file order.
std::vector<std::string> TemplateComponentTypes(const Engine::TemplateRef& source);
bool TemplateHasComponentType(const Engine::TemplateRef& source, std::string_view typeName);

}  // namespace ZBUserInterface
