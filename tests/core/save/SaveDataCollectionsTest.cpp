/*
 * Checks that lists and dictionaries put into save data come back unchanged, and that damaged
 * stored text gives an empty collection plus a logged error. Two record types show the two ways a
 * type can take part: JobEntry converts itself through members, Counter through free functions in
 * its own namespace. The first test saves with one manager and reads with a second built from the
 * same fixture, so values must pass through the stored text. The second plants broken holder text
 * with SetString and reads it back through the typed getters.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/log/Log.h"
#include "tests/core/save/SaveTestBuckets.h"

namespace {

// A record saved through member functions.
struct JobEntry {
    std::string job;
    float morality = 0;
    Engine::Json::Value ToSaveJson() const {
        Engine::Json::Object object;
        object.Set("job", Engine::Json::Value(job));
        object.Set("morality", Engine::Json::Value(morality));
        return Engine::Json::Value(std::move(object));
    }
    // Both members must be present and of the right type. An object holding just "job" gives
    // nullopt rather than an entry with morality 0.
    static std::optional<JobEntry> FromSaveJson(const Engine::Json::Value& json) {
        const Engine::Json::Object* object = json.AsObject();
        if (!object) return std::nullopt;
        // Find is tested before its result is dereferenced, so a missing member becomes nullopt.
        auto job = object->Find("job") ? ZBCore::SaveJson<std::string>::From(*object->Find("job")) : std::nullopt;
        auto morality =
            object->Find("morality") ? ZBCore::SaveJson<float>::From(*object->Find("morality")) : std::nullopt;
        if (!job || !morality) return std::nullopt;
        return JobEntry{*job, *morality};
    }
    bool operator==(const JobEntry&) const = default;
};

}  // namespace

namespace Game {
// A record saved through free functions found by argument-dependent lookup.
struct Counter {
    int value = 0;
    bool operator==(const Counter&) const = default;
};
Engine::Json::Value ToSaveJson(const Counter& counter) {
    return Engine::Json::Value(std::int32_t{counter.value});
}
// Writes to out only when the number was readable, so on false the caller's Counter keeps its old
// value.
bool FromSaveJson(const Engine::Json::Value& json, Counter& out) {
    const std::optional<int> value = ZBCore::SaveJson<int>::From(json);
    if (value) out.value = *value;
    return value.has_value();
}
}  // namespace Game

namespace {

TEST(SaveDataCollections, ListsAndDictionariesSurviveSaveAndReload) {
    SaveTest::Fixture fixture;
    // 9007199254740993 is 2^53 + 1, which a double cannot hold. Passing through a double anywhere
    // would bring it back as ...992.
    const std::vector<std::int64_t> longs{0, -1, 1672531200000, 9007199254740993, INT64_MIN};
    const std::vector<float> floats{2.0f, 0.1f, -3.25f};
    const std::vector<bool> bools{true, false};
    const std::vector<std::vector<int>> nested{{1, 2}, {}, {3}};
    const std::vector<JobEntry> jobs{{"Jobs.Baby", 0.0f}, {"Jobs.Nerd", 0.25f}};
    const std::map<std::string, int> counts{{"gates", 3}, {"items", -2}};
    const std::map<int, Game::Counter> counters{{1, {10}}, {5, {-4}}};
    {
        // The inner block destroys this manager before the second is made, so the reads below
        // cannot be answered from its memory.
        auto save = fixture.Make();
        save->SetList("list", "longs", longs);
        save->SetList("list", "floats", floats);
        save->SetList("list", "bools", bools);
        save->SetList("list", "nested", nested);
        save->SetList("list", "jobs", jobs);
        save->SetList("list", "empty", std::vector<std::string>{});
        save->SetDictionary("dict", "counts", counts);
        save->SetDictionary("dict", "counters", counters);
        ASSERT_TRUE(save->Save());
    }
    auto save = fixture.Make();
    Engine::LogCapture log;
    EXPECT_EQ(save->GetList<std::int64_t>("list", "longs"), longs);
    EXPECT_EQ(save->GetList<float>("list", "floats"), floats);
    EXPECT_EQ(save->GetList<bool>("list", "bools"), bools);
    EXPECT_EQ(save->GetList<std::vector<int>>("list", "nested"), nested);
    EXPECT_EQ(save->GetList<JobEntry>("list", "jobs"), jobs);
    EXPECT_TRUE(save->GetList<std::string>("list", "empty").empty());
    // A key with no holder gives an empty list like a stored empty one, and the final log check
    // requires that it is not reported as an error.
    EXPECT_TRUE(save->GetList<int>("list", "never set").empty());
    const auto readCounts = save->GetDictionary<std::string, int>("dict", "counts");
    EXPECT_EQ(readCounts, counts);
    const auto readCounters = save->GetDictionary<int, Game::Counter>("dict", "counters");
    EXPECT_EQ(readCounters, counters);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST(SaveDataCollections, UnreadableHoldersGiveEmptyCollectionsAndAreLogged) {
    struct Case {
        const char* what;
        const char* text;
    };
    // Each text fails at a later stage of reading: parsing, root type, member name, element type.
    // In the last one a single bad element empties the whole list, so the readable 1 is not
    // returned either.
    const Case lists[] = {
        {"not JSON", "{savedList"},
        {"not an object", "[1, 2]"},
        {"no savedList", R"({"other":[1]})"},
        {"wrong element type", R"({"savedList":[1, "two"]})"},
    };
    for (const Case& c : lists) {
        SCOPED_TRACE(c.what);
        SaveTest::Fixture fixture;
        auto save = fixture.Make();
        // An empty sub key addresses the plain key "list", the same slot the list getter reads its
        // holder text from.
        save->SetString("list", "", c.text);
        Engine::LogCapture log;
        EXPECT_TRUE(save->GetList<int>("list", "").empty());
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "\"list\""));
    }
    // Keys and values are parallel arrays, so two keys with one value cannot be paired and the
    // result is empty, without even the pair "a" and 1.
    const Case dictionaries[] = {
        {"arrays of different lengths", R"({"key":["a", "b"], "value":[1]})"},
        {"no value array", R"({"key":["a"]})"},
    };
    for (const Case& c : dictionaries) {
        SCOPED_TRACE(c.what);
        SaveTest::Fixture fixture;
        auto save = fixture.Make();
        save->SetString("dict", "", c.text);
        Engine::LogCapture log;
        // The extra parentheses keep the comma in the template arguments from splitting the
        // macro's argument.
        EXPECT_TRUE((save->GetDictionary<std::string, int>("dict", "").empty()));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "\"dict\""));
    }
}

}  // namespace
