/*
 * Does the shared setup in the constructor, so a test body can go straight to tuning the config,
 * building pairs and loading scenes. Config() and SetProgress() write to shared instances that the
 * game code reads, so tests call them before the event or frame that should see the values.
 */
#pragma once
// A headless world with save data (for the progress counters), the collectible types,
// two item templates ("Prefabs/Good", "Prefabs/Bad": a Collectible with a trigger) and
// helpers to build pairs and groups in code.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/log/Log.h"
#include "engine/render/RenderRegistration.h"
#include "game/collectibles/CollectibleGroupSO.h"
#include "game/collectibles/CollectiblePairSO.h"
#include "game/collectibles/CollectibleRegistration.h"
#include "game/config/ConfigParams.h"
#include "game/config/ConfigRegistration.h"
#include "game/progress/GameProgressManager.h"
#include "game/progress/ProgressRegistration.h"
#include "tests/game/support/GameServices.h"
#include "tests/support/WorldFixture.h"

namespace CollectibleTest {

// An item template named `name`: a Collectible beside its trigger.
inline std::string ItemTemplate(const std::string& name) {
    // The name goes into the JSON unescaped, so it must not contain quotes or backslashes.
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "SphereCollider", "m_isTrigger": true, "m_radius": 1}, {"type": "Collectible"}]})";
}

// Bases are built in this order and destroyed in reverse, so the services exist before the world
// and outlive it.
class CollectibleFixture : public GameTestSupport::GameServices, public TestSupport::WorldFixture {
protected:
    CollectibleFixture() {
        ZBGameplay::RegisterConfigTypes();
        ZBGameplay::RegisterProgressTypes();
        ZBGameplay::RegisterCollectibleTypes();
        Engine::RegisterRenderTypes();
        WriteResource("Prefabs/Good", ItemTemplate("Good"));
        WriteResource("Prefabs/Bad", ItemTemplate("Bad"));
    }

    ZBGameplay::ConfigParams& Config() { return *ZBGameplay::ConfigParams::Instance(); }

    // Each call makes a new pair object, even from the same templates, so tests can tell pairs
    // apart by pointer.
    std::shared_ptr<ZBGameplay::CollectiblePairSO> Pair(const char* good = "Prefabs/Good",
                                                        const char* bad = "Prefabs/Bad") {
        auto pair = std::make_shared<ZBGameplay::CollectiblePairSO>();
        pair->m_goodCollectible = GetWorld().Content().LoadTemplate(good);
        pair->m_badCollectible = GetWorld().Content().LoadTemplate(bad);
        return pair;
    }
    // An empty list is allowed and gives a group from which no pair can be drawn.
    static std::shared_ptr<ZBGameplay::CollectibleGroupSO> Group(
        std::vector<std::shared_ptr<ZBGameplay::CollectiblePairSO>> pairs) {
        auto group = std::make_shared<ZBGameplay::CollectibleGroupSO>();
        group->m_collectiblePairs = std::move(pairs);
        return group;
    }

    void SetProgress(int level, int stage) {
        ZBGameplay::GameProgressManager& progress = *ZBGameplay::GameProgressManager::Instance();
        progress.OverrideLevel(level);
        progress.OverrideStage(stage);
    }

    // Built before the constructor body runs, so it is in place for the registrations and writes
    // there too.
    Engine::LogCapture m_log;
};

}  // namespace CollectibleTest
