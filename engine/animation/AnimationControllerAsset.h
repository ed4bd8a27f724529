#pragma once
// Animation controllers in content: a controller file below content/resources/ (any
// path, "Animations/Runner" by habit) in the JSON form of AnimationControllerReader.h,
// or the same object written inline in the field that uses it:
//
//   {"type": "Animator", "m_controller": {"resource": "Animations/Runner"}}
//   {"type": "Animator", "m_controller": {"states": [{"name": "Intro", "length": 0.3, ...}]}}
//
// A file is read once per content library and shared by every animator that names it.

#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/animation/AnimationControllerDefinition.h"
#include "engine/content/ContentFieldFwd.h"
#include "engine/content/ContentValue.h"

namespace Engine {

// A part of a controller file kept as JSON until the whole file is read.
// NOLINTNEXTLINE(bugprone-exception-escape): nlohmann's noexcept moves and destructor, not ours
struct AnimationJson {
    ContentValue value;
    bool present = false;
};

template <>
struct ContentField<AnimationJson> {
    static bool Read(const ContentValue& value, AnimationJson& out, ContentReader& reader);
};

// A controller file as a content asset (registered as the record "AnimationController").
// NOLINTNEXTLINE(bugprone-exception-escape): as above
struct AnimationControllerAsset {
    std::string name;
    std::string defaultState;
    AnimationJson states;
    AnimationJson layers;

    // Built on first use; `source` names the file in errors.
    std::shared_ptr<const AnimationControllerDefinition> Definition(std::string_view source);

private:
    std::shared_ptr<const AnimationControllerDefinition> m_definition;
};

template <>
struct ContentField<std::shared_ptr<const AnimationControllerDefinition>> {
    static bool Read(const ContentValue& value, std::shared_ptr<const AnimationControllerDefinition>& out,
                     ContentReader& reader);
};

}  // namespace Engine
