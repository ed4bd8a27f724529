#pragma once
// A headless world with a root canvas that the core UI hands out, as start-up wires
// it: a CoreUIInterface whose m_canvas is the canvas, a CoreUI on it, and the core
// group filled with that CoreUI (and the input gate or load manager a test adds).
// Groups are emptied again when the test ends.

#include <gtest/gtest.h>

#include <string>

#include "core/CoreRegistration.h"
#include "core/interfaces/CoreUIInterface.h"
#include "core/registry/Zezarude.h"
#include "core/shell/CoreUI.h"
#include "core/shell/ShellRegistration.h"
#include "core/ui/CoreUIRegistration.h"
#include "core/ui/PopUpBase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/support/WorldFixture.h"

namespace CoreUITest {

// A plain pop-up with no behaviour of its own.
class PlainPopUp : public ZBUserInterface::PopUpBase {};

// A pop-up the back button must not close.
class StubbornPopUp : public ZBUserInterface::PopUpBase {
public:
    bool AllowHardBackButtonPress() const override { return false; }
};

inline void RegisterTestTypes() {
    ZBCore::RegisterCoreTypes();
    ZBUserInterface::RegisterCoreUITypes();
    ZBCore::RegisterShellTypes();
    Engine::RegisterComponent<PlainPopUp>("PlainPopUp");
    Engine::RegisterComponent<StubbornPopUp>("StubbornPopUp");
}

// A pop-up template: a full-canvas rectangle with the given pop-up component.
inline std::string PopUpTemplate(const std::string& name, const std::string& type) {
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "RectTransform", "m_anchorMin": [0, 0], "m_anchorMax": [1, 1], "m_sizeDelta": [0, 0]},
        {"type": ")" +
           type + R"("}]})";
}

class CoreUIFixture : public TestSupport::WorldFixture {
protected:
    CoreUIFixture() {
        RegisterTestTypes();
        Engine::GameObject& canvas = Create("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        canvas.AddComponent<Engine::CanvasScaler>();
        m_canvas = &canvas;
        Engine::GameObject& interfaces = Create("Interfaces");
        m_interface = &interfaces.AddComponent<ZBCore::CoreUIInterface>();
        m_interface->m_canvas = &canvas;
        m_coreUI.Initialise(m_interface);
    }
    ~CoreUIFixture() override { ZBCore::Zezarude::Instance().ReleaseAllGroups(); }

    // Fills the core group; call once the test has made what it wants in it.
    void FillCoreGroup(ZBCore::ZBInputController* input = nullptr, ZBCore::CoreUI* coreUI = nullptr) {
        ZBCore::Zezarude::Instance().ReleaseAllGroups();
        ZBCore::Zezarude::Instance().InitialiseCoreZezarude(
            nullptr, nullptr, nullptr, nullptr, coreUI ? coreUI : &m_coreUI, nullptr, nullptr, input, nullptr);
    }

    Engine::GameObject* m_canvas = nullptr;
    ZBCore::CoreUIInterface* m_interface = nullptr;
    ZBCore::CoreUI m_coreUI;
};

}  // namespace CoreUITest
