// The shipped game's start-up against a real reference backend: the player created on
// the first start and read on later ones, the settings fetched and announced, the
// loading gate ending on their arrival, the A/B start-screen hint, the backend's
// freeze, segments and forced upgrade driven through its admin call, and calls that
// wait for a backend that is down.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "app/backend/ReferenceBackend.h"
#include "backend/player/PlayerHandler.h"
#include "backend/server/Server.h"
#include "backend/services/GDPRServer.h"
#include "core/CoreRegistration.h"
#include "core/events/GameSettingsEvents.h"
#include "core/registry/Zemble.h"
#include "core/shell/ZBLoadEvents.h"
#include "engine/animation/AnimationRegistration.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpPump.h"
#include "engine/paths/PathRegistration.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/platform/Device.h"
#include "engine/platform/UrlOpener.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistration.h"
#include "engine/world/Platform.h"
#include "game/GameRegistration.h"
#include "game/flow/FlowRegistration.h"
#include "game/progress/ProgressRegistration.h"
#include "game/runner/RunnerRegistration.h"
#include "game/scenes/SceneRegistration.h"
#include "game/screens/ABTestText.h"
#include "game/steering/SteeringRegistration.h"
#include "settings/document/GameSettings.h"
#include "settings/popups/PopupForceUpgrade.h"
#include "startup/Bootstrap.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace {

using ZBCore::Zezarude;

// Plays a whole installation: backend data, game data and preferences belong to the fixture and
// outlast each world, so calling Boot again is a restart of the same game for the same player.
// Tests look at both ends, at what the game shows and at the calls the backend recorded.
class BackendStartup : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Engine::RegisterPathTypes();
        Engine::RegisterPhysicsTypes();
        Engine::RegisterUITypes();
        Engine::RegisterAnimationTypes();
        ZBCore::RegisterCoreTypes();
        ZBCore::RegisterStartupTypes();
        ZBGameplay::RegisterGameTypes();
        ZBGameplay::RegisterSceneTypes();
        ZBGameplay::RegisterFlowTypes();
        ZBGameplay::RegisterProgressTypes();
        ZBGameplay::RegisterRunnerTypes();
        ZBGameplay::RegisterSteeringTypes();
    }

    void SetUp() override {
        // The backend works on a copy, so nothing a test does to its settings can touch the
        // shipped file.
        std::filesystem::copy_file(RefBackend::DefaultSettingsFile(), m_settingsFile);
        StartBackend();
        ZBGameSettings::GameSettings::GameSettingsEvents::GameSettingsUpdated.Add(this, [this] { ++m_updates; });
        ZBCore::ZBLoadEvents::LoadScreenClosedEvent.Add(this, [this] {
            // Only the first closing is kept; later boots close their loading screens too and
            // would overwrite the time.
            if (m_closedAt >= 0.0) return;
            m_closedAt = m_world->GetWorld().Time().UnscaledTimeAsDouble();
            // Taken at the moment of closing: 1 means the settings had already arrived, 0 would
            // mean the screen closed without them.
            m_updatesAtClose = m_updates;
        });
    }
    void TearDown() override {
        // The listeners go first because one of them reads m_world, which is destroyed two lines
        // further down. The game then ends before the backend it talks to.
        ZBGameSettings::GameSettings::GameSettingsEvents::GameSettingsUpdated.RemoveAll(this);
        ZBCore::ZBLoadEvents::LoadScreenClosedEvent.RemoveAll(this);
        m_world.reset();
        m_backend.reset();
    }

    // The backend on `port` (0: any free one), with the settings file.
    void StartBackend(int port = 0) {
        // The old backend is destroyed before the new one starts, so a restart can bind the same
        // port again.
        m_backend.reset();
        RefBackend::BackendOptions options;
        // The folder stays the same across restarts, so a new backend finds the players an earlier
        // one stored.
        options.dataDir = m_backendDir.Path();
        options.seedFile = RefBackend::DefaultSeedFile();
        options.settingsFile = m_settingsFile;
        options.port = port;
        m_backend = std::make_unique<RefBackend::ReferenceBackend>(std::move(options));
        ASSERT_TRUE(m_backend->Start());
        // Read after the start, since a request for port 0 becomes a real number only then. Tests
        // keep this number to bring the backend back at the same address.
        m_port = m_backend->Port();
        m_http.SetCaFile(m_backend->CaFile());
        m_platform.overrides["backend-url"] = m_backend->BaseUrl();
    }

    // A start of the game on the same data folder: the previous run ends first.
    void Boot() {
        // Done as a step of its own: assigning the new world directly would build it while the old
        // one was still alive, and two games would share one data folder.
        m_world.reset();
        m_world = std::make_unique<TestSupport::TestWorld>(TestSupport::SourceDir() / "content", 0);
        m_world->GetWorld().SetPlatform(&m_platform);
        // Added before the scene loads, so requests made while it loads have a system to deliver
        // their answers.
        m_world->GetWorld().AddSystem(std::make_unique<Engine::HttpPump>());
        ASSERT_NE(m_world->GetWorld().LoadScene("Main"), nullptr);
        ASSERT_NE(ZBCore::Bootstrap::Instance(), nullptr);
    }

    // Steps frames (each waits a little for the network) until `done`, or 15 s of wall time.
    bool RunUntil(const std::function<bool()>& done) {
        // The limit is real time on a steady clock, because answers come over a real connection
        // and the world's own time advances only with its frames.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        // Tested before the first step, so a condition that already holds costs no frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            m_http.WaitForCompleted(std::chrono::milliseconds(20));
            m_world->Step(1);
        }
        return true;
    }
    // Steps `frames` frames, letting answers in.
    void Run(int frames) {
        // A fixed number of frames, for checks that something does not happen, where there is no
        // condition to wait for. With 5 ms for each, 60 frames allow the network about 0.3 s.
        for (int i = 0; i < frames; ++i) {
            m_http.WaitForCompleted(std::chrono::milliseconds(5));
            m_world->Step(1);
        }
    }

    // Empty both before a server exists and before a player has been created, so an empty ID does
    // not tell the two apart.
    static std::string PlayerID() { return Zezarude::Server() ? Zezarude::Server()->GetPlayerID() : std::string(); }
    // Needs a booted game with its server in place, as neither pointer is checked.
    static ZBServer::Player::PlayerHandler& Handler() { return *Zezarude::Server()->GetPlayerHandler(); }

    Engine::HttpResponse Admin(const std::string& method, const std::string& path, const std::string& body = {}) {
        // A client of its own, so the call neither depends on the game's frames nor mixes with the
        // requests in m_http.
        Engine::HttpClient client;
        client.SetCaFile(m_backend->CaFile());
        Engine::HttpRequest request;
        request.method = method;
        request.url = m_backend->BaseUrl() + path;
        if (!body.empty()) request.SetJsonBody(body);
        std::optional<Engine::HttpResponse> result;
        client.Send(std::move(request), [&](const Engine::HttpResponse& response) { result = response; });
        // At most 200 waits of 50 ms, so about 10 s. Without an answer by then, the caller gets a
        // default-constructed response.
        for (int i = 0; i < 200 && !result; ++i) {
            client.WaitForCompleted(std::chrono::milliseconds(50));
            client.Poll();
        }
        return result.value_or(Engine::HttpResponse{});
    }

    Engine::LogCapture m_log;
    TestSupport::TempDir m_backendDir;
    TestSupport::TempDir m_dataDir;
    TestSupport::TempDir m_files;
    std::filesystem::path m_settingsFile = m_files / "settings.json";
    std::unique_ptr<RefBackend::ReferenceBackend> m_backend;
    int m_port = 0;
    Engine::HttpClient m_http;
    std::unique_ptr<Engine::PreferenceStore> m_prefs = Engine::PreferenceStore::InMemory();
    // The tests depend on these values: "de" is the locale sent with the new player and selects
    // the German hint, and the package name reappears in the store address.
    Engine::Device m_device{Engine::DeviceFacts{"machine-1", "com.ridudaduduroz.lifepath", "de", "DE", 4096}};
    // Holds pointers to the members above, so it has to come after them, and m_world after it, for
    // the game to be destroyed first.
    Engine::Platform m_platform{m_dataDir.Path(), m_prefs.get(), &m_device, &m_http};
    std::unique_ptr<TestSupport::TestWorld> m_world;
    int m_updates = 0;
    double m_closedAt = -1.0;  // unscaled seconds into the first run when the loading screen closed
    int m_updatesAtClose = -1;
};

TEST_F(BackendStartup, TheFirstStartCreatesThePlayerAndFetchesTheSettingsAndTheNextOnlyReadsThePlayer) {
    Boot();
    // Read before any frame has been stepped, so no answer can have arrived yet.
    EXPECT_EQ(ZBCore::Zemble::GetGameSettings()->abGroup, "default") << "the packaged settings first";
    // The first update is enough to wait for: settings are not requested without a player, so the
    // player has been created by then too.
    ASSERT_TRUE(RunUntil([&] { return m_updates == 1; }));
    const std::string playerID = PlayerID();
    ASSERT_FALSE(playerID.empty());
    const auto creates = m_backend->Calls().Find("POST", "users");
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(creates[0].payload["locale"], "de");
    EXPECT_FALSE(creates[0].payload.value("vendor_id", "").empty());
    ASSERT_TRUE(creates[0].payload.contains("client_ab_groups"));
    EXPECT_TRUE(creates[0].payload["client_ab_groups"].contains("start_screen_hint"));
    EXPECT_EQ(m_backend->Calls().Find("GET", "games-settings").size(), 1u);
    const auto settings = ZBCore::Zemble::GetGameSettings();
    // The packaged settings hold 1000 here, so 1500 can only have come from the backend.
    EXPECT_EQ(settings->loadGameSettings->timeoutOnSubsequentBoots, 1500) << "the backend's settings now";

    // The loading gate ended on the settings' arrival, well before its 2.5 s first-boot wait.
    ASSERT_TRUE(RunUntil([&] { return m_closedAt >= 0.0; }));
    // Exactly one update at the closing, and a time below 2.5 s, together show that the arrival
    // ended the wait and not the timeout.
    EXPECT_EQ(m_updatesAtClose, 1) << "closed by the settings' arrival";
    EXPECT_LT(m_closedAt, 2.5);

    // The start screen's hint is the stored group's wording, in the device's language.
    const std::string group = Zezarude::Server()->GetClientABGroupIDFromTestID("start_screen_hint");
    // Either group is accepted, as the test does not control the choice. Whatever was stored then
    // decides the expected wording and has to be the same after the restart.
    ASSERT_TRUE(group == "hint_drag" || group == "hint_heaven") << group;
    const auto hints = m_world->GetWorld().FindObjectsOfType<ZBGameplay::ABTestText>(true);
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0]->GroupID(), group);
    EXPECT_EQ(hints[0]->m_text->GetText(), group == "hint_drag" ? "Ziehe, um deinen Lebensweg zu wählen"
                                                                : "Gute Entscheidungen führen in den Himmel");

    // From here on the log holds only the second start, so a single create or read in it belongs
    // to that start.
    m_backend->Calls().Clear();
    Boot();
    // Again before the first frame, so 1500 comes from the cache and not from a new answer.
    EXPECT_EQ(ZBCore::Zemble::GetGameSettings()->loadGameSettings->timeoutOnSubsequentBoots, 1500)
        << "the cached settings at once";
    // m_updates runs on across boots, so 2 is this start's first update. The player is waited for
    // separately because its answer may come later.
    ASSERT_TRUE(RunUntil([&] { return m_updates == 2 && Handler().GetPlayer(); }));
    EXPECT_TRUE(m_backend->Calls().Find("POST", "users").empty()) << "no second create";
    const auto gets = m_backend->Calls().Find("GET", "users/" + playerID);
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_EQ(gets[0].playerId, playerID) << "signed with the stored key";
    EXPECT_EQ(Zezarude::Server()->GetClientABGroupIDFromTestID("start_screen_hint"), group);
}

TEST_F(BackendStartup, AFreezeFromTheBackendSurvivesARestartAndAnswersFromTheCache) {
    Boot();
    ASSERT_TRUE(RunUntil([&] { return m_updates == 1; }));
    // This changes the player at the backend only. The game learns of it from its next answer,
    // which is why a restart follows.
    ASSERT_EQ(
        Admin("POST", "admin/players/" + PlayerID(), R"({"freeze_requests": true, "segment_ids": ["s1"]})").statusCode,
        200);

    // The next start reads the player (made even while frozen) and hears the freeze.
    Boot();
    ASSERT_TRUE(RunUntil([&] { return Handler().GetPlayer() != nullptr; }));
    Run(5);
    EXPECT_EQ(Handler().GetSegmentIDs(), std::vector<std::string>{"s1"});
    // The fallback is 0, so a key that was never written fails the check.
    EXPECT_EQ(m_prefs->GetInt("freezeRequests", 0), 1) << "stored as soon as it changed";

    // Frozen from the first frame: the settings come from the cache and nothing new is queued.
    m_backend->Calls().Clear();
    // The third start finds the flag in the preferences and is frozen before it has heard anything
    // from the backend.
    Boot();
    // Sixty frames give an unwanted call time to show up; checking at once would prove nothing.
    Run(60);
    EXPECT_EQ(ZBCore::Zemble::GetGameSettings()->loadGameSettings->timeoutOnSubsequentBoots, 1500);
    EXPECT_TRUE(m_backend->Calls().Find("GET", "games-settings").empty()) << "a frozen client serves the cache";
    // The player is read even while frozen. Without that call the game could never learn that the
    // freeze had ended.
    EXPECT_EQ(m_backend->Calls().Find("GET", "users").size(), 1u) << "only the call that ignores the freeze";

    // Lifted by the backend, the freeze ends with the next answer.
    ASSERT_EQ(Admin("DELETE", "admin/players/" + PlayerID()).statusCode, 200);
    Boot();
    // The fallback is 1 here, the reverse of the check above, so a missing key is not taken for a
    // lifted freeze.
    ASSERT_TRUE(RunUntil([&] { return m_prefs->GetInt("freezeRequests", 1) == 0; }));
}

TEST_F(BackendStartup, AForcedUpgradeShowsThePopUpWhoseButtonOpensTheStore) {
    Boot();
    // An ordinary first start comes before the fault, so the second boot already has a player and
    // cached settings.
    ASSERT_TRUE(RunUntil([&] { return m_updates == 1; }));
    RefBackend::Fault upgrade;
    upgrade.kind = RefBackend::FaultKind::Condition;
    // 426 is the HTTP status Upgrade Required; it is set both as the backend's own status and as
    // that of the HTTP response.
    upgrade.status = 426;
    upgrade.httpStatus = 426;
    // Stays in force for the rest of the test, so later calls are refused as well and could each
    // ask for another pop-up.
    upgrade.count = RefBackend::Fault::kUntilCleared;
    m_backend->Faults().Add(upgrade);

    Boot();
    ASSERT_TRUE(RunUntil([&] { return m_world->Find("ForceUpgradePopup") != nullptr; }));
    auto* popUp = m_world->GetWorld().FindObjectOfType<ZBServer::Server::PopupForceUpgrade>();
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(ZBUserInterface::PopUpBase::IsTherePopupActive());
    EXPECT_FALSE(popUp->AllowHardBackButtonPress());
    popUp->OnUpgradePressed();
    // The address ends in the package name from m_device, so the link leads to the running app.
    EXPECT_EQ(Engine::UrlOpener::Of(m_world->GetWorld()).LastOpened(),
              "https://play.example/store/apps/details?id=com.ridudaduduroz.lifepath");
    // More frames with the fault still active; repeated refusals must not stack a second pop-up on
    // the first.
    Run(30);
    EXPECT_EQ(m_world->GetWorld().FindObjectsOfType<ZBServer::Server::PopupForceUpgrade>().size(), 1u)
        << "shown once, and it stays";
}

TEST_F(BackendStartup, WithTheBackendDownTheGameRunsOnPackagedSettingsAndSendsItsCallsWhenItIsBack) {
    // Kept because the running game goes on using the address it was started with; a backend on
    // another port would never be found.
    const int port = m_port;
    m_backend->Stop();
    Boot();
    // Enough frames for failed calls to have an effect: the game has to keep running, with no
    // player ID and the packaged settings.
    Run(120);
    EXPECT_TRUE(PlayerID().empty());
    EXPECT_EQ(ZBCore::Zemble::GetGameSettings()->abGroup, "default");
    EXPECT_EQ(ZBCore::Zemble::GetGameSettings()->loadGameSettings->timeoutOnSubsequentBoots, 1000)
        << "the packaged settings";

    // Back in the same process: the waiting create goes out, then the settings.
    StartBackend(port);
    ASSERT_TRUE(RunUntil([&] { return m_updates == 1; }));
    EXPECT_FALSE(PlayerID().empty());
    // However often the call was tried while the backend was down, only one player may come of it.
    EXPECT_EQ(m_backend->Calls().Find("POST", "users").size(), 1u);

    // A consent given offline is saved with the cache and sent after a restart.
    m_backend->Stop();
    ZBServer::Requests::GDPRServer gdpr;
    gdpr.UpdateGDPRAgreed("privacy-v1", true, 1700000000000);
    Run(30);
    // Quitting in the regular way ends the run with the consent still unsent, so what the next
    // boot sends must come from storage.
    m_world->GetWorld().Quit();
    StartBackend(port);
    // Cleared before the boot, so the consent found below was sent by the new run.
    m_backend->Calls().Clear();
    Boot();
    ASSERT_TRUE(RunUntil([&] { return !m_backend->Calls().Find("PUT", "gdpr/consent").empty(); }));
    // The first entry exists, since the wait above ended only once the list was no longer empty.
    EXPECT_EQ(m_backend->Calls().Find("PUT", "gdpr/consent")[0].code, 203);
}

}  // namespace
