#pragma once
// Small helpers for the physics tests: a component that records the triggers it is
// told about, and a named layer that does not clash with other tests' layers.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"

namespace PhysicsTest {

class TriggerRecorder : public Engine::Component {
public:
    // Lines "receiver<-other" in delivery order, shared by every recorder of a test.
    std::vector<std::string>* log = nullptr;
    std::function<void(Engine::Collider&)> onEnter;
    int count = 0;

    void OnTriggerEnter(Engine::Collider& other) override {
        ++count;
        if (log) log->push_back(Name() + "<-" + other.Name());
        if (onEnter) onEnter(other);
    }
};

// The index of the named layer, naming a free one when no layer has that name yet.
inline int EnsureLayer(std::string_view name) {
    if (const int existing = Engine::LayerMask::NameToLayer(name); existing >= 0) return existing;
    for (int layer = 8; layer < Engine::LayerMask::kLayerCount; ++layer) {
        if (Engine::LayerMask::LayerToName(layer).empty()) {
            Engine::LayerMask::Define(layer, name);
            return layer;
        }
    }
    return -1;
}

}  // namespace PhysicsTest
