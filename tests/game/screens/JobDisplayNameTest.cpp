#include <gtest/gtest.h>

#include <string>

#include "game/screens/JobDisplayName.h"

namespace {

TEST(JobDisplayNameTest, SplitsTheIdAfterItsPrefixIntoWords) {
    struct Case {
        const char* id;
        const char* shown;
    };
    const Case cases[] = {
        {"Jobs.FireFighter", "Fire Fighter"},
        {"Jobs.TVHost", "TV Host"},  // a run of capitals stays together
        {"Jobs.Baby", "Baby"},
        {"Jobs.PoliceOfficerCEO", "Police Officer CEO"},
        {"Jobs.DJ", "DJ"},
        {"Jobs.ExCEOTurnedMonk", "Ex CEO Turned Monk"},
        {"FireFighter", "Fire Fighter"},          // no prefix: the whole id
        {"Jobs.Sub.SeaDiver", "Sub. Sea Diver"},  // only the first "." ends the prefix
        {"Jobs.Agent007Bond", "Agent007 Bond"},   // digits are neither case
        {"Jobs.", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ZBGameplay::JobDisplayName(c.id), c.shown) << c.id;
}

}  // namespace
