/*
 * Defines an enum, two records and two components that between them use the field kinds the
 * content tests need, and binds their members to content names. Spinner carries nearly all of
 * those kinds, while Marker is a minimal second component to tell objects and instances apart. A
 * fixture calls RegisterTypes before it loads anything that names these types.
 */
#pragma once
// Component and record types the content tests load, with their registrations. Their
// content names carry a "Test" prefix: type names are process-wide.

#include <memory>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentField.h"
#include "engine/scene/Component.h"

namespace ContentTest {

using namespace Engine;

// Starts at 1 so that the number 0 is not a value. Content may give the name or the number.
enum class Mode { Walk = 1, Run = 2 };

// Tests leave out one field at a time and rely on these defaults for the other.
struct Settings {
    float speed = 5.0f;
    int lanes = 3;
};

// A configuration asset.
struct Tuning {
    Settings settings;
    std::vector<Settings> levels;
    std::string label = "default";
    TemplateRef prefab;
    // A type may point to itself here because shared_ptr accepts an incomplete type.
    std::shared_ptr<Tuning> fallback;
};

class Spinner : public Component {
public:
    bool m_flag = false;
    int m_count = 0;
    // 64 bits wide, to test values that a 32-bit integer cannot hold and that a double cannot hold
    // exactly.
    std::int64_t m_big = 0;
    float m_speed = 1.0f;
    std::string m_label;
    Mode m_mode = Mode::Walk;
    Vector2 m_size{0.0f};
    Vector3 m_axis{0.0f};
    // The real part comes first, so this is the identity rotation.
    Quaternion m_turn{1.0f, 0.0f, 0.0f, 0.0f};
    Color m_tint{1.0f};
    std::vector<int> m_values;
    Settings m_settings;
    std::vector<Settings> m_stages;
    Ref<GameObject> m_target;
    Ref<Transform> m_pivot;
    Ref<Spinner> m_peer;
    std::vector<Ref<GameObject>> m_targets;
    TemplateRef m_prefab;
    std::shared_ptr<Tuning> m_tuning;

    // What the creation hook saw: references resolve before any hook runs.
    bool awakeSawTarget = false;
    // Records whether the reference was already resolved; tests read the flag after loading, as
    // the moment itself has passed by then.
    void Awake() override { awakeSawTarget = static_cast<bool>(m_target); }
};

class Marker : public Component {
public:
    int m_weight = 0;
};

// Runs once for each fixture object, so the same name and type are registered again and again
// within one process. A field missing here is reported as unknown when content sets it.
inline void RegisterTypes() {
    RegisterEnum<Mode>("TestMode", {{"WALK", Mode::Walk}, {"RUN", Mode::Run}});
    RegisterRecord<Settings>("TestSettings").Field("speed", &Settings::speed).Field("lanes", &Settings::lanes);
    RegisterRecord<Tuning>("TestTuning")
        .Field("settings", &Tuning::settings)
        .Field("levels", &Tuning::levels)
        .Field("label", &Tuning::label)
        .Field("prefab", &Tuning::prefab)
        .Field("fallback", &Tuning::fallback);
    RegisterComponent<Spinner>("TestSpinner")
        .Field("m_flag", &Spinner::m_flag)
        .Field("m_count", &Spinner::m_count)
        .Field("m_big", &Spinner::m_big)
        .Field("m_speed", &Spinner::m_speed)
        .Field("m_label", &Spinner::m_label)
        .Field("m_mode", &Spinner::m_mode)
        .Field("m_size", &Spinner::m_size)
        .Field("m_axis", &Spinner::m_axis)
        .Field("m_turn", &Spinner::m_turn)
        .Field("m_tint", &Spinner::m_tint)
        .Field("m_values", &Spinner::m_values)
        .Field("m_settings", &Spinner::m_settings)
        .Field("m_stages", &Spinner::m_stages)
        .Field("m_target", &Spinner::m_target)
        .Field("m_pivot", &Spinner::m_pivot)
        .Field("m_peer", &Spinner::m_peer)
        .Field("m_targets", &Spinner::m_targets)
        .Field("m_prefab", &Spinner::m_prefab)
        .Field("m_tuning", &Spinner::m_tuning);
    RegisterComponent<Marker>("TestMarker").Field("m_weight", &Marker::m_weight);
}

}  // namespace ContentTest
