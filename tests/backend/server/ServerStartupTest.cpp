// Start-up: the installation, the version the cache was prepared for, and calls that
// wait across a restart.

#include <fstream>

#include "core/CoreVersion.h"
#include "engine/platform/CrashReporter.h"
#include "tests/backend/server/ServerFixture.h"

namespace ServerTests {
namespace {

using ZBServer::Server::AuthDetails;

// Starts only the backend; each test starts the queue itself. Preferences and the data folder
// belong to the fixture and outlive a StartServer call, so a second start finds what the first one
// stored.
class ServerStartup : public ServerTest {};

TEST_F(ServerStartup, AFirstStartMakesTheInstallationAndLaterStartsKeepIt) {
    Server& first = StartServer();
    // Copied, because the next StartServer destroys the queue that `first` refers to.
    const std::string installId = first.GetInstallID();
    EXPECT_EQ(installId.size(), 44u);
    EXPECT_TRUE(first.IsNewInstallation());
    EXPECT_TRUE(first.IsCurrentEnvironmentLive());
    EXPECT_EQ(m_prefs->GetInt(Server::CURRENT_SERVER_ENVIROMENT), 3) << "0 becomes LIVE and is stored";
    EXPECT_EQ(m_prefs->GetString(Server::INSTALLED_ON_VERSION_KEY), ZBCore::APPLICATION_VERSION);
    EXPECT_EQ(m_prefs->GetString(AuthDetails::AUTH_GAME_EDITION_VERSION), ZBCore::APPLICATION_VERSION);
    EXPECT_EQ(m_prefs->GetString(AuthDetails::AUTH_GAME_EDITION_ID), "android");

    Server& second = StartServer();
    EXPECT_EQ(second.GetInstallID(), installId);
    EXPECT_FALSE(second.IsNewInstallation());
    EXPECT_FALSE(second.IsNewVersion());

    // An update: the stored version is older than the application's.
    m_prefs->SetString(AuthDetails::AUTH_GAME_EDITION_VERSION, "1.0.0.1000");
    // Without this key the start has to fill in the installed version again. It takes the stored
    // 1.0.0.1000, not the application's version, since the installation is older than the update.
    m_prefs->DeleteKey(Server::INSTALLED_ON_VERSION_KEY);
    Server& updated = StartServer();
    // Start-up has already overwritten the stored version by now, so this answer rests on the
    // value found before that.
    EXPECT_TRUE(updated.IsNewVersion());
    EXPECT_FALSE(updated.IsNewInstallation());
    EXPECT_EQ(m_prefs->GetString(Server::INSTALLED_ON_VERSION_KEY), "1.0.0.1000");
    EXPECT_EQ(m_prefs->GetString(AuthDetails::AUTH_GAME_EDITION_VERSION), ZBCore::APPLICATION_VERSION);
}

TEST_F(ServerStartup, ACallKeptOnDiskIsSentAfterARestart) {
    StartServer();
    CreatePlayer();
    // Turned off only after CreatePlayer, which needs an answer from the backend. The queue asks
    // through a callback that reads this member, so the change also holds for the queue started
    // next.
    m_network = false;
    Request kept = LevelsCall();
    kept.retryRequestFromDisk = true;
    Outcome unheard;
    Queue(kept, unheard);
    StepRealSeconds(2.0);
    EXPECT_FALSE(unheard.Done()) << "no network: the call waits";
    // Must come before the restart: the waiting call is otherwise held by the queue that
    // StartServer destroys.
    m_server->DoOnApplicationPause(true);

    StartServer();
    ASSERT_EQ(m_server->GetRequestQueue().Size(), 1u);
    m_network = true;
    std::shared_ptr<ZBServer::Server::ServerQueueItem> item;
    // Takes the single entry without needing its key. The shared pointer keeps the item readable
    // even if a later pass empties the queue.
    m_server->GetRequestQueue().ForEach([&](const std::string&, const auto& entry) { item = entry; });
    EXPECT_TRUE(item->request.retryRequestFromDisk);
    // Callbacks cannot be stored on disk, so `unheard` will not hear this answer; the item's
    // status tells when the call has ended.
    ASSERT_TRUE(RunUntil([&] { return item->status == ZBServer::Server::QueueStatus::FINISHED; }));
    const auto answer = m_server->GetServerCache().GetStoredAnswer(item->cacheKey);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->GetNumHits(), 10);
}

TEST_F(ServerStartup, ACacheFileThatCannotBeWrittenIsReportedToTheCrashReporter) {
    Engine::CrashReporter reporter(m_dataDir.Path());
    // A regular file at this path makes it impossible to create anything beneath it. The temporary
    // stream closes at the end of the statement, so the file exists before the server starts.
    std::ofstream(m_dataDir / "not-a-folder") << "a file where the data folder should be";
    ZBServer::Server::ServerSettings settings = Settings();
    settings.dataFolder = m_dataDir / "not-a-folder";
    settings.crashReporter = &reporter;
    settings.vendorId = [] { return std::string("vendor-7"); };
    // Built directly because StartServer would use the unchanged Settings(), with the usable data
    // folder and no reporter.
    m_server = std::make_unique<Server>(std::move(settings));
    m_server->Initialise(&m_delegate);
    m_server->GetAuthDetails().SetAuthPlayerId("player-9");

    EXPECT_FALSE(m_server->WriteOutCache(false));
    std::ifstream log(reporter.FilePath());
    const std::string text{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    // The vendor id comes from the callback in the settings and the player id from the auth
    // details, so both must reach the report.
    EXPECT_NE(text.find("log WriteOutSerializeCache failed, vendorID: vendor-7, playerID: player-9"), std::string::npos)
        << text;
    EXPECT_NE(text.find("non-fatal WriteOutSerializeCache"), std::string::npos) << text;
}

}  // namespace
}  // namespace ServerTests
