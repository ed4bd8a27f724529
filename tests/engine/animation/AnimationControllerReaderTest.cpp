/*
 * Feeds JSON documents to the animation controller reader and checks both the definition it
 * returns and what it logs. Valid documents cover the short form, with states at the top level,
 * and the form with a list of layers. Faulty ones show that the reader goes on after a mistake: it
 * reports the field by its path, drops the smallest part it cannot use and still returns a
 * definition. Log captures are opened before the reads they observe, because the messages are half
 * of the result.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/animation/AnimationController.h"
#include "engine/animation/AnimationControllerReader.h"
#include "engine/animation/AnimationNameHash.h"
#include "engine/content/ContentValue.h"
#include "engine/log/Log.h"

namespace {

using namespace Engine;

TEST(AnimationControllerReader, ReadsStatesTracksAndKeys) {
    const auto document = ContentValue::parse(R"({
        "name": "GameScreen",
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "length": 1.5, "loop": true},
            {"name": "QuestionIntro", "speed": 2, "tracks": [
                {"path": "Box/Title", "property": "anchoredPosition.y", "interpolation": "step",
                 "keys": [{"time": 0, "value": -300}, {"time": 0.25, "value": 0}]},
                {"property": "color", "keys": [{"time": 0.5, "value": [1, 0.5, 0, 1], "in": [0, 0, 0, 0]}]}
            ]}
        ]
    })");
    // The capture has to exist before the read, or the two zero counts below would prove nothing.
    LogCapture log;
    const auto definition = ReadAnimationController(document, "Prefabs/Screens/GameScreen");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    ASSERT_EQ(definition->layers.size(), 1u);
    const AnimationLayerDefinition& layer = definition->layers[0];
    EXPECT_EQ(definition->name, "GameScreen");
    // The document lists no layers, so its top-level states and default state go into a single
    // layer that is given this name.
    EXPECT_EQ(layer.name, "Base");
    EXPECT_EQ(layer.defaultState, "Idle");
    ASSERT_EQ(layer.states.size(), 2u);

    const AnimationStateDefinition& idle = layer.states[0];
    EXPECT_TRUE(idle.loop);
    EXPECT_FLOAT_EQ(idle.Length(), 1.5f);
    EXPECT_EQ(idle.nameHash, AnimationNameHash("Idle"));

    const AnimationStateDefinition& intro = layer.states[1];
    EXPECT_FALSE(intro.loop);
    EXPECT_FLOAT_EQ(intro.speed, 2.0f);
    EXPECT_FLOAT_EQ(intro.Length(), 0.5f);  // no length given: the last key's time
    ASSERT_EQ(intro.clip->tracks.size(), 2u);
    const AnimationTrack& slide = intro.clip->tracks[0];
    // A binding names the whole property. The ".y" suffix is not part of it but selects the first
    // channel, here 1, so this track's number lands in value[1].
    EXPECT_EQ(slide.Binding(), (AnimationBinding{"Box/Title", AnimatedProperty::AnchoredPosition}));
    EXPECT_EQ(slide.FirstChannel(), 1);
    std::array<float, 4> value{};
    // At 0.2 the second key, at 0.25, is not reached yet. Linear interpolation would give -60
    // here, so the result tells the two modes apart.
    slide.Sample(0.2f, value);
    EXPECT_FLOAT_EQ(value[1], -300.0f);  // step holds
    const AnimationTrack& tint = intro.clip->tracks[1];
    // A track without a path binds to the empty path.
    EXPECT_EQ(tint.Binding(), (AnimationBinding{"", AnimatedProperty::Color}));
    // The same array is reused: value[1] goes from the slide's -300 to the colour's second
    // component, 0.5.
    tint.Sample(0.5f, value);
    EXPECT_FLOAT_EQ(value[1], 0.5f);

    // The definition drives a controller straight away.
    AnimationController controller(definition);
    EXPECT_TRUE(controller.CurrentStateInfo().IsName("Idle"));
}

TEST(AnimationControllerReader, ReadsSeveralLayers) {
    // With a "layers" list, each entry carries its own weight, default state and states, and the
    // order of the list gives the layer indexes.
    const auto document = ContentValue::parse(R"({"layers": [
        {"name": "Base", "states": [{"name": "Run", "length": 1, "loop": true}]},
        {"name": "Face", "weight": 0.25, "defaultState": "Blink", "states": [{"name": "Blink", "length": 0.2}]}
    ]})");
    const auto definition = ReadAnimationController(document, "Runner");
    ASSERT_EQ(definition->layers.size(), 2u);
    EXPECT_EQ(definition->layers[1].name, "Face");
    EXPECT_FLOAT_EQ(definition->layers[1].weight, 0.25f);
    EXPECT_EQ(definition->layers[1].defaultState, "Blink");
}

TEST(AnimationControllerReader, BadPartsAreReportedByFieldAndLeftOut) {
    struct Case {
        const char* what;
        const char* states;         // the "states" array
        const char* errorFragment;  // names the field
        std::size_t statesLoaded;
        // Counted on the last state that was loaded, not summed over all of them.
        std::size_t tracksInLast;
    };
    // One state survives in each row, for different reasons. A bad track or key costs only the
    // track, an unusable length or speed leaves the state in place, and a nameless state is
    // dropped while B after it is kept. Of two states called A one remains, and the error points
    // at the second, states[1].
    const Case cases[] = {
        {"unknown property",
         R"([{"name": "A", "tracks": [{"property": "colour", "keys": [{"time": 0, "value": 1}]}]}])",
         "Animations/Test: states[0].tracks[0].property", 1, 0},
        {"value of the wrong size",
         R"([{"name": "A", "tracks": [{"property": "scale", "keys": [{"time": 0, "value": [1, 1]}]}]}])",
         "states[0].tracks[0].keys[0].value", 1, 0},
        {"key without time", R"([{"name": "A", "tracks": [{"property": "alpha", "keys": [{"value": 1}]}]}])",
         "states[0].tracks[0].keys[0].time", 1, 0},
        {"track without keys", R"([{"name": "A", "tracks": [{"property": "alpha", "keys": []}]}])",
         "states[0].tracks[0].keys", 1, 0},
        {"bad interpolation",
         R"([{"name": "A", "tracks": [{"property": "alpha", "interpolation": "cubic", "keys": [{"time": 0, "value": 1}]}]}])",
         "states[0].tracks[0].interpolation", 1, 0},
        {"state without a name", R"([{"length": 1}, {"name": "B"}])", "states[0].name", 1, 0},
        {"repeated state", R"([{"name": "A"}, {"name": "A", "length": 3}])", "states[1].name", 1, 0},
        {"negative length", R"([{"name": "A", "length": -1}])", "states[0].length", 1, 0},
        {"text where a number belongs", R"([{"name": "A", "speed": "fast"}])", "states[0].speed", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        // The row supplies only the array, which is wrapped here into a whole document, so the
        // reported paths start at states[...].
        const auto document = ContentValue::parse(std::string(R"({"states": )") + c.states + "}");
        const auto definition = ReadAnimationController(document, "Animations/Test");
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.errorFragment))
            << (log.Lines().empty() ? "" : log.Lines()[0].message);
        ASSERT_EQ(definition->layers.size(), 1u);
        // This has to stop the test on a mismatch, because back() below needs at least one state.
        ASSERT_EQ(definition->layers[0].states.size(), c.statesLoaded);
        EXPECT_EQ(definition->layers[0].states.back().clip->tracks.size(), c.tracksInLast);
    }
}

TEST(AnimationControllerReader, DocumentLevelMistakes) {
    // One capture spans all three reads. The source names A and B at the start of the messages
    // keep their errors apart.
    LogCapture log;
    // A root that is not an object still yields a definition, one without layers, so the result
    // can be used without a null check.
    EXPECT_TRUE(ReadAnimationController(ContentValue::array(), "A")->layers.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "A: (document)"));

    const auto unknownDefault =
        ReadAnimationController(ContentValue::parse(R"({"defaultState": "Intro", "states": [{"name": "Idle"}]})"), "B");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "B: defaultState"));
    // An unknown default is cleared instead of being kept as a dangling name. The layer itself
    // stays, and nothing plays in it until a state is asked for.
    EXPECT_TRUE(unknownDefault->layers[0].defaultState.empty());

    // The misspelling is the input under test: a field the reader does not know is worth a warning
    // that names it, not an error.
    ReadAnimationController(ContentValue::parse(R"({"states": [{"name": "Idle", "lenght": 2}]})"), "C");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "lenght"));
}

}  // namespace
