#pragma once
// A headless world for the meters: the facade's save data, a small job tree and a bar
// built from inline content.
//
// The tree: "Jobs.Baby" links three ways (Doctor, Artist, Hacker); "Jobs.Artist" two
// ways (Painter, Thief); the child jobs and the leaves have icons "Icons/<name>".

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/registry/Zemble.h"
#include "engine/log/Log.h"
#include "engine/ui/UIRegistration.h"
#include "game/config/ConfigRegistration.h"
#include "game/jobs/JobTreeData.h"
#include "game/meters/MeterRegistration.h"
#include "game/progress/BucketGameplay.h"
#include "tests/game/support/GameServices.h"
#include "tests/support/WorldFixture.h"

namespace MeterTestSupport {

inline ZBGameplay::JobNode Job(const std::string& id, std::vector<std::string> connections = {"", "", ""}) {
    ZBGameplay::JobNode node;
    node.name = id;
    node.sprite = "Icons/" + id;
    node.connections = std::move(connections);
    return node;
}

class MeterFixture : public GameTestSupport::GameServices, public TestSupport::WorldFixture {
protected:
    MeterFixture() {
        Engine::RegisterUITypes();
        ZBGameplay::RegisterConfigTypes();
        ZBGameplay::RegisterMeterTypes();
        auto tree = std::make_shared<ZBGameplay::JobTreeData>();
        tree->m_layers = {
            {"BABY", {Job("Jobs.Baby", {"Jobs.Doctor", "Jobs.Artist", "Jobs.Hacker"})}},
            {"CHILD", {Job("Jobs.Doctor"), Job("Jobs.Artist", {"Jobs.Painter", "", "Jobs.Thief"}), Job("Jobs.Hacker")}},
            {"TEEN", {Job("Jobs.Painter"), Job("Jobs.Thief")}},
        };
        ZBGameplay::JobTreeData::SetInstance(std::move(tree));
    }
    ~MeterFixture() override { ZBGameplay::JobTreeData::SetInstance(nullptr); }

    static void SetCurrentJob(const std::string& id) {
        ZBCore::Zemble::SetString(std::string(ZBGameplay::BucketGameplay::CURRENT_JOB), id);
    }
    static void SetEncountered(const std::vector<std::string>& ids) {
        ZBCore::Zemble::SetList<std::string>(std::string(ZBGameplay::BucketGameplay::JOBS_ENCOUNTERED), ids);
    }
    static void SetMoralityChanges(const std::vector<float>& values) {
        ZBCore::Zemble::SetList<float>(std::string(ZBGameplay::BucketGameplay::MORALITY_CHANGES), values);
    }

    // Facade calls without their services (haptics) are logged; kept off the console.
    Engine::LogCapture m_log;
};

}  // namespace MeterTestSupport
