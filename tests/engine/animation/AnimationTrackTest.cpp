/*
 * Checks how keyed tracks turn a time into channel values, and how property strings turn into a
 * property with a channel range. Two helpers build a one-channel alpha track and read its single
 * value back, so the interpolation cases compare plain floats. One test feeds the parser's result
 * straight into a track, which ties the two halves together. The closing table runs the parser
 * alone on valid and refused spellings.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/animation/AnimatedProperty.h"
#include "engine/animation/AnimationTrack.h"

namespace {

using Engine::AnimatedProperty;
using Engine::AnimationTrack;
using Engine::KeyInterpolation;
using Engine::TrackKey;

AnimationTrack ScalarTrack(std::vector<TrackKey> keys, KeyInterpolation interpolation) {
    return AnimationTrack::FromKeys({"", AnimatedProperty::Alpha}, {AnimatedProperty::Alpha, 0, 1}, std::move(keys),
                                    interpolation);
}

// Sample writes into the caller's buffer and leaves channels it doesn't key untouched, so the
// array is zeroed first.
float SampleScalar(const AnimationTrack& track, float time) {
    std::array<float, 4> value{};
    track.Sample(time, value);
    return value[0];
}

TEST(AnimationTrack, InterpolationModesBetweenKeys) {
    // Keys out of order on purpose: the track sorts them.
    const std::vector<TrackKey> keys{{2.0f, {0.0f}}, {0.0f, {0.0f}}, {1.0f, {10.0f}}};
    const AnimationTrack linear = ScalarTrack(keys, KeyInterpolation::Linear);
    const AnimationTrack step = ScalarTrack(keys, KeyInterpolation::Step);
    const AnimationTrack smooth = ScalarTrack(keys, KeyInterpolation::Smooth);
    struct Case {
        float time;
        float linear;
        float step;
    };
    // Times outside the keys hold the nearest end: -1 gives the first value and 3 gives the last.
    // At 1.5 linear is halfway down from 10 to 0, so 5, while step still holds the 10 it took
    // exactly at time 1.
    for (const Case c : {Case{-1.0f, 0.0f, 0.0f}, Case{0.25f, 2.5f, 0.0f}, Case{0.5f, 5.0f, 0.0f},
                         Case{1.0f, 10.0f, 10.0f}, Case{1.5f, 5.0f, 10.0f}, Case{3.0f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(SampleScalar(linear, c.time), c.linear, 1e-5f);
        EXPECT_NEAR(SampleScalar(step, c.time), c.step, 1e-5f);
    }
    // Smooth passes through every key, eases out of the first (flat start) and
    // peaks at the middle key because its neighbours are level.
    EXPECT_FLOAT_EQ(SampleScalar(smooth, 1.0f), 10.0f);
    // With level slopes at both keys the curve is 10 * (3t² - 2t³): about 0.28 at 0.1 where linear
    // gives 1, and 9.72 at 0.9 where linear gives 9.
    EXPECT_LT(SampleScalar(smooth, 0.1f), SampleScalar(linear, 0.1f));
    EXPECT_GT(SampleScalar(smooth, 0.9f), SampleScalar(linear, 0.9f));
    EXPECT_LT(SampleScalar(smooth, 0.95f), 10.0f);
    // The end is the latest key time, not the time of the key listed last, which is 1.
    EXPECT_FLOAT_EQ(linear.EndTime(), 2.0f);
}

TEST(AnimationTrack, ExplicitSlopesOverrideTheInterpolation) {
    TrackKey start{0.0f, {0.0f}};
    // A zero slope on both facing sides of the segment replaces the straight line that Linear
    // would draw, giving 3t² - 2t³. At 0.25 that is 0.1875 - 0.03125 = 0.15625 instead of 0.25.
    start.outTangent = std::array<float, 4>{0.0f};
    TrackKey end{1.0f, {1.0f}};
    end.inTangent = std::array<float, 4>{0.0f};
    const AnimationTrack eased = ScalarTrack({start, end}, KeyInterpolation::Linear);
    EXPECT_NEAR(SampleScalar(eased, 0.5f), 0.5f, 1e-6f);  // symmetric ease
    EXPECT_NEAR(SampleScalar(eased, 0.25f), 0.15625f, 1e-6f);
}

TEST(AnimationTrack, KeysOnlyItsOwnChannels) {
    const auto channels = Engine::ParsePropertyChannels("position.y");
    ASSERT_TRUE(channels.has_value());
    const AnimationTrack track =
        AnimationTrack::FromKeys({"Panel", AnimatedProperty::Position}, *channels, {{0.0f, {0.0f}}, {1.0f, {-300.0f}}},
                                 KeyInterpolation::Linear);
    // Sentinel values show which channels are written. The keys store their number in the first
    // float, yet it must land at index 1, the y channel: halfway from 0 to -300 is -150.
    std::array<float, 4> value{7.0f, 8.0f, 9.0f, 0.0f};
    track.Sample(0.5f, value);
    EXPECT_EQ(value[0], 7.0f);
    EXPECT_FLOAT_EQ(value[1], -150.0f);
    EXPECT_EQ(value[2], 9.0f);
}

TEST(AnimatedProperty, ParsesNamesAndChannelSuffixes) {
    struct Case {
        const char* text;
        bool valid;
        AnimatedProperty property;
        int first;
        int count;
    };
    const Case cases[] = {
        {"position", true, AnimatedProperty::Position, 0, 3},
        {"rotation.z", true, AnimatedProperty::Rotation, 2, 1},
        {"anchoredPosition.y", true, AnimatedProperty::AnchoredPosition, 1, 1},
        {"color", true, AnimatedProperty::Color, 0, 4},
        {"color.a", true, AnimatedProperty::Color, 3, 1},
        {"alpha", true, AnimatedProperty::Alpha, 0, 1},
        {"sizeDelta.z", false},  // a 2D property has no z
        {"color.x", false},      // colours use r, g, b, a
        {"alpha.x", false},
        {"colour", false},
        {"position.", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = Engine::ParsePropertyChannels(c.text);
        // Must be an ASSERT: it ends the test before an empty result could be dereferenced below.
        // Refused rows leave the remaining fields at their defaults, which the loop then skips.
        ASSERT_EQ(parsed.has_value(), c.valid);
        if (!c.valid) continue;
        EXPECT_EQ(parsed->property, c.property);
        EXPECT_EQ(parsed->firstChannel, c.first);
        EXPECT_EQ(parsed->channelCount, c.count);
    }
}

}  // namespace
