#pragma once
// What the session's managers reach through the facade, without the start-up: save
// data with the game's buckets on an in-memory store, the connection check and the
// (silent) analytics group, plus a tuning asset with the five-stage life cycle.
// A base beside TestSupport::WorldFixture: the world goes in TearDown, while the
// services are still there.

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "core/network/NetworkSettingsManager.h"
#include "core/registry/Zezarude.h"
#include "core/save/SaveDataManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/config/ConfigParams.h"
#include "game/progress/ProjectSaveDataInterface.h"

namespace GameTestSupport {

class GameServices {
protected:
    GameServices() : GameServices(Engine::PreferenceStore::InMemory()) {}
    // The save data on `prefs` (a store on a file, to read back what reached the disk).
    explicit GameServices(std::unique_ptr<Engine::PreferenceStore> prefs) : m_prefs(std::move(prefs)) {
        EXPECT_TRUE(m_save.Initialise(&m_buckets));
        m_network.Initialise(nullptr);
        ZBCore::Zezarude::Instance().ReleaseAllGroups();
        ZBCore::Zezarude::Instance().InitialiseCoreZezarude(&m_save, nullptr, nullptr, nullptr, nullptr, &m_network,
                                                            nullptr, nullptr, nullptr);
        ZBCore::Zezarude::Instance().InitialiseAnalyticsZezarude(nullptr, nullptr);

        auto config = std::make_shared<ZBGameplay::ConfigParams>();
        config->lifeCycleFlow = {ZBGameplay::StageType::BABY, ZBGameplay::StageType::CHILD, ZBGameplay::StageType::TEEN,
                                 ZBGameplay::StageType::ADULT, ZBGameplay::StageType::PENSIONER};
        m_config = config.get();
        ZBGameplay::ConfigParams::SetInstance(std::move(config));
    }
    ~GameServices() {
        ZBCore::Zezarude::Instance().ReleaseAllGroups();
        ZBGameplay::ConfigParams::SetInstance(nullptr);
    }

    // The game's save interface, used here outside any scene: it only adds buckets.
    ZBGameplay::ProjectSaveDataInterface m_buckets;
    std::unique_ptr<Engine::PreferenceStore> m_prefs;
    ZBCore::SaveDataManager m_save{*m_prefs};
    ZBCore::NetworkSettingsManager m_network;
    ZBGameplay::ConfigParams* m_config = nullptr;
};

}  // namespace GameTestSupport
