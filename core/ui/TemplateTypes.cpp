/*
 * Lists the component types on a template's root by reading its document, without creating an
 * object. Collect follows a root that names another template, adding that template's types before
 * the root's own. Duplicates are kept, and a null or malformed source adds nothing.
 */
#include "core/ui/TemplateTypes.h"

#include <algorithm>

#include "engine/content/ContentLibrary.h"
#include "engine/content/Resources.h"
#include "engine/content/TemplateDocument.h"

namespace ZBUserInterface {
namespace {
// Templates of templates nest only a few levels; this stops a file that names itself.
constexpr int kMaxDepth = 8;

void Collect(const Engine::TemplateRef& source, std::vector<std::string>& out, int depth) {
    // The first template is depth 0, so at most nine levels are read, 0 to 8; a file naming itself
    // is listed nine times and then stops.
    if (!source || depth > kMaxDepth) return;
    const Engine::ContentValue& root = source.Document()->root;
    if (!root.is_object()) return;
    if (const auto nested = root.find("template"); nested != root.end() && nested->is_string()) {
        Collect(Engine::Resources::LoadTemplate(nested->get<std::string>()), out, depth + 1);
    }
    const auto components = root.find("components");
    if (components == root.end() || !components->is_array()) return;
    for (const Engine::ContentValue& component : *components) {
        // Malformed entries are skipped one by one, so the rest of the list still counts.
        if (!component.is_object()) continue;
        const auto type = component.find("type");
        if (type != component.end() && type->is_string()) out.push_back(type->get<std::string>());
    }
}
}  // namespace

std::vector<std::string> TemplateComponentTypes(const Engine::TemplateRef& source) {
    std::vector<std::string> types;
    Collect(source, types, 0);
    return types;
}

// The match is exact and case-sensitive, and includes types from nested templates.
bool TemplateHasComponentType(const Engine::TemplateRef& source, std::string_view typeName) {
    const std::vector<std::string> types = TemplateComponentTypes(source);
    return std::find(types.begin(), types.end(), typeName) != types.end();
}

}  // namespace ZBUserInterface
