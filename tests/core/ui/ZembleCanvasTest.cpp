/*
 * Loads a small canvas scene into a test world and checks how the panel's rectangle is derived
 * from the screen's safe area. The fixture sets the screen and safe area before loading, and
 * Step() then lets the components act on them. Expected offsets are scaled from screen pixels to
 * canvas units, so the test does not depend on the canvas height.
 */
#include <gtest/gtest.h>

#include "core/ui/ZembleCanvas.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/core/ui/CoreUITestScene.h"

namespace {

// A 1000 x 2000 screen whose safe area leaves 100 px at the bottom and 200 px at the top.
class ZembleCanvasTest : public TestSupport::WorldFixture {
protected:
    ZembleCanvasTest() {
        CoreUITest::RegisterTestTypes();
        Engine::InputSystem::Of(GetWorld()).SetScreenSize({1000.0f, 2000.0f});
        // The rectangle is position then size, so its top edge is 100 + 1700 = 1800, the figure
        // the upper offset check uses.
        Engine::UISystem::Of(GetWorld()).SetSafeArea({0.0f, 100.0f, 1000.0f, 1700.0f});
        LoadSceneJson(R"({"objects": [{"id": 1, "name": "Canvas", "components": [
            {"type": "Canvas"},
            {"type": "ZembleCanvas", "m_rect": {"ref": 2, "component": "RectTransform"},
             "m_backgroundImage": {"ref": 3, "component": "Image"}}],
          "children": [
            {"id": 3, "name": "Background", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
            {"id": 2, "name": "SafePanel", "components": [{"type": "RectTransform"}]}]}]})");
    }
};

TEST_F(ZembleCanvasTest, ThePanelIsFittedInsideTheSafeAreaAndFollowsItsChanges) {
    Step();
    const auto* panel = Find("SafePanel")->GetComponent<Engine::RectTransform>();
    const float canvasHeight = Find("Canvas")->GetComponent<Engine::Canvas>()->CanvasSize().y;
    EXPECT_EQ(panel->AnchorMin(), Engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(panel->AnchorMax(), Engine::Vector2(1.0f, 1.0f));
    EXPECT_FLOAT_EQ(panel->OffsetMin().y, 100.0f / 2000.0f * canvasHeight);
    // The upper offset is measured from the top anchor, so it is negative: 1800 / 2000 gives 0.9
    // of the canvas height, less the whole height, or -0.1 of it.
    EXPECT_FLOAT_EQ(panel->OffsetMax().y, 1800.0f / 2000.0f * canvasHeight - canvasHeight);
    // No sprite set: the background is hidden.
    EXPECT_FALSE(Find("Background")->ActiveSelf());

    // Without a safe area the same panel must fill the canvas again, which shows only after
    // another Step().
    Engine::UISystem::Of(GetWorld()).ClearSafeArea();
    Step();
    EXPECT_FLOAT_EQ(panel->OffsetMin().y, 0.0f);
    EXPECT_FLOAT_EQ(panel->OffsetMax().y, 0.0f);
}

}  // namespace
