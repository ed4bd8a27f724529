/*
 * Shows the pop-up while the network is reported as down, then as up, and checks that it ignores
 * the back event and closes by itself, calling back once.
 */
#include <gtest/gtest.h>

#include "core/events/CoreEvents.h"
#include "core/ui/PopUpForceConnection.h"
#include "engine/net/Reachability.h"
#include "engine/scene/Ref.h"
#include "tests/core/ui/CoreUITestScene.h"

namespace {

using ZBCore::PopUpForceConnection;

class PopUpForceConnectionTest : public CoreUITest::CoreUIFixture {
protected:
    PopUpForceConnectionTest() {
        WriteResource("Popups/ForceConnection", CoreUITest::PopUpTemplate("ForceConnection", "PopUpForceConnection"));
        FillCoreGroup();
    }
};

TEST_F(PopUpForceConnectionTest, ItClosesItselfOnceTheNetworkIsBackAndRefusesTheBackButton) {
    Engine::ScopedReachabilityOverride offline(false);
    int closed = 0;
    Engine::Ref<PopUpForceConnection> popUp =
        ZBUserInterface::PopUpBase::ShowPopup<PopUpForceConnection>("Popups/ForceConnection", [&] { ++closed; });
    ASSERT_TRUE(popUp);
    ZBCore::CoreEvents::SendSystemBackPressedEvent();
    StepSeconds(3.0);
    EXPECT_TRUE(popUp);
    EXPECT_EQ(closed, 0);

    // The offline override is still in scope, and this newer one takes precedence over it. The
    // pop-up then has 1.1 seconds to notice the network and be gone.
    Engine::ScopedReachabilityOverride online(true);
    StepSeconds(1.1);
    EXPECT_FALSE(popUp);
    EXPECT_EQ(closed, 1);
}

}  // namespace
