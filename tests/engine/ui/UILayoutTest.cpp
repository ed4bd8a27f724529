/*
 * Loads a small canvas from JSON and checks where its rectangles end up, in canvas units. The
 * scaler matches the width to 1080, so changing the screen alters the canvas height and moves what
 * is anchored to the top. The tests then add transform offsets and scales, which pass from parent
 * to child, and convert a safe area from pixels to canvas units.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using Engine::Rect;
using Engine::RectTransform;

// A bar along the top, a button at the bottom centre, an icon in the button's corner.
constexpr const char* kScreen = R"({"objects": [
  {"id": 1, "name": "Canvas", "components": [
     {"type": "Canvas"}, {"type": "CanvasScaler", "m_referenceResolution": [1080, 1920], "m_matchWidthOrHeight": 0}],
   "children": [
     {"id": 2, "name": "Bar", "components": [
        {"type": "RectTransform", "m_anchorMin": [0, 1], "m_anchorMax": [1, 1], "m_pivot": [0.5, 1], "m_sizeDelta": [0, 200]},
        {"type": "Image", "m_type": "Filled", "m_fillAmount": 0.25, "m_fillOrigin": "End"}]},
     {"id": 3, "name": "Button", "components": [
        {"type": "RectTransform", "m_anchorMin": [0.5, 0], "m_anchorMax": [0.5, 0], "m_pivot": [0.5, 0],
         "m_sizeDelta": [400, 120], "m_anchoredPosition": [0, 60]},
        {"type": "Image"}],
      "children": [
        {"id": 4, "name": "Icon", "components": [
           {"type": "RectTransform", "m_anchorMin": [1, 1], "m_anchorMax": [1, 1], "m_pivot": [1, 1],
            "m_sizeDelta": [50, 50], "m_anchoredPosition": [-10, -10]},
           {"type": "Image"}]}]}]}]})";

// Compares within a thousandth of a unit, since these values pass through canvas scaling and
// parent transforms and may pick up rounding.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class UILayout : public UITest::UIFixture {};

TEST_F(UILayout, AnchoredChildrenFollowTheCanvasAtTwoScreenSizes) {
    ASSERT_NE(LoadSceneJson(kScreen), nullptr);
    struct Case {
        Engine::Vector2 screen;
        float canvasHeight;  // the width is matched: the canvas stays 1080 wide
        Rect bar;
    };
    // On the second screen 540 pixels show 1080 units, a scale of 0.5, so the height is 1170 / 0.5
    // = 2340 and the bar starts at 2340 - 200 = 2140.
    for (const Case& c :
         {Case{{1080, 1920}, 1920, {0, 1720, 1080, 200}}, Case{{540, 1170}, 2340, {0, 2140, 1080, 200}}}) {
        SCOPED_TRACE(c.screen.y);
        SetScreen(c.screen);
        EXPECT_FLOAT_EQ(Get<Engine::Canvas>("Canvas").CanvasSize().y, c.canvasHeight);
        ExpectRect(Get<RectTransform>("Bar").CanvasRect(), c.bar);
        ExpectRect(Get<RectTransform>("Button").CanvasRect(), {340, 60, 400, 120});  // pinned to the bottom
        // The button's top-right corner is (740, 180); the icon's position brings that to (730,
        // 170), and its size of 50 with the pivot on the corner gives (680, 120).
        ExpectRect(Get<RectTransform>("Icon").CanvasRect(), {680, 120, 50, 50});
        // The filled bar draws its right quarter.
        ExpectRect(Get<Engine::Image>("Bar").DrawnRect(), {810, c.bar.y, 270, 200});
    }
}

TEST_F(UILayout, TransformOffsetsAndScalesApplyDownTheTree) {
    ASSERT_NE(LoadSceneJson(kScreen), nullptr);
    // The local position adds to the anchored place instead of replacing it: 1720 + 50 = 1770.
    Find("Bar")->GetTransform().SetLocalPosition({0.0f, 50.0f, 0.0f});
    Find("Button")->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    ExpectRect(Get<RectTransform>("Bar").CanvasRect(), {0, 1770, 1080, 200});
    // Scaled about its bottom-centre pivot, and the icon with it.
    ExpectRect(Get<RectTransform>("Button").CanvasRect(), {140, 60, 800, 240});
    // The parent's scale doubles the icon's inset as well as its size: from the corner (940, 300),
    // less 20 and then 100, to (820, 180).
    ExpectRect(Get<RectTransform>("Icon").CanvasRect(), {820, 180, 100, 100});
    EXPECT_FLOAT_EQ(Get<RectTransform>("Icon").Size().x, 50.0f);  // its own units are unscaled
}

TEST_F(UILayout, SafeAreaIsReportedInCanvasUnits) {
    ASSERT_NE(LoadSceneJson(kScreen), nullptr);
    SetScreen({540.0f, 1170.0f});
    UI().SetSafeArea({0.0f, 40.0f, 540.0f, 1080.0f});
    // At a scale of 0.5 each pixel is two units, so the bottom inset of 40 becomes 80 and the
    // height of 1080 becomes 2160.
    ExpectRect(Get<Engine::Canvas>("Canvas").SafeArea(), {0, 80, 1080, 2160});
    // Without a safe area set, the canvas reports its whole rectangle.
    UI().ClearSafeArea();
    ExpectRect(Get<Engine::Canvas>("Canvas").SafeArea(), {0, 0, 1080, 2340});
}

}  // namespace
