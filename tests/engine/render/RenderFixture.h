#pragma once
// A headless world with the render model, cameras and timelines registered, and a
// lookup of a component by its object's name.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

#include "engine/cameras/CameraRegistration.h"
#include "engine/render/RenderRegistration.h"
#include "engine/timeline/TimelineRegistration.h"
#include "tests/support/WorldFixture.h"

namespace RenderTest {

class RenderFixture : public TestSupport::WorldFixture {
protected:
    RenderFixture() {
        Engine::RegisterRenderTypes();
        Engine::RegisterCameraTypes();
        Engine::RegisterTimelineTypes();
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

}  // namespace RenderTest
