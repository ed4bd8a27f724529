/*
 * Drives the animation controller with small definitions built in code and checks its two outputs:
 * the playback state and the evaluated pose. Play() and CrossFade() choose states, Update() moves
 * their time and the fade, and TakeFinished() hands out the ends reached since it was last called.
 * Evaluate() then blends the playing states over a list of defaults into a pose. Defaults, pose
 * values and touched flags share the order of Bindings(), so one index serves all three. Most
 * expected numbers follow from step times speed divided by state length.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/animation/AnimationNameHash.h"
#include "engine/log/Log.h"
#include "engine/math/Rotation.h"

namespace {

using namespace Engine;

// Builds a linear track from a property text. The text decides which channels the keys fill, so
// "position.x" takes one number per key and "rotation" takes three. It must be a property that
// parses, since the result is used right after the check.
AnimationTrack Keys(std::string path, std::string_view property, std::vector<TrackKey> keys) {
    const auto channels = ParsePropertyChannels(property);
    EXPECT_TRUE(channels.has_value()) << property;
    return AnimationTrack::FromKeys({std::move(path), channels->property}, *channels, std::move(keys),
                                    KeyInterpolation::Linear);
}

AnimationStateDefinition State(std::string name, float length, std::vector<AnimationTrack> tracks = {},
                               bool loop = false, float speed = 1.0f) {
    AnimationStateDefinition state = MakeAnimationState(std::move(name), length, loop);
    // The clip is copied, given its tracks and put back, so the one made by MakeAnimationState is
    // never changed through the shared pointer. The copy keeps the length and loop flag set there.
    auto clip = std::make_shared<AnimationClip>(*state.clip);
    clip->tracks = std::move(tracks);
    state.clip = std::move(clip);
    state.speed = speed;
    return state;
}

// Wraps the states in one layer of full weight. With the default state left empty, nothing plays
// until Play() is called.
std::shared_ptr<const AnimationControllerDefinition> OneLayer(std::vector<AnimationStateDefinition> states,
                                                              std::string defaultState = "") {
    auto definition = std::make_shared<AnimationControllerDefinition>();
    definition->layers.push_back({"Base", 1.0f, std::move(defaultState), std::move(states)});
    return definition;
}

TEST(AnimationController, PlaysANonLoopingStateToItsEndAndReportsTheFinishOncePerPlay) {
    AnimationController controller(OneLayer({State("Intro", 1.0f), State("Idle", 2.0f, {}, true)}));
    EXPECT_FALSE(controller.CurrentStateInfo().valid);  // no default state: nothing plays

    ASSERT_TRUE(controller.Play("Intro"));
    for (int i = 0; i < 3; ++i) controller.Update(0.25f);
    EXPECT_TRUE(controller.CurrentStateInfo().IsName("Intro"));
    // Three steps of 0.25 in a state of length 1 give 0.75. Normalized time is a share of the
    // length, not seconds.
    EXPECT_FLOAT_EQ(controller.CurrentStateInfo().normalizedTime, 0.75f);
    EXPECT_TRUE(controller.TakeFinished().empty());

    // This would take the time to 1.25. It is held at 1, and passing the end is what queues the
    // finish.
    controller.Update(0.5f);
    EXPECT_FLOAT_EQ(controller.CurrentStateInfo().normalizedTime, 1.0f);  // holds at the end
    const auto finished = controller.TakeFinished();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].name, "Intro");
    EXPECT_EQ(finished[0].nameHash, AnimationNameHash("Intro"));
    EXPECT_EQ(finished[0].layer, 0);

    // The state is still current and still at its end, but the finish belongs to the play that was
    // already reported.
    controller.Update(1.0f);
    EXPECT_TRUE(controller.TakeFinished().empty());
    EXPECT_TRUE(controller.CurrentStateInfo().IsName("Intro"));

    // Playing the state again counts as a new play even though it is already current. It starts
    // halfway, reaches 0.5 + 0.5 = 1 and may report once more.
    controller.Play("Intro", 0, 0.5f);
    controller.Update(0.5f);
    EXPECT_EQ(controller.TakeFinished().size(), 1u);
}

TEST(AnimationController, LoopingStatesCountLoopsAndNeverFinish) {
    AnimationController controller(OneLayer({State("Idle", 2.0f, {}, true)}, "Idle"));
    EXPECT_TRUE(controller.CurrentStateInfo().IsName("Idle"));
    for (int i = 0; i < 10; ++i) controller.Update(0.5f);
    // Ten steps of 0.5 make 5 seconds, or 2.5 lengths of 2. The time is not wrapped, so its whole
    // part counts the completed loops.
    EXPECT_FLOAT_EQ(controller.CurrentStateInfo().normalizedTime, 2.5f);
    EXPECT_TRUE(controller.TakeFinished().empty());
}

TEST(AnimationController, ControllerAndStateSpeedsMultiply) {
    struct Case {
        float controllerSpeed;
        float stateSpeed;
        float start;
        float expected;
        bool finished;
    };
    // The time moves by 0.5 x controller speed x state speed / 2. Speeds of 2 and 2 give 1,
    // exactly the end. Speed -4 from 0.5 would give -0.5, which is held at 0 and counts as
    // finished.
    const Case cases[] = {
        {1.0f, 1.0f, 0.0f, 0.25f, false},  {2.0f, 1.0f, 0.0f, 0.5f, false},
        {2.0f, 2.0f, 0.0f, 1.0f, true},    {0.0f, 1.0f, 0.25f, 0.25f, false},  // a paused controller holds
        {1.0f, -1.0f, 1.0f, 0.75f, false},                                     // backwards from the end
        {1.0f, -4.0f, 0.5f, 0.0f, true},  // backwards to the start counts as its end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.controllerSpeed << " x " << c.stateSpeed);
        AnimationController controller(OneLayer({State("Spin", 2.0f, {}, false, c.stateSpeed)}));
        controller.SetSpeed(c.controllerSpeed);
        controller.Play("Spin", 0, c.start);
        controller.Update(0.5f);
        EXPECT_FLOAT_EQ(controller.CurrentStateInfo().normalizedTime, c.expected);
        EXPECT_EQ(controller.TakeFinished().size(), c.finished ? 1u : 0u);
    }
}

TEST(AnimationController, StatesAtTheirEndFinishOnTheNextUpdate) {
    // A zero length leaves no span to play, so the state stands at its end from the moment it
    // starts.
    AnimationController controller(OneLayer({State("Blink", 0.0f), State("Intro", 1.0f)}));
    controller.Play("Blink");
    EXPECT_FLOAT_EQ(controller.CurrentStateInfo().normalizedTime, 1.0f);
    // An update of no time at all is enough to report a state that is already at its end.
    controller.Update(0.0f);
    // Taking the list also empties it, so the check further down sees Intro alone.
    EXPECT_EQ(controller.TakeFinished().size(), 1u);

    controller.Play("Intro", 0, 1.0f);
    controller.Update(0.0f);
    const auto finished = controller.TakeFinished();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].name, "Intro");
}

TEST(AnimationController, UnknownStatesAndLayersChangeNothing) {
    AnimationController controller(OneLayer({State("Idle", 1.0f, {}, true)}, "Idle"));
    LogCapture log;
    // A state that is not found is only a warning and a false result, while a layer that does not
    // exist is logged as an error. In both cases the playing state must stay untouched.
    EXPECT_FALSE(controller.Play("Hell"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Hell"));
    EXPECT_FALSE(controller.CrossFade("Heaven", 0.2f));
    EXPECT_FALSE(controller.Play("Idle", 3));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "layer 3"));
    EXPECT_TRUE(controller.CurrentStateInfo().IsName("Idle"));
    EXPECT_FALSE(controller.IsInTransition());
    EXPECT_FALSE(controller.HasState("Hell"));
    EXPECT_FALSE(controller.HasState("Idle", 1));
    // States can be looked up by name hash as well as by name.
    EXPECT_TRUE(controller.HasState(AnimationNameHash("Idle")));
}

TEST(AnimationController, CrossFadeMovesTheWeightsAndHandsOverWhenDone) {
    AnimationController controller(OneLayer({State("Run", 1.0f, {}, true), State("Idle", 2.0f, {}, true)}, "Run"));
    ASSERT_TRUE(controller.CrossFade("Idle", 0.4f));
    struct Step {
        float incoming;
        bool inTransition;
    };
    // Each update adds 0.1 / 0.4 = 0.25 to the incoming weight. The fourth completes the fade:
    // Idle becomes the current state and the next slot is emptied, so the last row expects an
    // incoming weight of 0 and not 1.
    for (const Step step : {Step{0.25f, true}, Step{0.5f, true}, Step{0.75f, true}, Step{0.0f, false}}) {
        controller.Update(0.1f);
        SCOPED_TRACE(step.incoming);
        EXPECT_EQ(controller.IsInTransition(), step.inTransition);
        EXPECT_NEAR(controller.NextStateWeight(), step.incoming, 1e-5f);
        EXPECT_NEAR(controller.CurrentStateWeight(), 1.0f - step.incoming, 1e-5f);
        if (step.inTransition) {
            EXPECT_TRUE(controller.CurrentStateInfo().IsName("Run"));
            EXPECT_TRUE(controller.NextStateInfo().IsName("Idle"));
        }
    }
    EXPECT_TRUE(controller.CurrentStateInfo().IsName("Idle"));
    EXPECT_FALSE(controller.NextStateInfo().valid);
    // The fade lasted 0.4 seconds in a state of length 2, which gives 0.2. The handover must keep
    // this time and not restart the state.
    EXPECT_NEAR(controller.CurrentStateInfo().normalizedTime, 0.2f, 1e-5f);  // it played during the fade
}

TEST(AnimationController, FadingAgainStartsFromTheHeavierState) {
    // After 0.3 of the fade A still weighs 0.7 and remains the source. After 0.7 B is the heavier
    // and takes its place. Only two states can be blended, so the lighter one is dropped when C
    // comes in.
    for (const auto& [elapsed, expectedSource] : {std::pair{0.3f, "A"}, std::pair{0.7f, "B"}}) {
        SCOPED_TRACE(elapsed);
        AnimationController controller(
            OneLayer({State("A", 5.0f, {}, true), State("B", 5.0f, {}, true), State("C", 5.0f, {}, true)}, "A"));
        controller.CrossFade("B", 1.0f);
        controller.Update(elapsed);
        controller.CrossFade("C", 1.0f);
        EXPECT_TRUE(controller.CurrentStateInfo().IsName(expectedSource));
        EXPECT_TRUE(controller.NextStateInfo().IsName("C"));
        // C starts from nothing, whatever weight B had reached in the fade that was cut short.
        EXPECT_FLOAT_EQ(controller.NextStateWeight(), 0.0f);
    }
}

TEST(AnimationController, AStateFadingOutStillReportsReachingItsEnd) {
    AnimationController controller(OneLayer({State("SpinStart", 0.2f), State("Celebrate", 3.0f)}));
    controller.Play("SpinStart");
    controller.CrossFade("Celebrate", 1.0f);
    // The outgoing state keeps advancing during the fade and passes its 0.2 end while the fade is
    // only a quarter done. Celebrate is far from its own end, so there is one report.
    controller.Update(0.25f);
    const auto finished = controller.TakeFinished();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].name, "SpinStart");
}

TEST(AnimationController, ResetReturnsToTheDefaultStateAndStopPlaysNothing) {
    AnimationController controller(OneLayer({State("Idle", 1.0f, {}, true), State("Intro", 0.1f)}, "Idle"));
    controller.Play("Intro");
    // Intro ends here and its finish is deliberately not taken, so that Reset() has one to
    // discard.
    controller.Update(0.5f);
    controller.Reset();
    EXPECT_TRUE(controller.CurrentStateInfo().IsName("Idle"));
    EXPECT_FLOAT_EQ(controller.CurrentStateInfo().normalizedTime, 0.0f);
    EXPECT_TRUE(controller.TakeFinished().empty());
    // Unlike Reset(), this does not fall back to the default state, although the layer has one.
    controller.Stop();
    EXPECT_FALSE(controller.CurrentStateInfo().valid);
}

// Supplies the pose tests with a default for each binding and a way to find a binding's index. The
// defaults differ from the keyed values, so a result shows which of the two it came from.
class AnimationControllerPose : public testing::Test {
protected:
    // Position default (1, 2, 3), panel alpha 1, rotation identity, in binding order.
    std::vector<Vector4> Defaults(const AnimationController& controller) const {
        // Filled by walking Bindings(), because Evaluate() matches defaults to bindings by
        // position alone.
        std::vector<Vector4> defaults;
        for (const AnimationBinding& binding : controller.Bindings()) {
            switch (binding.property) {
                case AnimatedProperty::Position:
                    defaults.emplace_back(1.0f, 2.0f, 3.0f, 0.0f);
                    break;
                case AnimatedProperty::Alpha:
                    defaults.emplace_back(1.0f, 0.0f, 0.0f, 0.0f);
                    break;
                case AnimatedProperty::Rotation:
                    // The default is tilted by 10 about x, so a clip that keys only z has another
                    // axis to preserve.
                    defaults.push_back(PoseValue(Euler(10.0f, 0.0f, 0.0f)));
                    break;
                default:
                    defaults.emplace_back(0.0f);
                    break;
            }
        }
        return defaults;
    }
    // The index found here is valid for the defaults, pose.values and IsTouched() of the same
    // controller, but not for those of another one.
    static int IndexOf(const AnimationController& controller, const AnimationBinding& binding) {
        const auto& bindings = controller.Bindings();
        const auto found = std::find(bindings.begin(), bindings.end(), binding);
        EXPECT_NE(found, bindings.end());
        return static_cast<int>(found - bindings.begin());
    }
};

TEST_F(AnimationControllerPose, CrossFadeBlendsKeyedChannelsAndFadesUnkeyedOnesFromTheDefault) {
    // A single key holds its value at any time, so changes in the result come from the weights
    // alone.
    AnimationController controller(OneLayer(
        {State("A", 1.0f, {Keys("", "position.x", {{0.0f, {10.0f}}})}),
         State("B", 1.0f, {Keys("", "position.x", {{0.0f, {20.0f}}}), Keys("Panel", "alpha", {{0.0f, {0.0f}}})})}));
    const int position = IndexOf(controller, {"", AnimatedProperty::Position});
    const int alpha = IndexOf(controller, {"Panel", AnimatedProperty::Alpha});
    const auto defaults = Defaults(controller);
    AnimationPose pose;

    controller.Play("A");
    controller.Evaluate(defaults, pose);
    EXPECT_FLOAT_EQ(pose.values[position].x, 10.0f);
    EXPECT_FLOAT_EQ(pose.values[position].y, 2.0f);  // only x is keyed
    EXPECT_FALSE(pose.IsTouched(alpha));             // nothing playing keys the alpha: left alone

    controller.CrossFade("B", 0.4f);
    controller.Update(0.1f);
    controller.Evaluate(defaults, pose);
    // The weights are 0.75 and 0.25 after 0.1 of 0.4 seconds, so x is 10 x 0.75 + 20 x 0.25 =
    // 12.5. The alpha works alike, with the default 1 in place of a key in A: 1 x 0.75 + 0 x 0.25.
    EXPECT_FLOAT_EQ(pose.values[position].x, 12.5f);
    EXPECT_FLOAT_EQ(pose.values[position].z, 3.0f);
    EXPECT_TRUE(pose.IsTouched(alpha));
    EXPECT_FLOAT_EQ(pose.values[alpha].x, 0.75f);  // A does not key it: its share is the default

    // This completes the fade, so A and the default it brought in for the alpha no longer count,
    // and B's keys apply in full.
    controller.Update(0.3f);
    controller.Evaluate(defaults, pose);
    EXPECT_FLOAT_EQ(pose.values[position].x, 20.0f);
    EXPECT_FLOAT_EQ(pose.values[alpha].x, 0.0f);

    controller.Stop();
    // The pose object is reused, so Evaluate() also has to take back the touched flags of the
    // previous call.
    controller.Evaluate(defaults, pose);
    EXPECT_FALSE(pose.IsTouched(position));
    EXPECT_FALSE(pose.IsTouched(alpha));
}

TEST_F(AnimationControllerPose, KeyedValuesFollowTheClipAndLoopsWrap) {
    AnimationController controller(
        OneLayer({State("Bob", 2.0f, {Keys("Model", "position.y", {{0.0f, {0.0f}}, {2.0f, {4.0f}}})}, true)}, "Bob"));
    const int position = IndexOf(controller, {"Model", AnimatedProperty::Position});
    const auto defaults = Defaults(controller);
    AnimationPose pose;
    // The keys rise from 0 to 4 in 2 seconds, or 2 per second. The times reached are 0.5, 1.5 and
    // 2.5, and the last wraps to 0.5, which gives 1 again.
    for (const auto& [step, expected] : {std::pair{0.5f, 1.0f}, std::pair{1.0f, 3.0f}, std::pair{1.0f, 1.0f}}) {
        controller.Update(step);
        controller.Evaluate(defaults, pose);
        EXPECT_FLOAT_EQ(pose.values[position].y, expected);
    }
}

TEST_F(AnimationControllerPose, HigherLayersOverrideByTheirWeight) {
    // Both layers key the same property on the same path, so they share one binding, and index 0
    // can be used directly.
    auto definition = std::make_shared<AnimationControllerDefinition>();
    definition->layers.push_back(
        {"Base", 1.0f, "Walk", {State("Walk", 1.0f, {Keys("", "position.x", {{0.0f, {10.0f}}})}, true)}});
    definition->layers.push_back(
        {"Wave", 0.5f, "", {State("Wave", 1.0f, {Keys("", "position.x", {{0.0f, {30.0f}}})}, true)}});
    AnimationController controller(definition);
    const auto defaults = Defaults(controller);
    AnimationPose pose;

    controller.Evaluate(defaults, pose);
    EXPECT_FLOAT_EQ(pose.values[0].x, 10.0f);  // the upper layer plays nothing yet

    // The layer now blends its 30 over the base's 10 at weight 0.5: 10 + (30 - 10) x 0.5 = 20. No
    // update is needed, since Evaluate() uses the state's starting time.
    controller.Play("Wave", 1);
    controller.Evaluate(defaults, pose);
    EXPECT_FLOAT_EQ(pose.values[0].x, 20.0f);

    controller.SetLayerWeight(1, 1.0f);
    // The request has no effect, as the LayerWeight(0) check below confirms.
    controller.SetLayerWeight(0, 0.0f);  // the base layer always counts fully
    controller.Evaluate(defaults, pose);
    EXPECT_FLOAT_EQ(pose.values[0].x, 30.0f);
    EXPECT_EQ(controller.FindLayer("Wave"), 1);
    EXPECT_FLOAT_EQ(controller.LayerWeight(0), 1.0f);
}

// Callers keep the last pose while PoseChanges() stays: every step that changes the
// pose must move it, and a state held at its end must not.
TEST_F(AnimationControllerPose, PoseChangesMovesWithEveryChangeOfThePoseOnly) {
    auto definition = std::make_shared<AnimationControllerDefinition>();
    definition->layers.push_back(
        {"Base",
         1.0f,
         "",
         {State("Rise", 1.0f, {Keys("", "position.x", {{0.0f, {0.0f}}, {1.0f, {10.0f}}})}),
          State("Spin", 1.0f, {Keys("", "position.x", {{0.0f, {0.0f}}, {1.0f, {4.0f}}})}, true)}});
    definition->layers.push_back(
        {"Top", 0.5f, "", {State("Up", 1.0f, {Keys("", "position.y", {{0.0f, {2.0f}}, {1.0f, {6.0f}}})})}});
    AnimationController controller(definition);
    const auto defaults = Defaults(controller);
    AnimationPose pose;
    // Gives the first row a real earlier pose to compare with.
    controller.Evaluate(defaults, pose);

    struct Case {
        const char* step;
        std::function<void()> run;
        bool held;  // the pose stays, and so must the count
    };
    // The rows form one sequence on a shared controller, so their order matters. Rise reaches
    // 1.25, held at 1, before the first held row. Up starts halfway and ends within the next
    // update, so that both layers stand still in "both held". The fade of 0.5 is over after 0.1 +
    // 0.5.
    const std::vector<Case> cases{
        {"play", [&] { controller.Play("Rise"); }, false},
        {"advance", [&] { controller.Update(0.5f); }, false},
        {"reach the end", [&] { controller.Update(0.75f); }, false},
        {"held at the end", [&] { controller.Update(0.25f); }, true},
        {"upper layer plays", [&] { controller.Play("Up", 1, 0.5f); }, false},
        {"upper layer ends", [&] { controller.Update(1.0f); }, false},
        {"both held", [&] { controller.Update(1.0f); }, true},
        {"layer weight", [&] { controller.SetLayerWeight(1, 1.0f); }, false},
        {"fade starts", [&] { controller.CrossFade("Spin", 0.5f); }, false},
        {"fade moves", [&] { controller.Update(0.1f); }, false},
        {"fade ends", [&] { controller.Update(0.5f); }, false},
        {"loop moves", [&] { controller.Update(0.1f); }, false},
        {"stop", [&] { controller.Stop(); }, false},
        {"reset", [&] { controller.Reset(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // The count and the pose are both saved before the step runs, as the step changes the one
        // and Evaluate() overwrites the other.
        const std::uint64_t before = controller.PoseChanges();
        const AnimationPose last = pose;
        c.run();
        controller.Evaluate(defaults, pose);
        const bool poseChanged = pose.values != last.values || pose.touched != last.touched;
        if (c.held) {
            EXPECT_FALSE(poseChanged);
            EXPECT_EQ(controller.PoseChanges(), before);
        } else {
            // Only the count is checked here, because it may move without a visible change: a fade
            // starts at weight 0, and Reset() after Stop() finds no default state to play. The
            // reverse would leave callers with an outdated pose.
            EXPECT_NE(controller.PoseChanges(), before);
        }
    }
}

TEST_F(AnimationControllerPose, RotationsBlendAlongTheShortArcAndSingleAxesKeepTheRest) {
    AnimationController controller(OneLayer({
        State("Left", 1.0f, {Keys("", "rotation", {{0.0f, {0.0f, 0.0f, 0.0f}}})}),
        State("Right", 1.0f, {Keys("", "rotation", {{0.0f, {0.0f, 270.0f, 0.0f}}})}),
        State("Roll", 1.0f, {Keys("", "rotation.z", {{0.0f, {30.0f}}})}),
    }));
    const auto defaults = Defaults(controller);
    AnimationPose pose;

    controller.Play("Left");
    controller.CrossFade("Right", 1.0f);
    controller.Update(0.5f);
    controller.Evaluate(defaults, pose);
    // 270 degrees is 90 the other way round: halfway is -45, not 135.
    EXPECT_NEAR(Angle(PoseRotation(pose.values[0]), Euler(0.0f, -45.0f, 0.0f)), 0.0f, 0.05f);

    // Play() replaces both states of the half-done fade at once, so neither Left nor Right has a
    // share in the result.
    controller.Play("Roll");
    controller.Evaluate(defaults, pose);
    // Only z is keyed, so x keeps the default's 10. The angle between the two rotations is
    // compared, which does not depend on how a rotation is stored in the pose.
    EXPECT_NEAR(Angle(PoseRotation(pose.values[0]), Euler(10.0f, 0.0f, 30.0f)), 0.0f, 0.05f);
}

}  // namespace
