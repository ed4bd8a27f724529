#pragma once
// A headless session: the facade's services, the managers of the main scene and
// stage scenes written into the test's content folder, with the runner template
// "Prefabs/TestRunner" configured as the player template.

#include <string>
#include <utility>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/events/Subscription.h"
#include "engine/log/Log.h"
#include "engine/world/World.h"
#include "game/events/GameplayEvents.h"
#include "game/flow/FlowRegistration.h"
#include "game/progress/ProgressRegistration.h"
#include "game/runner/RunnerRegistration.h"
#include "tests/game/support/GameServices.h"
#include "tests/game/support/StageContent.h"
#include "tests/support/WorldFixture.h"

namespace GameTestSupport {

class FlowFixture : public GameServices, public TestSupport::WorldFixture {
protected:
    static void SetUpTestSuite() {
        ZBGameplay::RegisterFlowTypes();
        ZBGameplay::RegisterProgressTypes();
        ZBGameplay::RegisterRunnerTypes();
    }

    void SetUp() override {
        WriteResource("Prefabs/TestRunner", kRunnerTemplate);
        m_config->playerPrefab = GetWorld().Content().LoadTemplate("Prefabs/TestRunner");
        m_onLevelGenerated = ZBGameplay::GameplayEvents::LevelGeneratedEvent.Add(this, &FlowFixture::OnLevelGenerated);
    }

    // Writes each stage (name, chunk count) and a level list of them in order.
    void WriteStages(const std::vector<std::pair<std::string, int>>& stages) {
        std::vector<std::string> names;
        for (const auto& [name, chunks] : stages) {
            WriteScene(name, StageJson(name, chunks));
            names.push_back(name);
        }
        WriteResource("Levels/Test", LevelListJson(names));
    }

    // Loads the managers; the first stage is requested on the next frame and
    // generated one frame later.
    void LoadManagers() { LoadSceneJson(ManagersJson(), "Main"); }
    void StepUntilGenerated(int maxFrames = 5) {
        const int before = m_levelsGenerated;
        for (int i = 0; i < maxFrames && m_levelsGenerated == before; ++i) Step();
    }

    // Objects under the connections root, by name.
    std::vector<std::string> ConnectionNames() {
        std::vector<std::string> names;
        if (Engine::GameObject* root = Find("PathConnections")) {
            for (Engine::Transform* child : root->GetTransform().Children()) {
                if (!child->GetGameObject().IsDestroyRequested()) names.push_back(child->GetGameObject().Name());
            }
        }
        return names;
    }

    void OnLevelGenerated() { ++m_levelsGenerated; }

    // Keeps the expected errors (screens not built yet, a runner without a model) off
    // the console; tests assert on it.
    Engine::LogCapture m_log;
    int m_levelsGenerated = 0;
    Engine::Subscription m_onLevelGenerated;
};

}  // namespace GameTestSupport
