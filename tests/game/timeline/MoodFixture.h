#pragma once
// A headless world with the render model, cameras, the timeline and the mood tracks
// registered, and a lookup of a component by its object's name.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

#include "engine/cameras/CameraRegistration.h"
#include "engine/render/RenderRegistration.h"
#include "game/timeline/TimelineGameRegistration.h"
#include "tests/support/WorldFixture.h"

namespace MoodTest {

class MoodFixture : public TestSupport::WorldFixture {
protected:
    MoodFixture() {
        Engine::RegisterRenderTypes();
        Engine::RegisterCameraTypes();
        ZBGameplay::RegisterTimelineGameTypes();
    }

    template <typename T>
    T& Get(std::string_view objectName) {
        Engine::GameObject* object = Find(objectName);
        EXPECT_NE(object, nullptr) << "no object " << objectName;
        T* component = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << "no such component on " << objectName;
        if (!component) throw std::runtime_error("missing test component");
        return *component;
    }
};

}  // namespace MoodTest
