#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

// On a 1080 x 1920 canvas: a full-screen back, a 600 x 600 panel in the middle with a
// 200 x 200 child, a 300 x 300 overlay (a later sibling of the panel) right of centre,
// and a full-screen label on top that takes no presses by default.
constexpr const char* kOverlapping = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Back", "components": [
       {"type": "RectTransform", "m_anchorMin": [0, 0], "m_anchorMax": [1, 1], "m_sizeDelta": [0, 0]}, {"type": "Image"}]},
    {"name": "Panel", "components": [{"type": "RectTransform", "m_sizeDelta": [600, 600]}, {"type": "Image"}],
     "children": [
       {"name": "Deep", "components": [{"type": "RectTransform", "m_sizeDelta": [200, 200]}, {"type": "Image"}]}]},
    {"name": "Overlay", "components": [
       {"type": "RectTransform", "m_sizeDelta": [300, 300], "m_anchoredPosition": [150, 0]}, {"type": "Image"}]},
    {"name": "Label", "components": [
       {"type": "RectTransform", "m_anchorMin": [0, 0], "m_anchorMax": [1, 1], "m_sizeDelta": [0, 0]},
       {"type": "Text", "m_text": "Tap to play"}]}]}]})";

class UIRaycast : public UITest::UIFixture {
protected:
    std::string HitAt(Engine::Vector2 point) {
        Engine::Graphic* hit = UI().Raycast(point);
        return hit ? hit->Name() : "nothing";
    }
};

TEST_F(UIRaycast, TheTopmostTargetWins) {
    ASSERT_NE(LoadSceneJson(kOverlapping), nullptr);
    EXPECT_EQ(HitAt({500, 960}), "Deep");     // a child is drawn over its parent
    EXPECT_EQ(HitAt({600, 960}), "Overlay");  // a later sibling over the earlier one's child
    EXPECT_EQ(HitAt({800, 1200}), "Panel");
    EXPECT_EQ(HitAt({100, 100}), "Back");
    EXPECT_EQ(HitAt({-5, 100}), "nothing");

    Get<Engine::Text>("Label").SetRaycastTarget(true);
    EXPECT_EQ(HitAt({500, 960}), "Label");
}

TEST_F(UIRaycast, InactiveObjectsDisabledTargetsAndNonBlockingGroupsAreSkipped) {
    ASSERT_NE(LoadSceneJson(kOverlapping), nullptr);
    Find("Overlay")->SetActive(false);
    EXPECT_EQ(HitAt({600, 960}), "Deep");

    Get<Engine::Image>("Deep").SetEnabled(false);
    EXPECT_EQ(HitAt({500, 960}), "Panel");
    Get<Engine::Image>("Deep").SetEnabled(true);

    auto& group = Find("Panel")->AddComponent<Engine::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(HitAt({500, 960}), "Back");  // the whole panel, its child included, lets presses through
    EXPECT_EQ(HitAt({800, 1200}), "Back");

    auto& own = Find("Deep")->AddComponent<Engine::CanvasGroup>();
    own.SetIgnoreParentGroups(true);
    EXPECT_EQ(HitAt({500, 960}), "Deep");  // a group that ignores its parents decides for itself

    group.SetEnabled(false);
    EXPECT_EQ(HitAt({800, 1200}), "Panel");
}

TEST_F(UIRaycast, CanvasesStackBySortingOrder) {
    ASSERT_NE(LoadSceneJson(kOverlapping), nullptr);
    ASSERT_NE(LoadSceneJson(R"({"objects": [{"name": "Popups", "components": [{"type": "Canvas", "m_sortingOrder": -1}],
        "children": [{"name": "Dim", "components": [{"type": "Image"}]}]}]})",
                            "Popups"),
              nullptr);
    // "Dim" has no RectTransform: it takes its canvas's whole rectangle.
    EXPECT_EQ(HitAt({100, 100}), "Back");
    Get<Engine::Canvas>("Popups").SetSortingOrder(5);
    EXPECT_EQ(HitAt({100, 100}), "Dim");
    Find("Popups")->SetActive(false);
    EXPECT_EQ(HitAt({100, 100}), "Back");
}

TEST_F(UIRaycast, ScreenPointsAreScaledIntoTheCanvas) {
    ASSERT_NE(LoadSceneJson(kOverlapping), nullptr);
    Find("Canvas")->AddComponent<Engine::CanvasScaler>();
    SetScreen({540.0f, 960.0f});  // half size: canvas units are two pixels each
    EXPECT_EQ(HitAt({250, 480}), "Deep");
    EXPECT_EQ(HitAt({300, 480}), "Overlay");
}

}  // namespace
