// The settings fetch against the reference backend: packaged settings first, the
// cached copy at once, a fetch when read and stale, a new player's fetch at once, and
// answers that are not good settings leaving the last good ones in force.

#include <fstream>

#include "backend/events/ServerEvents.h"
#include "backend/response/ResponseObjectHandler.h"
#include "core/events/GameSettingsEvents.h"
#include "core/registry/Zezarude.h"
#include "engine/json/JsonText.h"
#include "settings/SettingsRegistration.h"
#include "settings/document/GameSettings.h"
#include "settings/fetch/GameSettingsManager.h"
#include "tests/backend/server/ServerFixture.h"

namespace SettingsTest {
namespace {

using ZBGameSettings::GameSettings::GameSettings;
using ZBGameSettings::GameSettings::GameSettingsEvents;
using ZBGameSettings::GameSettings::GameSettingsManager;

// Counted in milliseconds like m_deviceNow, so 9 * kMinute adds 540000 to the clock and 11 *
// kMinute adds 660000, one value on each side of the ten-minute limit.
constexpr std::int64_t kMinute = 60000;

// The packaged settings, as the scene's interface component hands them over.
class Packaged : public GameSettingsManager::IDelegate {
public:
    Packaged() {
        // Filled while still mutable, then moved into the pointer to const that GetGameSettings
        // hands out, so no reader can change it.
        auto settings = std::make_shared<GameSettings>();
        settings->abGroup = "packaged";
        // The same ID a fetched document ends up with when the file names none. The test with
        // "othergame" depends on the two being different.
        settings->gameID = "palvern";
        m_settings = std::move(settings);
    }
    std::shared_ptr<const GameSettings> GetGameSettings() const override { return m_settings; }

private:
    std::shared_ptr<const GameSettings> m_settings;
};

// Each test owns a settings file that the backend serves and a device clock that moves only when
// the test assigns m_deviceNow. A test therefore changes the answer by rewriting the file and
// makes settings old by adding minutes, without waiting in real time.
class GameSettingsFetch : public ServerTests::ServerTest {
protected:
    void SetUp() override {
        ZBGameSettings::RegisterGameSettingsTypes();
        // The file has to be there before the backend starts on it. The 1500 is the value the
        // first test later reads back through GetLoadGameSettingsTimeout.
        WriteSettings(R"({"abGroup": "remote-1", "loadGameSettings": {"timeoutOnSubsequentBoots": 1500}})");
        StartBackend(RefBackend::DefaultSeedFile(), m_settingsFile);
        GameSettingsEvents::GameSettingsUpdated.Add(this, [this] { ++m_updates; });
    }
    void TearDown() override {
        // The listener captures this, so it has to go before the fixture does. The registry was
        // given plain pointers to the manager and the server, so its groups are released before
        // the base class tears down its part.
        GameSettingsEvents::GameSettingsUpdated.RemoveAll(this);
        m_manager.reset();
        ZBCore::Zezarude::Instance().ReleaseAllGroups();
        ServerTest::TearDown();
    }

    void WriteSettings(const std::string& text) {
        // Truncating replaces the whole document, so keys from an earlier write cannot linger. The
        // stream closes when the method returns, which puts the text on disk before the next
        // request.
        std::ofstream out(m_settingsFile, std::ios::binary | std::ios::trunc);
        out << text;
    }

    // A start: the queue, the server group and the settings manager on the same data.
    void Start(bool withPlayer = true) {
        // On a second call within a test this ends the previous run first, so the new manager
        // starts with no memory of earlier fetches and can only learn of them from the stored
        // data.
        m_manager.reset();
        ZBCore::Zezarude::Instance().ReleaseAllGroups();
        StartServer();
        // A repeated start finds the player already stored and keeps it; only the first one on
        // empty data creates one.
        if (withPlayer && !m_server->GetHasAuthPlayer()) CreatePlayer();
        ZBCore::Zezarude::Instance().InitialiseServerZezarude(m_server.get(), nullptr, nullptr);
        // The clock is a callback that reads m_deviceNow at each call, so a later change to the
        // field reaches a manager that is already running.
        m_manager = std::make_unique<GameSettingsManager>([this] { return m_deviceNow; });
        m_manager->Initialise(&m_packaged);
        ZBCore::Zezarude::Instance().InitialiseGameSettingsZezarude(m_manager.get());
        // Cleared last, so SettingsCalls counts only what is sent after the start and not what the
        // start itself sent.
        m_backend->Calls().Clear();
    }

    // Reading is also what triggers a fetch when the settings are stale. That is why tests call
    // this and drop the result, and why the value returned can still be the old one while the new
    // one is on its way.
    std::string AbGroup() { return m_manager->GetGameSettings()->abGroup; }
    // Counted at the backend, so a request answered from the cache adds nothing here.
    std::size_t SettingsCalls() const { return m_backend->Calls().Find("GET", "games-settings").size(); }
    // Returns at once when nothing is in flight, so it can also follow a read that is expected to
    // send nothing.
    void Fetched() {
        ASSERT_TRUE(RunUntil([&] { return !m_manager->RequestInFlight(); }));
    }
    std::shared_ptr<GameSettings> Cached() { return m_server->GetObjectFromCache<GameSettings>("settings"); }

    // Declared before m_settingsFile, whose initialiser builds its path from this folder.
    TestSupport::TempDir m_files;
    std::filesystem::path m_settingsFile = m_files / "settings.json";
    Packaged m_packaged;
    std::unique_ptr<GameSettingsManager> m_manager;
    int m_updates = 0;
};

TEST_F(GameSettingsFetch, PackagedFirstThenANewPlayersFetchThenTheCachedCopyAtOnceOnTheNextStart) {
    Start(false);
    EXPECT_EQ(AbGroup(), "packaged") << "before any answer";
    EXPECT_FALSE(m_manager->RequestInFlight()) << "without a player nothing goes out, so the next read may ask again";
    EXPECT_FALSE(m_manager->HasSettings());

    // The player comes first and the event second: the event starts the fetch, and without a
    // player nothing would go out.
    CreatePlayer();
    ZBServer::Events::ServerEvents::SendNewPlayerEvent(nullptr);
    EXPECT_TRUE(m_manager->RequestInFlight()) << "a new player fetches at once";
    Fetched();
    EXPECT_EQ(AbGroup(), "remote-1");
    EXPECT_EQ(m_updates, 1);
    EXPECT_TRUE(m_manager->HasSettings());
    EXPECT_EQ(m_manager->GetLoadGameSettingsTimeout(), std::optional<std::int64_t>(1500));
    EXPECT_TRUE(std::filesystem::exists(m_dataDir / "orvane_cache.dat.gz1")) << "written to disk at once";
    // Exact equality holds because the clock has not been moved since the request.
    EXPECT_EQ(m_manager->LastGameSettingsRequestTime(), m_deviceNow);

    // The next start: the cached copy is in place as soon as the first read is done.
    Start();
    EXPECT_EQ(AbGroup(), "remote-1") << "the stale cached copy is handed over at once";
    EXPECT_TRUE(m_manager->HasSettings());
    EXPECT_EQ(m_updates, 1) << "a cached copy raises no event";
    Fetched();
    // One call, not two: Start cleared the call log, so the first run's fetch no longer counts.
    // m_updates is not cleared and goes from 1 to 2.
    EXPECT_EQ(SettingsCalls(), 1u);
    EXPECT_EQ(m_updates, 2);
}

TEST_F(GameSettingsFetch, AReadRefetchesOnlyAfterTenMinutesAndAChangedFileArrives) {
    Start();
    AbGroup();
    Fetched();
    ASSERT_EQ(SettingsCalls(), 1u);

    WriteSettings(R"({"abGroup": "remote-2"})");
    // Nine minutes after the success the file already differs, so a fetch sent too early would
    // show up both as a second call and as "remote-2".
    m_deviceNow += 9 * kMinute;
    EXPECT_EQ(AbGroup(), "remote-1");
    Fetched();
    EXPECT_EQ(SettingsCalls(), 1u) << "a read within 10 minutes of a success sends nothing";

    // 9 + 2 = 11 minutes since the last success, just past the limit.
    m_deviceNow += 2 * kMinute;
    // This read only starts the fetch; the new group is checked by a second read after the answer
    // has arrived.
    AbGroup();
    Fetched();
    EXPECT_EQ(SettingsCalls(), 2u);
    EXPECT_EQ(AbGroup(), "remote-2");
    EXPECT_EQ(m_updates, 2);
    EXPECT_EQ(m_manager->GetLoadGameSettingsTimeout(), std::nullopt) << "the new file has no loading record";

    // A new player refetches at once, a minute after a success.
    m_deviceNow += kMinute;
    ZBServer::Events::ServerEvents::SendNewPlayerEvent(nullptr);
    Fetched();
    EXPECT_EQ(SettingsCalls(), 3u);
}

TEST_F(GameSettingsFetch, AFreshCachedDocumentAnswersARefetchWithoutNetwork) {
    Start();
    AbGroup();
    Fetched();
    const std::int64_t updatedOn = Cached()->updatedOn;
    ASSERT_GT(updatedOn, 0);
    // With the network off, an answer can only come from the cache, and a request that needs the
    // backend stays in flight.
    m_network = false;

    struct Case {
        std::int64_t minutesAfterChange;
        bool answeredFromCache;
    };
    // Five minutes after the change the cached document still counts as fresh; after twenty it
    // does not.
    for (const Case row : {Case{5, true}, Case{20, false}}) {
        SCOPED_TRACE(row.minutesAfterChange);
        // The server time as the device sees it: the document changed that long ago.
        m_deviceNow = updatedOn - m_server->GetUTCOffset() + row.minutesAfterChange * kMinute;
        const int updatesBefore = m_updates;
        // Asked for directly and not through a read, so the age of the cached document decides the
        // outcome.
        m_manager->RequestGameSettings();
        // Checked with no frame in between: a cached answer arrives inside the call itself and has
        // already raised its update event.
        EXPECT_EQ(m_manager->RequestInFlight(), !row.answeredFromCache);
        EXPECT_EQ(m_updates, updatesBefore + (row.answeredFromCache ? 1 : 0));
        EXPECT_EQ(AbGroup(), "remote-1");
    }
    m_network = true;
    Fetched();
    // One call from the first fetch plus the one held back in the 20-minute row; the 5-minute row
    // sent none.
    EXPECT_EQ(SettingsCalls(), 2u) << "the stale one went out once the network was back";
}

TEST_F(GameSettingsFetch, KeysTheFileLacksTakeTheirCodeDefaults) {
    WriteSettings(R"({"ratingsSettings": {"showAfterXGames": 9}, "links": {"appstoreAndroidURL": "https://store"}})");
    Start();
    AbGroup();
    Fetched();
    const std::shared_ptr<const GameSettings> settings = m_manager->GetGameSettings();
    // "default" and not "packaged": a missing key falls back to the value in code and is not
    // filled from the packaged settings.
    EXPECT_EQ(settings->abGroup, "default");
    EXPECT_EQ(settings->gameID, "palvern");
    // A record that is only partly given keeps its own value, 9, and its other keys take their
    // defaults.
    EXPECT_EQ(settings->ratingsSettings->showAfterXGames, 9);
    EXPECT_TRUE(settings->ratingsSettings->native);
    EXPECT_EQ(settings->ratingsSettings->ratingReviewThreshold, 4);
    EXPECT_EQ(settings->gdpr->euCountries->size(), 29u);
    EXPECT_EQ(settings->gdpr->showGDPRReminderEveryX, 2);
    EXPECT_EQ(settings->links->appstoreAndroidURL, "https://store");
    // Not every missing record is filled in: gdpr comes with its defaults, while this one stays
    // null, so readers have to check it.
    EXPECT_EQ(settings->adSettings, nullptr);
    EXPECT_EQ(m_manager->GetForceConnectionSettings(), std::nullopt);
}

TEST_F(GameSettingsFetch, AnswersThatAreNotGoodSettingsLeaveTheLastGoodOnesAndCacheNothing) {
    Start();
    AbGroup();
    Fetched();
    ASSERT_EQ(AbGroup(), "remote-1");
    const std::int64_t cachedOn = Cached()->updatedOn;

    // A value of the wrong kind: refused whole, with its key named once.
    WriteSettings(R"({"abGroup": "remote-bad", "ratingsSettings": {"enabled": "yes"}})");
    m_deviceNow += 11 * kMinute;
    AbGroup();
    Fetched();
    EXPECT_EQ(AbGroup(), "remote-1");
    EXPECT_EQ(Cached()->updatedOn, cachedOn) << "nothing is cached from it";
    EXPECT_EQ(Cached()->abGroup, "remote-1");
    std::size_t named = 0;
    for (const Engine::LogLine& line : m_log.Lines()) {
        if (line.message.find("ratingsSettings.enabled") != std::string::npos) ++named;
    }
    EXPECT_EQ(named, 1u);
    EXPECT_EQ(m_updates, 1) << "no GameSettingsUpdated for an answer without settings";

    // Cut short: the call fails, the settings stay, the next read asks again.
    WriteSettings(R"({"abGroup": "remote-3"})");
    AddFault(RefBackend::FaultKind::Truncated, 0, "games-settings");
    m_deviceNow += 11 * kMinute;
    AbGroup();
    Fetched();
    EXPECT_EQ(AbGroup(), "remote-1");
    EXPECT_EQ(Cached()->abGroup, "remote-1");
    EXPECT_TRUE(m_log.Contains(Engine::LogLevel::Warning, "the settings call failed"));
    // The clock has not moved since the failed call, so this fetch goes out only because the
    // failure did not count as a fetch.
    AbGroup();
    Fetched();
    EXPECT_EQ(AbGroup(), "remote-3") << "a failed fetch leaves the last fetch time, so the next read asks";

    // An answer without a settings document changes nothing and raises nothing.
    const auto empty = Engine::Json::Read(R"({"hits": {}, "order": []})");
    const int updates = m_updates;
    // Handed straight to the success callback, which tests a well-formed answer with no documents
    // in it without involving the backend.
    m_manager->GetGameSettingsSuccess(
        std::make_shared<ZBServer::Server::ResponseObjectHandler>(*empty->AsObject(), m_server->GetServerCache()));
    EXPECT_EQ(AbGroup(), "remote-3");
    EXPECT_EQ(m_updates, updates);
    EXPECT_TRUE(m_log.Contains(Engine::LogLevel::Warning, "holds no settings document"));
}

TEST_F(GameSettingsFetch, AnotherGamesSettingsNeverReplaceTheCachedOnes) {
    Start();
    AbGroup();
    Fetched();
    // The document is well formed and differs in its gameID, so that ID alone is the reason to
    // refuse it.
    WriteSettings(R"({"gameID": "othergame", "abGroup": "theirs"})");
    m_deviceNow += 11 * kMinute;
    AbGroup();
    Fetched();
    EXPECT_EQ(Cached()->abGroup, "remote-1");
    EXPECT_EQ(AbGroup(), "remote-1");
}

}  // namespace
}  // namespace SettingsTest
