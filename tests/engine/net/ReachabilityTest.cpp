#include <gtest/gtest.h>

#include "engine/net/Reachability.h"

namespace {

using Facts = Engine::Reachability::InterfaceFacts;

TEST(Reachability, OnlyAnUpNonLoopbackInterfaceWithAnAddressCounts) {
    const Facts loopback{"lo", true, true, true, true};
    const Facts wired{"eth0", true, true, false, true};
    const Facts down{"eth1", false, false, false, true};
    const Facts noCarrier{"wlan0", true, false, false, true};
    const Facts linkOnly{"eth2", true, true, false, false};

    struct Case {
        std::vector<Facts> interfaces;
        bool usable;
    };
    const Case cases[] = {
        {{}, false},
        {{loopback}, false},
        {{loopback, down, noCarrier, linkOnly}, false},
        {{loopback, wired}, true},
        {{down, wired}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::Reachability::AnyUsable(c.interfaces), c.usable) << c.interfaces.size();
    }
}

TEST(Reachability, AnOverrideWinsAndScopedOverridesRestoreTheOuterOne) {
    ASSERT_FALSE(Engine::Reachability::Override());
    {
        Engine::ScopedReachabilityOverride offline(false);
        EXPECT_FALSE(Engine::Reachability::HasNetwork());
        {
            Engine::ScopedReachabilityOverride online(true);
            EXPECT_TRUE(Engine::Reachability::HasNetwork());
        }
        EXPECT_FALSE(Engine::Reachability::HasNetwork());
        EXPECT_EQ(Engine::Reachability::Override(), false);
    }
    EXPECT_FALSE(Engine::Reachability::Override());
}

}  // namespace
