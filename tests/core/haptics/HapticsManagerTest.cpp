// The haptics service: the switch and the support flag gate every pulse, bursts in
// game or real time, the memory rule of the platform back-end and the UI tick.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/haptics/HapticsManager.h"
#include "core/haptics/HapticsPlatform.h"
#include "core/save/SaveDataManager.h"
#include "engine/platform/Device.h"
#include "engine/platform/HapticsOutput.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/world/Platform.h"
#include "tests/support/WorldFixture.h"

namespace {

using ZBHaptics::HapticType;

// Keeps the raw type numbers in the order they arrive. The vector belongs to the fixture, so it
// can be read although the manager owns this object.
class RecordingHaptics final : public ZBHaptics::HapticsBase {
public:
    explicit RecordingHaptics(std::vector<std::int32_t>& pulses, bool supported = true)
        : m_pulses(pulses), m_supported(supported) {}
    bool IsSupported() override { return m_supported; }
    void Trigger(std::int32_t type) override { m_pulses.push_back(type); }

private:
    std::vector<std::int32_t>& m_pulses;
    bool m_supported;
};

class HapticsManagerTest : public TestSupport::WorldFixture {
protected:
    HapticsManagerTest() { EXPECT_TRUE(m_save.Initialise(nullptr)); }

    // Each call adds another manager, but all of them share the save data and m_pulses. Pulses of
    // an earlier manager therefore still count in later checks.
    ZBHaptics::HapticsManager& Make(bool supported = true) {
        auto& haptics = Create("Haptics").AddComponent<ZBHaptics::HapticsManager>();
        haptics.Initialise(&m_save, std::make_unique<RecordingHaptics>(m_pulses, supported));
        return haptics;
    }

    // Must come before m_save, which keeps a reference to it.
    std::unique_ptr<Engine::PreferenceStore> m_prefs = Engine::PreferenceStore::InMemory();
    ZBCore::SaveDataManager m_save{*m_prefs};
    std::vector<std::int32_t> m_pulses;
};

TEST_F(HapticsManagerTest, PulsesNeedTheSwitchAndSupport) {
    auto& haptics = Make();
    EXPECT_TRUE(haptics.Enabled()) << "a fresh install vibrates";
    haptics.Trigger(HapticType::HEAVY);
    haptics.SetEnabled(false);
    haptics.Trigger(HapticType::LIGHT);
    // Asked with a default of true, so false can only be the stored value.
    EXPECT_FALSE(m_save.GetBool("haptic_enabled", "", true));
    haptics.SetEnabled(true);
    haptics.Trigger(HapticType::FAIL);
    // HEAVY is 3 and FAIL is 7. The LIGHT pulse, 1, was asked for while the switch was off and is
    // dropped, not held back until the switch is on again.
    EXPECT_EQ(m_pulses, (std::vector<std::int32_t>{3, 7}));

    // The saved switch is on at this point, so the support flag alone has to stop both the single
    // pulse and the burst. The count stays at the 2 from above.
    auto& unsupported = Make(false);
    EXPECT_FALSE(unsupported.Supported());
    unsupported.Trigger(HapticType::HEAVY);
    unsupported.TriggerBurst(5, 0.1f, HapticType::HEAVY, false);
    StepSeconds(1.0);
    EXPECT_EQ(m_pulses.size(), 2u);
}

TEST_F(HapticsManagerTest, BurstsRunTheirRoundsInGameOrRealTime) {
    auto& haptics = Make();
    haptics.TriggerBurst(0, 0.1f, HapticType::MEDIUM, false);
    Step(3);
    EXPECT_TRUE(m_pulses.empty()) << "no rounds, no pulse";

    haptics.TriggerBurst(15, 0.1f, HapticType::MEDIUM, false);
    EXPECT_EQ(m_pulses.size(), 1u) << "the first pulse is immediate";
    // The first of the 15 pulses comes with the call and the other 14 follow 0.1 s apart, so the
    // last is due at about 1.4 s.
    StepSeconds(1.6);
    EXPECT_EQ(m_pulses.size(), 15u) << "15 pulses within about 1.5 s";

    // Stopped game time holds a game-time burst; a real-time one goes on.
    m_pulses.clear();
    GetWorld().Time().SetTimeScale(0.0f);
    haptics.TriggerBurst(4, 0.1f, HapticType::LIGHT, false);
    haptics.TriggerBurst(4, 0.1f, HapticType::SUCCESS, true);
    StepSeconds(1.0);
    // LIGHT is 1: with game time stopped, only the immediate pulse of that burst arrives. SUCCESS
    // is 5: its other three rounds need 0.3 s of real time, well inside the 1 s stepped.
    EXPECT_EQ(std::count(m_pulses.begin(), m_pulses.end(), 1), 1);
    EXPECT_EQ(std::count(m_pulses.begin(), m_pulses.end(), 5), 4);
    GetWorld().Time().SetTimeScale(1.0f);

    // Switched off mid-burst: the rest of the rounds run out without vibrating.
    m_pulses.clear();
    haptics.TriggerBurst(10, 0.2f, HapticType::HEAVY, false);
    haptics.SetEnabled(false);
    // Ten rounds 0.2 s apart take about 1.8 s, so the burst is over by now. Only HEAVY, 3, is
    // counted, which keeps any rounds left from the held LIGHT burst out of the result.
    StepSeconds(2.5);
    EXPECT_EQ(std::count(m_pulses.begin(), m_pulses.end(), 3), 1);
}

TEST_F(HapticsManagerTest, ThePlatformBackEndNeedsMoreThan1023MegabytesAndPassesTheKind) {
    struct Case {
        int memoryMB;
        bool supported;
    };
    // 1024 and 1023 sit on either side of the limit, so a comparison that is off by one fails on
    // one of them.
    for (const Case c : {Case{1024, true}, Case{1023, false}, Case{8192, true}}) {
        Engine::DeviceFacts facts;
        facts.systemMemoryMB = c.memoryMB;
        Engine::Device device(facts);
        Engine::Platform platform{"/nonexistent", nullptr, &device};
        GetWorld().SetPlatform(&platform);
        ZBHaptics::HapticsPlatform backEnd(GetWorld());
        EXPECT_EQ(backEnd.IsSupported(), c.supported) << c.memoryMB;
        // The world holds a pointer to a platform that lives in this loop body, so it is taken
        // back before the platform and its device go out of scope.
        GetWorld().SetPlatform(nullptr);
    }

    class Recorder final : public Engine::HapticsOutput {
    public:
        explicit Recorder(std::vector<Engine::HapticPulse>& out) : m_out(out) {}
        bool IsSupported() const override { return true; }
        void Pulse(Engine::HapticPulse pulse) override { m_out.push_back(pulse); }

    private:
        std::vector<Engine::HapticPulse>& m_out;
    };
    std::vector<Engine::HapticPulse> pulses;
    // The world takes ownership of the recorder, so the pulses are read through the local vector
    // it refers to.
    Engine::HapticsOutput::Install(GetWorld(), std::make_unique<Recorder>(pulses));
    ZBHaptics::HapticsPlatform backEnd(GetWorld());
    backEnd.Trigger(static_cast<std::int32_t>(HapticType::SUCCESS));
    backEnd.Trigger(42);
    // SUCCESS maps to its own pulse, while 42, which is no known kind, comes out as Medium instead
    // of being dropped.
    EXPECT_EQ(pulses, (std::vector<Engine::HapticPulse>{Engine::HapticPulse::Success, Engine::HapticPulse::Medium}));
}

}  // namespace
