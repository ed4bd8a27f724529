/*
 * Checks the arithmetic that fits a canvas to a screen: the scale factor, conversion between
 * pixels and canvas units, and the insets that keep a layout inside the safe area. The safe area
 * tests go in two stages, first from a screen rectangle to insets in canvas units, then from given
 * insets to a resolved layout.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/CanvasScaling.h"
#include "engine/ui/SafeArea.h"

namespace {

using Engine::CanvasScaling;
using Engine::Rect;
using Engine::RectLayout;
using Engine::Vector2;

TEST(CanvasScaling, MatchesWidthOrHeightInLogSpace) {
    struct Case {
        Vector2 screen;
        float match;
        float factor;
        Vector2 canvas;
    };
    // Halfway between the width ratio 1080 / 1080 = 1 and the height ratio 2340 / 1920 = 1.21875
    // in log space is their geometric mean, about 1.104; a plain average would give about 1.109.
    const float geometric = std::sqrt(1.0f * (2340.0f / 1920.0f));
    const Case cases[] = {
        {{540, 960}, 0.0f, 0.5f, {1080, 1920}},  // same aspect: any match
        {{540, 960}, 1.0f, 0.5f, {1080, 1920}},
        {{1080, 2340}, 0.0f, 1.0f, {1080, 2340}},                    // tall phone, fit width: taller canvas
        {{1080, 2340}, 1.0f, 2340.0f / 1920.0f, {886.1538f, 1920}},  // fit height: narrower canvas
        {{1080, 2340}, 0.5f, geometric, {1080 / geometric, 2340 / geometric}},
        {{720, 1280}, 3.0f, 1280.0f / 1920.0f, {1080, 1920}},  // match is limited to 1
        {{0, 1280}, 0.0f, 1.0f, {0, 1280}},                    // no area: no scaling
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        CanvasScaling scaling;
        // Only the match is set, so the expected values rest on a default reference resolution of
        // 1080 x 1920.
        scaling.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaling.ScaleFactor(c.screen), c.factor, 1e-5f);
        // The canvas size is the screen divided by the factor. Its tolerance is wider because
        // floats near 2000 are spaced more than 1e-4 apart.
        EXPECT_NEAR(scaling.CanvasSize(c.screen).x, c.canvas.x, 1e-2f);
        EXPECT_NEAR(scaling.CanvasSize(c.screen).y, c.canvas.y, 1e-2f);
    }
}

TEST(CanvasScaling, ConvertsScreenPixelsToCanvasUnitsAndBack) {
    CanvasScaling scaling;
    const Vector2 screen{540.0f, 960.0f};
    // The factor is 540 / 1080 = 0.5, so dividing by it doubles the pixels: (270, 100) becomes
    // (540, 200).
    const Vector2 canvasPoint = scaling.ScreenToCanvas({270.0f, 100.0f}, screen);
    EXPECT_FLOAT_EQ(canvasPoint.x, 540.0f);
    EXPECT_FLOAT_EQ(canvasPoint.y, 200.0f);
    const Vector2 back = scaling.CanvasToScreen(canvasPoint, screen);
    EXPECT_FLOAT_EQ(back.x, 270.0f);
    EXPECT_FLOAT_EQ(back.y, 100.0f);

    CanvasScaling broken;
    // A zero reference width cannot be divided by, so the factor falls back to 1.
    broken.referenceResolution = {0.0f, 1920.0f};
    EXPECT_FLOAT_EQ(broken.ScaleFactor(screen), 1.0f);
}

TEST(SafeArea, InsetsScaleTheScreenEdgesIntoCanvasUnits) {
    // A 1080 x 2340 phone with a 100 px notch band at the top and an 80 px bar below,
    // on a canvas half as tall as the screen.
    const Rect safe{0.0f, 80.0f, 1080.0f, 2160.0f};
    // y runs upwards from the bottom edge. The safe area ends at 80 + 2160 = 2240, which leaves
    // 100 px above it; the scale 1170 / 2340 = 0.5 turns the bands into 40 and 50 units. The top
    // inset is negative because it is an offset down from the top edge.
    const auto insets = Engine::ComputeSafeAreaInsets(safe, 2340.0f, 1170.0f);
    ASSERT_TRUE(insets.has_value());
    EXPECT_FLOAT_EQ(insets->bottom, 40.0f);
    EXPECT_FLOAT_EQ(insets->top, -50.0f);

    const float nan = std::nanf("");
    EXPECT_FALSE(Engine::ComputeSafeAreaInsets(safe, 0.0f, 1170.0f).has_value());
    EXPECT_FALSE(Engine::ComputeSafeAreaInsets({0.0f, nan, 1080.0f, 2160.0f}, 2340.0f, 1170.0f).has_value());
    EXPECT_FALSE(Engine::ComputeSafeAreaInsets({0.0f, 80.0f, 1080.0f, nan}, 2340.0f, 1170.0f).has_value());
}

TEST(SafeArea, FittingAppliesOnlyTheChosenSides) {
    const Rect canvas{0.0f, 0.0f, 540.0f, 1170.0f};
    const Engine::SafeAreaInsets insets{40.0f, -50.0f};
    struct Case {
        bool top;
        bool bottom;
        float expectedMinY;
        float expectedMaxY;
    };
    for (const Case c : {Case{true, true, 40.0f, 1120.0f}, Case{true, false, 0.0f, 1120.0f},
                         Case{false, true, 40.0f, 1170.0f}, Case{false, false, 0.0f, 1170.0f}}) {
        SCOPED_TRACE(testing::Message() << "top " << c.top << " bottom " << c.bottom);
        RectLayout layout;  // starts as a centred 100 x 100 box: fitting must stretch it
        layout.sizeDelta = {0.0f, 0.0f};
        // A side that is not chosen stays on the canvas edge: with only the top chosen, y runs
        // from 0 to 1170 - 50 = 1120. The insets are vertical, so the width stays at the full 540
        // in each case.
        Engine::FitToSafeArea(layout, insets, c.top, c.bottom);
        const Rect fitted = layout.Resolve(canvas);
        EXPECT_FLOAT_EQ(fitted.x, 0.0f);
        EXPECT_FLOAT_EQ(fitted.width, 540.0f);
        EXPECT_FLOAT_EQ(fitted.y, c.expectedMinY);
        EXPECT_FLOAT_EQ(fitted.Max().y, c.expectedMaxY);
    }
}

}  // namespace
