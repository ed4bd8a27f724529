/*
 * Reads animation curves from JSON key lists through the content reader. Keys that fit a float
 * give a curve that can be evaluated, while a number too large for a float makes the read fail
 * with a logged error naming the file and field.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/ContentReader.h"
#include "engine/log/Log.h"
#include "game/meters/CurveContent.h"
#include "tests/support/WorldFixture.h"

namespace {

TEST(CurveContentTest, KeysBeyondAFloatAreRefusedWithTheField) {
    TestSupport::TestWorld world;
    Engine::ContentReader reader(world.GetWorld().Content(), "resources/Curves.json", nullptr);
    // The scope must stay alive while the reads run: the error text takes its field name from it.
    Engine::ContentReader::Scope scope = reader.EnterField("m_barScaleCurve");
    Engine::LogCapture capture;
    Engine::AnimationCurve curve;
    EXPECT_TRUE(Engine::ContentField<Engine::AnimationCurve>::Read(
        Engine::ContentValue::parse("[[0, 1], [1, 0.5, 0, -2]]"), curve, reader));
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 1.0f);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);

    // The oversized number is in turn a key's second, first and fourth entry. 3.5e38 lies just
    // above the float maximum of about 3.4e38, though a double holds it.
    for (const char* keys : {"[[0, 1], [1, 1e39]]", "[[-1e300, 1]]", "[[0, 1, 0, 3.5e38]]"}) {
        EXPECT_FALSE(
            Engine::ContentField<Engine::AnimationCurve>::Read(Engine::ContentValue::parse(keys), curve, reader))
            << keys;
    }
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 3u);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error,
                                 "resources/Curves.json: field m_barScaleCurve: expected a number within the range of "
                                 "a float, got 1e+39"));
}

}  // namespace
