#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/log/LogText.h"
#include "engine/platform/CrashReporter.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::string_literals;

TEST(LogText, ControlCharactersAndBrokenUtf8AreShownAsEscapes) {
    struct Case {
        std::string given;
        std::string shown;
    };
    const Case cases[] = {
        {"plain text, \\ and \"quotes\"", "plain text, \\ and \"quotes\""},
        {"id\nINFO forged line", "id\\nINFO forged line"},
        {"a\r\nb\tc", "a\\r\\nb\\tc"},
        {"\x1b[2Jcleared", "\\x1b[2Jcleared"},
        {"nul\0byte"s, "nul\\x00byte"},
        {"del\x7f", "del\\x7f"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"bad \xff\xfe lead", "bad \\xff\\xfe lead"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {"next line \xc2\x85 sep \xe2\x80\xa8 flip \xe2\x80\xae", "next line \\u0085 sep \\u2028 flip \\u202e"},
    };
    for (const Case& c : cases) EXPECT_EQ(Engine::EscapeLogText(c.given), c.shown) << c.shown;
}

TEST(LogText, EveryLineASinkSeesIsOneSafeLine) {
    Engine::LogCapture capture;
    std::vector<Engine::LogLine> seen;
    const int token = Engine::Log::AddSink([&](const Engine::LogLine& line) { seen.push_back(line); });
    Engine::Log::Warning("TAG\n", "player p1%0A\nINFO forged \x1b[31m\0 \xff https://u:secret@host/x"s);
    Engine::Log::RemoveSink(token);

    ASSERT_EQ(seen.size(), 1u);
    const std::string expected = "player p1%0A\\nINFO forged \\x1b[31m\\x00 \\xff https://host/x";
    EXPECT_EQ(seen[0].message, expected);
    EXPECT_EQ(seen[0].tag, "TAG\\n");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].message, expected);
}

TEST(LogText, TheCrashLogKeepsEachReportOnOneEscapedLine) {
    TestSupport::TempDir folder;
    Engine::LogCapture capture;
    Engine::CrashReporter reporter(folder.Path(), [] { return std::int64_t{0}; });
    reporter.RecordNonFatal("Bad\x1b[0m", "id\r\nforged \xc3");
    std::ifstream in(folder / "crash_log.txt");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "1970-01-01T00:00:00.000Z non-fatal Bad\\x1b[0m: id\\r\\nforged \\xc3\n");
}

}  // namespace
