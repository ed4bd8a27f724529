/*
 * Checks rectangle layout arithmetic with plain values, without a world or a scene. A RectLayout
 * is resolved against a parent rectangle and the result compared with numbers worked out by hand,
 * then its corner offsets are changed and it is resolved again. The last test covers point
 * containment, on which hit testing at shared edges depends. The y axis points up: an anchor of 1
 * is the top of the parent.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/RectLayout.h"

namespace {

using Engine::Rect;
using Engine::RectLayout;
using Engine::Vector2;

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// Argument order matters: all five parameters have the same type, so swapped values still compile
// and merely resolve to a different rectangle.
RectLayout Layout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta, Vector2 anchoredPosition) {
    RectLayout layout;
    layout.anchorMin = anchorMin;
    layout.anchorMax = anchorMax;
    layout.pivot = pivot;
    layout.sizeDelta = sizeDelta;
    layout.anchoredPosition = anchoredPosition;
    return layout;
}

TEST(RectLayout, ResolvesAnchorsPivotSizeAndPositionInsideAnOffsetParent) {
    // A parent that does not start at the origin catches layouts computed in the wrong space.
    const Rect parent{100.0f, 200.0f, 1000.0f, 2000.0f};
    struct Case {
        const char* what;
        RectLayout layout;
        Rect expected;
    };
    // Worked example, top-right corner: the anchor point is (1100, 2200), the position moves it to
    // (1090, 2180), and a pivot of (1, 1) puts the whole 50 x 50 size below and left of it, giving
    // (1040, 2130).
    const Case cases[] = {
        {"centred point anchor",
         Layout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}),
         {500.0f, 1150.0f, 200.0f, 100.0f}},
        {"bottom-centre button lifted by its position",
         Layout({0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {400, 120}, {0, 60}),
         {400.0f, 260.0f, 400.0f, 120.0f}},
        {"top-right corner with its pivot on the corner",
         Layout({1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {50, 50}, {-10, -20}),
         {1040.0f, 2130.0f, 50.0f, 50.0f}},
        {"stretch fills the parent", RectLayout::Stretch(), parent},
        {"stretch with a negative size delta insets both sides",
         Layout({0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-40, -100}, {0, 0}),
         {120.0f, 250.0f, 960.0f, 1900.0f}},
        {"horizontal stretch, fixed height at the top",
         Layout({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0, 300}, {0, 0}),
         {100.0f, 1900.0f, 1000.0f, 300.0f}},
        {"pivot off centre moves the rectangle, not the anchor point",
         Layout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {200, 100}, {0, 0}),
         {600.0f, 1200.0f, 200.0f, 100.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRect(c.layout.Resolve(parent), c.expected);
    }
}

TEST(RectLayout, SettingOneOffsetKeepsTheOtherCorner) {
    const Rect parent{0.0f, 0.0f, 1080.0f, 1920.0f};
    // The uneven pivot and non-zero position matter here: with a centred pivot, a setter that
    // mixed up the two sides' shares could still pass.
    RectLayout layout = Layout({0.0f, 0.0f}, {1.0f, 1.0f}, {0.25f, 0.75f}, {-20, -30}, {5, 7});
    const Rect before = layout.Resolve(parent);

    layout.SetOffsetMin({12.0f, 80.0f});
    Rect after = layout.Resolve(parent);
    EXPECT_FLOAT_EQ(after.x, 12.0f);
    EXPECT_FLOAT_EQ(after.y, 80.0f);
    EXPECT_FLOAT_EQ(after.Max().x, before.Max().x);
    EXPECT_FLOAT_EQ(after.Max().y, before.Max().y);

    // Offsets are measured from the anchors, so the far corner lands at 1080 - 30 = 1050 and 1920
    // - 90 = 1830.
    layout.SetOffsetMax({-30.0f, -90.0f});
    after = layout.Resolve(parent);
    EXPECT_FLOAT_EQ(after.x, 12.0f);
    EXPECT_FLOAT_EQ(after.y, 80.0f);
    EXPECT_FLOAT_EQ(after.Max().x, 1050.0f);
    EXPECT_FLOAT_EQ(after.Max().y, 1830.0f);
    EXPECT_FLOAT_EQ(layout.OffsetMin().x, 12.0f);
    EXPECT_FLOAT_EQ(layout.OffsetMax().y, -90.0f);
}

TEST(Rect, ContainsIsHalfOpenAndEmptyOrInvalidRectanglesContainNothing) {
    const Rect rect{10.0f, 20.0f, 100.0f, 50.0f};
    EXPECT_TRUE(rect.Contains({10.0f, 20.0f}));
    EXPECT_TRUE(rect.Contains({109.9f, 69.9f}));
    // The far edges are excluded: 10 + 100 = 110 and 20 + 50 = 70 are already outside, so two
    // touching rectangles never both claim a point.
    EXPECT_FALSE(rect.Contains({110.0f, 30.0f}));
    EXPECT_FALSE(rect.Contains({50.0f, 70.0f}));
    EXPECT_FALSE(rect.Contains({9.9f, 30.0f}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(rect.Contains({nan, 30.0f}));
    EXPECT_FALSE((Rect{10.0f, 20.0f, 0.0f, 50.0f}).Contains({10.0f, 30.0f}));
    // With a width of -5 the span would run from 5 to 10, and x = 8 lies inside it, yet it must
    // not count as contained.
    EXPECT_FALSE((Rect{10.0f, 20.0f, -5.0f, 50.0f}).Contains({8.0f, 30.0f}));
}

}  // namespace
