/*
 * Checks that play is allowed while no force-connection record is set, whatever the network state
 * and pop-up template, and that the Zemble facade passes on the registered manager's answers.
 * Scoped overrides fake the network, so an answer holds for the scope it was asked in.
 */
#include <gtest/gtest.h>

#include "core/CoreRegistration.h"
#include "core/interfaces/CoreUIInterface.h"
#include "core/network/NetworkSettingsManager.h"
#include "core/registry/Zemble.h"
#include "core/registry/Zezarude.h"
#include "core/save/SaveDataManager.h"
#include "engine/content/ContentLibrary.h"
#include "engine/net/Reachability.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/WorldFixture.h"

namespace {

using ZBCore::NetworkSettingsManager;

class NetworkSettingsManagerTest : public TestSupport::WorldFixture {
protected:
    // Runs once before the suite's first test, so the types are not registered again for each one.
    static void SetUpTestSuite() { ZBCore::RegisterCoreTypes(); }

    // A core UI interface, with or without a force-connection pop-up template.
    ZBCore::CoreUIInterface& CoreUI(bool withTemplate) {
        // The name inside the resource is the one the test passes to Find, so a pop-up built from
        // this template would be noticed.
        WriteResource("Prefabs/PopUps/ForceConnection", R"({"name": "PopUpForceConnection"})");
        auto& coreUI = Create("Interfaces").AddComponent<ZBCore::CoreUIInterface>();
        if (withTemplate)
            coreUI.m_prefabForceConnectionPopUp = GetWorld().Content().LoadTemplate("Prefabs/PopUps/ForceConnection");
        return coreUI;
    }
};

TEST_F(NetworkSettingsManagerTest, PlayIsAllowedWithNetworkAndWhileNoForceConnectionIsConfigured) {
    struct Case {
        bool network;
        bool withTemplate;
    };
    // Offline with a template comes closest to a refusal; play still goes on because the manager
    // was given no force-connection source.
    for (const Case& c : {Case{true, true}, Case{true, false}, Case{false, false}, Case{false, true}}) {
        Engine::ScopedReachabilityOverride reachability(c.network);
        NetworkSettingsManager manager;
        manager.Initialise(&CoreUI(c.withTemplate));
        int closed = 0;
        EXPECT_TRUE(manager.CheckCanPlay([&] { ++closed; }))
            << "network " << c.network << ", template " << c.withTemplate;
        EXPECT_EQ(closed, 0) << "no pop-up was shown, so none closes";
        EXPECT_EQ(manager.IsAirplaneMode(), !c.network);
        EXPECT_EQ(Find("PopUpForceConnection"), nullptr);
    }
}

// The same manager answers both scopes, so the network must be read on each call and not
// remembered from Initialise.
TEST_F(NetworkSettingsManagerTest, TheFacadeAsksTheManager) {
    auto prefs = Engine::PreferenceStore::InMemory();
    ZBCore::SaveDataManager save(*prefs);
    ASSERT_TRUE(save.Initialise(nullptr));
    NetworkSettingsManager manager;
    manager.Initialise(nullptr);
    // A filled group ignores a second fill, so leftovers must be released first or this manager
    // would not be the one asked.
    ZBCore::Zezarude::Instance().ReleaseAllGroups();
    ZBCore::Zezarude::Instance().InitialiseCoreZezarude(&save, nullptr, nullptr, nullptr, nullptr, &manager, nullptr,
                                                        nullptr, nullptr);
    {
        Engine::ScopedReachabilityOverride offline(false);
        EXPECT_TRUE(ZBCore::Zemble::CheckCanPlay());
        EXPECT_TRUE(ZBCore::Zemble::IsInAirplaneMode());
    }
    {
        Engine::ScopedReachabilityOverride online(true);
        EXPECT_TRUE(ZBCore::Zemble::CheckCanPlay());
        EXPECT_FALSE(ZBCore::Zemble::IsInAirplaneMode());
    }
    // The registry must not keep pointers to the local managers once they are destroyed.
    ZBCore::Zezarude::Instance().ReleaseAllGroups();
}

}  // namespace
