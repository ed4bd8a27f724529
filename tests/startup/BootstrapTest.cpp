/*
 * Runs the game's start-up in small test worlds and checks what it leaves behind: services ready
 * before game objects wake, one surviving bootstrap, saved data that outlives its world, and a
 * halt when two buckets declare the same key. The tests load a JSON scene whose Bootstrap lists
 * inactive objects to switch on, and a probe on one of them copies what it sees into static fields
 * for the test to read. The fixture owns the store, device and folder the worlds share, and its
 * TearDown reads the captured log, so an unexpected error line also fails a test.
 */
#include <gtest/gtest.h>

#include "core/CoreRegistration.h"
#include "core/interfaces/SaveDataInterface.h"
#include "core/registry/Zemble.h"
#include "core/save/SaveDataManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/world/Platform.h"
#include "startup/Bootstrap.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace {

using ZBCore::Zezarude;

// Records, in its creation hook, what the start-up had made by then.
class StartUpProbe : public Engine::Component {
public:
    // The checks run at the moment the object is activated. Made after the load instead, they
    // could not tell a service created before the wake from one created just after it.
    void Awake() override {
        sawCore = Zezarude::Core() != nullptr && Zezarude::Core()->GetSaveDataManager() != nullptr &&
                  Zezarude::Core()->GetSaveDataManager()->IsInitialised();
        sawEveryGroup = Zezarude::Server() && Zezarude::Audio() && Zezarude::Haptics() && Zezarude::Analytics() &&
                        Zezarude::Localisation() && Zezarude::GameSettings() && Zezarude::GDPR() &&
                        Zezarude::Rating() && Zezarude::GameCore() && Zezarude::Ads() && Zezarude::CrossPromotion();
        // The fallback of -1 keeps a key that is not there distinct from a stored count of 0.
        bootsAtAwake = ZBCore::Zemble::GetInt("stats_boot_count", -1);
        ++awakeCount;
    }
    // Static because the scene loader creates the component and the results must be readable
    // without an instance. They would carry over from test to test, so SetUp resets them.
    static inline bool sawCore = false;
    static inline bool sawEveryGroup = false;
    static inline int bootsAtAwake = -1;
    static inline int awakeCount = 0;
};

// Declares a key the core's use-statistics bucket already declares.
class ClashingBucket : public ZBCore::BucketBase {
public:
    void AddKeys(ZBCore::KeyBucketDict& keys) override { AddKey(keys, "stats_boot_count"); }
    std::string_view GetBucketKey() const override { return "BUCKET_CLASH"; }
};

// Takes the %SAVE% slot of the main scene, so the clashing bucket arrives by the same route as a
// project's own buckets.
class ClashingSaveInterface : public ZBCore::SaveDataInterface {
public:
    void CreateProjectBuckets(std::vector<std::unique_ptr<ZBCore::BucketBase>>& buckets) override {
        buckets.push_back(std::make_unique<ClashingBucket>());
    }
};

// Objects 10 and 20 start inactive and stand in m_sceneExecutionOrder, so a wake or an active flag
// on them shows that the start-up got that far. The loader resolves the refs by object id.
constexpr const char* kMainScene = R"({"objects": [
  {"id": 1, "name": "Bootstrap", "components": [
    {"type": "Bootstrap", "m_saveDataInterface": {"ref": 2, "component": "SaveDataInterface"},
     "m_sceneExecutionOrder": [{"ref": 10}, {"ref": 20}]}],
   "children": [{"id": 2, "name": "Interfaces", "components": [{"type": "%SAVE%"}]}]},
  {"id": 10, "name": "Game", "active": false, "components": [{"type": "StartUpProbe"}]},
  {"id": 20, "name": "Later", "active": false}
]})";

std::string MainScene(const std::string& saveInterface = "SaveDataInterface") {
    std::string text = kMainScene;
    // The 6 is the length of %SAVE%, and must change along with the placeholder.
    text.replace(text.find("%SAVE%"), 6, saveInterface);
    return text;
}

class BootstrapTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ZBCore::RegisterCoreTypes();
        ZBCore::RegisterStartupTypes();
        Engine::RegisterComponent<StartUpProbe>("StartUpProbe");
        Engine::RegisterComponent<ClashingSaveInterface>("ClashingSaveInterface");
    }
    void SetUp() override {
        StartUpProbe::sawCore = StartUpProbe::sawEveryGroup = false;
        StartUpProbe::bootsAtAwake = -1;
        StartUpProbe::awakeCount = 0;
    }

    // The test content has no server environments: every start-up says, once, that
    // backend calls will fail, and nothing else goes wrong.
    void TearDown() override {
        std::size_t missingBackend = 0;
        // Worlds are locals of the test bodies, so they are gone by now and errors logged during
        // their destruction are checked as well.
        for (const Engine::LogLine& line : m_log.Lines()) {
            if (line.level != Engine::LogLevel::Error) continue;
            if (line.message.find("no base address for the LIVE environment") != std::string::npos) {
                ++missingBackend;
            } else if (!m_otherErrorsExpected) {
                ADD_FAILURE() << line.tag << ": " << line.message;
            }
        }
        EXPECT_EQ(missingBackend, m_startUps) << "one line per start-up";
    }

    // A world with the platform the app would hand it.
    std::unique_ptr<TestSupport::TestWorld> MakeWorld() {
        auto world = std::make_unique<TestSupport::TestWorld>();
        // The world gets a pointer to the fixture's platform and must not outlive it. Worlds made
        // one after the other in a test share its store, which is how a restart is imitated.
        world->GetWorld().SetPlatform(&m_platform);
        return world;
    }

    Engine::LogCapture m_log;
    // A test must set this to the number it expects; left at 0, a single backend line fails the
    // test in TearDown.
    std::size_t m_startUps = 0;  // start-ups that reach the server module
    bool m_otherErrorsExpected = false;
    std::unique_ptr<Engine::PreferenceStore> m_prefs = Engine::PreferenceStore::InMemory();
    Engine::Device m_device{Engine::DeviceFacts{}};
    // Each test its own data folder: tests run in parallel, and a shared one makes them race on the same files.
    TestSupport::TempDir m_dataFolder;
    // Declared after the folder, store and device because members are initialised in declaration
    // order and this one is built from all three.
    Engine::Platform m_platform{m_dataFolder.Path(), m_prefs.get(), &m_device};
};

TEST_F(BootstrapTest, EveryServiceExistsBeforeAnyGameObjectWakes) {
    m_startUps = 1;
    auto world = MakeWorld();
    world->LoadSceneJson(MainScene(), "Main");
    EXPECT_EQ(StartUpProbe::awakeCount, 1);
    EXPECT_TRUE(StartUpProbe::sawCore);
    EXPECT_TRUE(StartUpProbe::sawEveryGroup);
    EXPECT_EQ(StartUpProbe::bootsAtAwake, 1);
    // This object has no component to report back, so its active flag is the evidence that the
    // second entry of the order was handled.
    EXPECT_TRUE(world->Find("Later")->ActiveSelf());
    ASSERT_NE(ZBCore::Bootstrap::Instance(), nullptr);
    EXPECT_FALSE(ZBCore::Bootstrap::Instance()->StartUpFailed());
}

TEST_F(BootstrapTest, ASecondBootstrapRemovesItselfAndTouchesNothing) {
    m_startUps = 1;  // the second one stops before any module
    auto world = MakeWorld();
    world->LoadSceneJson(MainScene(), "Main");
    ZBCore::Bootstrap* first = ZBCore::Bootstrap::Instance();
    ZBCore::CoreAccess* core = Zezarude::Core();
    world->LoadSceneJson(R"({"objects": [{"name": "Bootstrap2", "components": [{"type": "Bootstrap"}]}]})", "Later");
    // Gives the world a frame to finish removing the duplicate before Find looks for it.
    world->Step();
    EXPECT_EQ(ZBCore::Bootstrap::Instance(), first);
    EXPECT_EQ(Zezarude::Core(), core);
    EXPECT_EQ(world->Find("Bootstrap2"), nullptr);
    // Still 1: a second run through the modules would have counted another boot.
    EXPECT_EQ(ZBCore::Zemble::GetInt("stats_boot_count", -1), 1);
}

TEST_F(BootstrapTest, PauseAndQuitWriteTheBucketsAndTearDownReleasesTheGroups) {
    m_startUps = 2;
    {
        auto world = MakeWorld();
        world->LoadSceneJson(MainScene(), "Main");
        ZBCore::Zemble::SetBool("MUSIC_ENABLED", true);
        world->GetWorld().SetApplicationPaused(true);
        EXPECT_FALSE(m_prefs->GetString("Audio").empty());
        // Set after the pause has written, so the pause's save cannot be what carries this value
        // to the second world below.
        ZBCore::Zemble::SetBool("SFX_ENABLED", true);
        world->GetWorld().Quit();
        EXPECT_NE(m_prefs->GetString("Audio").find("compressed"), std::string::npos);
    }
    // The inner scope has destroyed the first world, and the static accessor must not keep
    // pointing at its core.
    EXPECT_EQ(Zezarude::Core(), nullptr);
    // A new process on the same store sees what the first one saved.
    auto world = MakeWorld();
    world->LoadSceneJson(MainScene(), "Main");
    EXPECT_TRUE(ZBCore::Zemble::GetBool("SFX_ENABLED", false));
    EXPECT_EQ(ZBCore::Zemble::GetInt("stats_boot_count", -1), 2);
}

TEST_F(BootstrapTest, AKeyDeclaredTwiceStopsStartUp) {
    m_otherErrorsExpected = true;  // asserted below; start-up stops before the server module
    Engine::LogCapture log;
    auto world = MakeWorld();
    world->LoadSceneJson(MainScene("ClashingSaveInterface"), "Main");
    ASSERT_NE(ZBCore::Bootstrap::Instance(), nullptr);
    EXPECT_TRUE(ZBCore::Bootstrap::Instance()->StartUpFailed());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "stats_boot_count"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "BUCKET_CLASH"));
    EXPECT_EQ(StartUpProbe::awakeCount, 0);  // the game never starts
}

}  // namespace
