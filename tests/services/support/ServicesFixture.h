#pragma once
// A headless world on the shipped content with what the consent and rating services
// reach through the registry: save data over a preference store (in memory, or a file
// that outlives a "restart"), play statistics, a root canvas with the core UI, remote
// settings the test sets, and a request queue that only records what it is given.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/requests/Request.h"
#include "core/CoreRegistration.h"
#include "core/interfaces/CoreUIInterface.h"
#include "core/network/NetworkSettingsManager.h"
#include "core/registry/Zezarude.h"
#include "core/save/SaveDataManager.h"
#include "core/shell/CoreUI.h"
#include "core/shell/ShellRegistration.h"
#include "core/stats/UseStatsManager.h"
#include "core/ui/CoreUIRegistration.h"
#include "engine/content/Resources.h"
#include "engine/json/JsonText.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "services/ServicesRegistration.h"
#include "settings/document/GameSettings.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace ServicesTest {

// One consent call as the queue received it.
struct ConsentCall {
    std::string consentID;
    std::string status;
    std::int64_t deviceTime = 0;
    bool operator==(const ConsentCall&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ConsentCall& call) {
    return out << "(" << call.consentID << ", " << call.status << ", " << call.deviceTime << ")";
}

class RecordingServer : public ZBCore::IServerService {
public:
    std::string AddRequest(const ZBServer::Requests::Request& request, const std::string&, ErrorCallback,
                           ResponseCallback, ResponseCallback, std::int64_t, float) override {
        requests.push_back(request);
        return "key" + std::to_string(requests.size());
    }
    void WriteOutCache() override {}
    bool GetHasAuthPlayer() const override { return true; }
    std::string GetPlayerID() const override { return playerID; }
    std::string GetInstallID() const override { return "install"; }
    bool GetIsLiveEnvironment() const override { return false; }

    // The consent calls, in order; a test failure for a consent call of another shape.
    std::vector<ConsentCall> ConsentCalls() const {
        std::vector<ConsentCall> calls;
        for (const ZBServer::Requests::Request& request : requests) {
            if (request.endpoint != "gdpr") continue;
            EXPECT_EQ(request.method, "PUT");
            EXPECT_EQ(request.action, "consent");
            EXPECT_TRUE(request.retryRequestFromDisk && request.ignoreFrozenRequestsFlag);
            const Engine::Json::Value* list = request.requestData.args.Find("consent_list");
            const Engine::Json::Array* array = list ? list->AsArray() : nullptr;
            EXPECT_TRUE(array && array->size() == 1);
            if (!array || array->empty() || !(*array)[0].AsObject()) continue;
            const Engine::Json::Object& element = *(*array)[0].AsObject();
            ConsentCall call;
            if (const auto* id = element.Find("consent_id"); id && id->AsString()) call.consentID = *id->AsString();
            if (const auto* status = element.Find("status"); status && status->AsString()) {
                call.status = *status->AsString();
            }
            if (const auto* time = element.Find("device_time")) {
                call.deviceTime = static_cast<std::int64_t>(time->NumberAsDouble());
            }
            calls.push_back(call);
        }
        return calls;
    }

    std::vector<ZBServer::Requests::Request> requests;
    std::string playerID = "p1";
};

class FixedSettings : public ZBCore::IGameSettingsService {
public:
    std::shared_ptr<const ZBGameSettings::GameSettings::GameSettings> GetGameSettings() override { return settings; }
    std::optional<ZBCore::ForceConnectionSettings> GetForceConnectionSettings() override { return std::nullopt; }
    std::optional<std::int64_t> GetLoadGameSettingsTimeout() override { return std::nullopt; }

    std::shared_ptr<const ZBGameSettings::GameSettings::GameSettings> settings;
};

// Settings from JSON in the backend's form (any subset of the keys).
inline std::shared_ptr<const ZBGameSettings::GameSettings::GameSettings> MakeSettings(std::string_view json) {
    auto settings = std::make_shared<ZBGameSettings::GameSettings::GameSettings>();
    const auto value = Engine::Json::Read(json, {Engine::Json::FloatMarker::DotOrLowerE});
    EXPECT_TRUE(value && value->AsObject()) << json;
    if (value && value->AsObject()) settings->ParseResponse(*value->AsObject(), true);
    return settings;
}

class ServicesFixture : public TestSupport::WorldFixture {
protected:
    ServicesFixture() : TestSupport::WorldFixture(TestSupport::SourceDir() / "content", 0) {
        ZBCore::RegisterCoreTypes();
        ZBUserInterface::RegisterCoreUITypes();
        ZBCore::RegisterShellTypes();
        ZBServices::RegisterServiceTypes();
        Engine::GameObject& canvas = Create("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        canvas.AddComponent<Engine::CanvasScaler>();
        m_canvas = &canvas;
        m_coreUIInterface = &Create("Interfaces").AddComponent<ZBCore::CoreUIInterface>();
        m_coreUIInterface->m_canvas = &canvas;
        m_coreUIInterface->m_prefabInfoPopUp = Engine::Resources::LoadTemplate("Prefabs/Popups/PopUpInfo");
        m_coreUI.Initialise(m_coreUIInterface);
        m_network.Initialise(m_coreUIInterface);
    }
    ~ServicesFixture() override { ZBCore::Zezarude::Instance().ReleaseAllGroups(); }

    // Opens the save data (on `file` when given, so a later Start sees it) and fills the
    // groups. A second call is a restart: the earlier save is written and closed first.
    void Start(std::optional<std::filesystem::path> file = std::nullopt) {
        Stop();
        m_prefs = file ? Engine::PreferenceStore::Open(*file) : Engine::PreferenceStore::InMemory();
        m_save = std::make_unique<ZBCore::SaveDataManager>(*m_prefs);
        ASSERT_TRUE(m_save->Initialise(nullptr));
        m_stats = std::make_unique<ZBCore::UseStatsManager>();
        m_stats->Initialise(m_save.get());
        FillGroups();
    }
    // Empties the registry and fills the core, server and settings groups again (a
    // test then adds the service it starts anew).
    void FillGroups() {
        auto& registry = ZBCore::Zezarude::Instance();
        registry.ReleaseAllGroups();
        registry.InitialiseCoreZezarude(m_save.get(), m_stats.get(), nullptr, nullptr, &m_coreUI, &m_network, nullptr,
                                        nullptr, nullptr);
        registry.InitialiseServerZezarude(&m_server, nullptr, nullptr);
        registry.InitialiseGameSettingsZezarude(&m_settings);
    }
    void Stop() {
        ZBCore::Zezarude::Instance().ReleaseAllGroups();
        if (m_save) m_save->Save();
        m_stats.reset();
        m_save.reset();
        m_prefs.reset();
    }

    ZBCore::CoreAccess& Core() { return *ZBCore::Zezarude::Core(); }

    Engine::GameObject* m_canvas = nullptr;
    ZBCore::CoreUIInterface* m_coreUIInterface = nullptr;
    ZBCore::CoreUI m_coreUI;
    ZBCore::NetworkSettingsManager m_network;
    RecordingServer m_server;
    FixedSettings m_settings;
    std::unique_ptr<Engine::PreferenceStore> m_prefs;
    std::unique_ptr<ZBCore::SaveDataManager> m_save;
    std::unique_ptr<ZBCore::UseStatsManager> m_stats;
};

}  // namespace ServicesTest
