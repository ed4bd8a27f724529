/*
 * Turns controller content into one shared, read-only definition, whether it is a file of its own
 * or written inline in a field. The asset's `states` and `layers` are kept as raw JSON, then put
 * back into one document and parsed on the first Definition() call, so a file and an inline object
 * go through the same reader.
 */
#include "engine/animation/AnimationControllerAsset.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/animation/AnimationControllerReader.h"
#include "engine/content/ContentField.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentReader.h"

namespace Engine {

bool ContentField<AnimationJson>::Read(const ContentValue& value, AnimationJson& out, ContentReader& reader) {
    (void)reader;
    out.value = value;
    out.present = true;
    return true;
}

std::shared_ptr<const AnimationControllerDefinition> AnimationControllerAsset::Definition(std::string_view source) {
    // The first result is kept for good: a later call's `source` is not used, and changes made to
    // the members after it have no effect.
    if (m_definition) return m_definition;
    ContentValue document = ContentValue::object();
    if (!name.empty()) document["name"] = name;
    if (!defaultState.empty()) document["defaultState"] = defaultState;
    // Added only when present, because the mere presence of "layers" selects the layered form in
    // the reader.
    if (states.present) document["states"] = states.value;
    if (layers.present) document["layers"] = layers.value;
    m_definition = ReadAnimationController(document, source);
    return m_definition;
}

bool ContentField<std::shared_ptr<const AnimationControllerDefinition>>::Read(
    const ContentValue& value, std::shared_ptr<const AnimationControllerDefinition>& out, ContentReader& reader) {
    if (value.is_null()) {
        out.reset();
        return true;
    }
    if (!value.is_object()) {
        reader.Expected("an animation controller: {\"resource\": \"Path\"} or {\"states\": [...]}", value);
        return false;
    }
    if (value.contains("resource")) {
        const std::optional<std::string> path = Detail::ResourcePath(value, reader);
        if (!path) return false;
        const auto asset = reader.Library().Load<AnimationControllerAsset>(*path);
        if (!asset) {
            reader.Error("missing animation controller \"" + *path + "\"");
            return false;
        }
        out = asset->Definition(*path);
        return true;
    }
    // An inline object gets its own definition, and problems inside it are logged without failing
    // the field.
    out = ReadAnimationController(value, reader.Location());
    return true;
}

}  // namespace Engine
