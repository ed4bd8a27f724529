/*
 * Checks SwipeControl in three stages: classifying a stroke, sliding the offset to a lane, and
 * queueing a swipe made during a slide. Strokes travel the whole way from pointer input through
 * the detector to the callbacks wired in the scene, which call SwipeRight or SwipeLeft on the same
 * control. The queue test calls those two methods directly, so its timing does not depend on a
 * stroke. Slides take one second, and their offsets reach the recording target.
 */
#include <gtest/gtest.h>

#include "game/steering/SwipeControl.h"
#include "tests/game/steering/SteeringFixture.h"

namespace {

using Engine::Vector2;
using ZBGameplay::SwipeControl;
using ZBGameplay::SwipeDirection;

// A swipe control whose detector callbacks are wired to its lane slides, steering a
// recording target (both on object "Swiper").
constexpr const char* kSwiper = R"({"objects": [
  {"id": 1, "name": "Swiper", "components": [
     {"type": "RecordingTarget"},
     {"type": "SwipeControl", "m_swipeTime": 1.0,
      "m_onSwipeRight": [{"target": {"ref": 1, "component": "SwipeControl"}, "method": "SwipeRight"}],
      "m_onSwipeLeft": [{"target": {"ref": 1, "component": "SwipeControl"}, "method": "SwipeLeft"}]}]}]})";

class Swipes : public SteeringTest::SteeringFixture {
protected:
    Swipes() {
        // The scene refers to this test-only type by name, so it has to be registered before the
        // scene loads.
        Engine::RegisterComponent<SteeringTest::RecordingTarget>("RecordingTarget");
        EXPECT_NE(LoadSceneJson(kSwiper), nullptr);
        Engine::GameObject* swiper = Find("Swiper");
        control = swiper->GetComponent<SwipeControl>();
        target = swiper->GetComponent<SteeringTest::RecordingTarget>();
        // The scene does not connect the two components; without this call the slides would have
        // no target to report to.
        control->RegisterControllable(target);
    }
    // A quick stroke of `travel` pixels over 3 frames (about 180 pixels per 0.05 s).
    void Stroke(Vector2 travel) {
        // The start is far enough from the screen edges for the 240 pixel stroke used below: it
        // ends at x = 120.
        const Vector2 from{360.0f, 600.0f};
        Press(from);
        MoveTo(from + travel * 0.5f);
        MoveTo(from + travel);
        Release(from + travel);
    }
    SwipeControl* control = nullptr;
    SteeringTest::RecordingTarget* target = nullptr;
};

TEST_F(Swipes, ASwipeCountsWhenLongFastAndCloseToAnAxis) {
    struct Case {
        const char* what;
        Vector2 distance;
        float seconds;
        SwipeDirection expected;
    };
    // Each rejected case fails one condition only. 50 pixels in 0.01 s is 5000 pixels per second,
    // fast enough but short; 200 pixels in 0.2 s is long enough but only 1000 per second. The
    // diagonals are about 170 and 212 pixels long and fast, so only the tie between the axes rules
    // them out.
    const Case cases[] = {
        {"towards screen-left: the callback named right", {-200, 0}, 0.05f, SwipeDirection::RIGHT},
        {"towards screen-right: the callback named left", {200, 0}, 0.05f, SwipeDirection::LEFT},
        {"up", {0, 200}, 0.05f, SwipeDirection::UP},
        {"down, 30 degrees off the axis", {100, -173.2f}, 0.05f, SwipeDirection::DOWN},
        {"50 pixels is too short", {-50, 0}, 0.01f, SwipeDirection::NONE},
        {"slower than 1500 pixels per second", {-200, 0}, 0.2f, SwipeDirection::NONE},
        {"exactly 45 degrees to both axes", {120, 120}, 0.05f, SwipeDirection::NONE},
        {"exactly 45 degrees down-left", {-150, -150}, 0.05f, SwipeDirection::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(control->Classify(c.distance, c.seconds), c.expected);
    }
}

TEST_F(Swipes, ASwipeSlidesTheOffsetToItsLaneOverTheSwipeTime) {
    Stroke({-240.0f, 0.0f});  // towards screen-left: SwipeRight, lane x = -4
    ASSERT_TRUE(control->IsSwipping());
    StepSeconds(0.5);
    EXPECT_NEAR(control->Offset(), -2.0f, 0.1f) << "linear: half way after half the time";
    // 1.1 s in total, past the swipe time, so the slide has to finish exactly on its lane instead
    // of running beyond it.
    StepSeconds(0.6);
    EXPECT_FALSE(control->IsSwipping());
    EXPECT_FLOAT_EQ(control->Offset(), -4.0f);
    ASSERT_FALSE(target->changes.empty());
    EXPECT_FLOAT_EQ(target->changes.back().x, -4.0f);
    EXPECT_FLOAT_EQ(target->changes.back().y, 0.0f);
    EXPECT_EQ(target->starts, 0) << "lane slides only report offsets";

    // A slow stroke is no swipe.
    const std::size_t changes = target->changes.size();
    Press({360.0f, 600.0f});
    // 240 pixels over at least 0.5 s is at most 480 per second, well below the 1500 required.
    StepSeconds(0.5);
    MoveTo({600.0f, 600.0f});
    Release({600.0f, 600.0f});
    Step(3);
    EXPECT_FALSE(control->IsSwipping());
    EXPECT_EQ(target->changes.size(), changes);
}

TEST_F(Swipes, ASwipeDuringASlideIsQueuedAndALaterOneReplacesIt) {
    control->SwipeLeft();  // to +4 over one second
    Step(6);
    control->SwipeRight();  // queued: -4
    EXPECT_FLOAT_EQ(control->NextOffset(), -4.0f);
    control->SwipeLeft();  // replaces the queued one
    control->SwipeRight();
    // The queue holds one lane, not a sum: the last call wins and the value is the same as after
    // the first.
    EXPECT_FLOAT_EQ(control->NextOffset(), -4.0f);

    StepSeconds(1.0);
    // The first slide has ended at +4 and the queued one runs from there.
    EXPECT_TRUE(control->IsSwipping());
    // Zero means that nothing is queued: the waiting lane was taken over when its slide began.
    EXPECT_FLOAT_EQ(control->NextOffset(), 0.0f);
    bool reachedFirstLane = false;
    // The exact comparison is deliberate: the first slide must report its lane itself before the
    // queued one moves the offset away again.
    for (const Vector2& change : target->changes) reachedFirstLane = reachedFirstLane || change.x == 4.0f;
    EXPECT_TRUE(reachedFirstLane);
    StepSeconds(1.1);
    EXPECT_FALSE(control->IsSwipping());
    EXPECT_FLOAT_EQ(control->Offset(), -4.0f);
}

}  // namespace
