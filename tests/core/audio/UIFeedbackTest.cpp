// The click and the tick every pressed UI control gives: the sound list's AutoButton
// one-shot and a selection pulse, each skipped for controls tagged against it, for
// presses on no control, and while its switch is off.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/audio/AudioAutoButton.h"
#include "core/audio/AudioInterface.h"
#include "core/audio/AudioManager.h"
#include "core/audio/AudioRegistration.h"
#include "core/haptics/HapticsManager.h"
#include "core/registry/Zezarude.h"
#include "core/save/SaveDataManager.h"
#include "engine/animation/AnimationRegistration.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UIRegistration.h"
#include "engine/ui/UISystem.h"
#include "tests/support/WavBytes.h"
#include "tests/support/WorldFixture.h"

namespace {

// Counts a pulse of type 0 as 1 and one of another type as 100. A tick of the wrong kind therefore
// cannot pass as the single tick a case expects.
class Pulses final : public ZBHaptics::HapticsBase {
public:
    explicit Pulses(int& count) : m_count(count) {}
    bool IsSupported() override { return true; }
    void Trigger(std::int32_t type) override { m_count += type == 0 ? 1 : 100; }

private:
    int& m_count;
};

// On the 1080 x 1920 screen the centre is (540, 960), and m_anchoredPosition is an offset from it.
// Plain at +400 is therefore pressed at y 1360, NoClick at 960, NoTick at -400 at 560 and Picture
// at -800 at 160. The controls are 400 wide and 200 high, so they do not overlap. Label covers the
// middle of Plain, so a press there lands on the child and has to find the button above it.
constexpr const char* kButtons = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Plain", "components": [
       {"type": "RectTransform", "m_sizeDelta": [400, 200], "m_anchoredPosition": [0, 400]},
       {"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "Label", "components": [
       {"type": "RectTransform", "m_sizeDelta": [300, 100]}, {"type": "Image"}]}]},
    {"name": "NoClick", "tag": "DontTriggerAutoButtonSound", "components": [
       {"type": "RectTransform", "m_sizeDelta": [400, 200]}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "NoTick", "tag": "DontTriggerHaptic", "components": [
       {"type": "RectTransform", "m_sizeDelta": [400, 200], "m_anchoredPosition": [0, -400]},
       {"type": "Image"}, {"type": "Button"}]},
    {"name": "Picture", "components": [
       {"type": "RectTransform", "m_sizeDelta": [400, 200], "m_anchoredPosition": [0, -800]}, {"type": "Image"}]}
  ]}]})";

class UIFeedbackTest : public TestSupport::WorldFixture {
protected:
    // The component types are registered first because the scene text names its components by
    // type. The scene is loaded last, once the services its controls use are in place.
    UIFeedbackTest() {
        Engine::RegisterUITypes();
        Engine::RegisterAnimationTypes();
        ZBAudio::RegisterAudioTypes();
        Engine::RegisterComponent<ZBHaptics::HapticsManager>("HapticsManager");
        WriteResource("Sounds/Click", TestSupport::WavBytes(0.05), ".wav");
        Engine::InputSystem::Of(GetWorld()).SetScreenSize({1080.0f, 1920.0f});
        EXPECT_TRUE(m_save.Initialise(nullptr));

        auto& del = Create("Interfaces").AddComponent<ZBAudio::AudioInterface>();
        // Two snapshots are enough here: the test switches off effects only, which selects
        // "MusicOnly" with SFX at 0.
        del.m_audioMixer = std::make_shared<Engine::AudioMixerAsset>(
            Engine::AudioMixerAsset{.groups = {{"Master", ""}, {"Music", ""}, {"SFX", ""}},
                                    .snapshots = {{"All", {}}, {"MusicOnly", {{"SFX", 0.0f}}}}});
        del.m_allSnapshot = "All";
        del.m_musicSnapshot = "MusicOnly";
        del.m_audioSoundList = std::make_shared<ZBAudio::AudioSoundList>();
        del.m_audioSoundList->AutoButton = {"Sounds/Click", 1.0f};
        m_audio.Initialise(&del);
        auto& haptics = Create("Haptics").AddComponent<ZBHaptics::HapticsManager>();
        // The manager takes ownership of the recorder, which writes to m_ticks through a
        // reference. The tests read m_ticks directly and need no access to the recorder.
        haptics.Initialise(&m_save, std::make_unique<Pulses>(m_ticks));
        Create("Clicker").AddComponent<ZBAudio::AudioAutoButton>();
        // The registry is one instance for the whole process, so whatever an earlier test left in
        // it is dropped before this fixture's services go in.
        ZBCore::Zezarude::Instance().ReleaseAllGroups();
        ZBCore::Zezarude::Instance().InitialiseAudioZezarude(&m_audio);
        ZBCore::Zezarude::Instance().InitialiseHapticsZezarude(&haptics);
        EXPECT_NE(LoadSceneJson(kButtons), nullptr);
    }
    // The registry was given pointers to m_audio and to the haptics component. The destructor body
    // runs before the members are destroyed, so they are released while still alive.
    ~UIFeedbackTest() override { ZBCore::Zezarude::Instance().ReleaseAllGroups(); }

    // Presses at a screen point; answers the clicks heard in that frame.
    int Press(Engine::Vector2 at) {
        // A new capture for each press, so clicks from earlier presses are not counted.
        Engine::LogCapture log;
        auto& input = Engine::InputSystem::Of(GetWorld());
        input.Press(0, at);
        // The press gets a frame of its own before the release, so that the two are not handled in
        // the same step.
        Step();
        input.Release(0, at);
        Step();
        int clicks = 0;
        // Compares the whole message, so a click on another channel or with another sound counts
        // as 0. Channel 2 is SFX, the third group of the mixer.
        for (const Engine::LogLine& line : log.Lines()) clicks += line.message == "one-shot Sounds/Click channel 2";
        return clicks;
    }

    std::unique_ptr<Engine::PreferenceStore> m_prefs = Engine::PreferenceStore::InMemory();
    ZBCore::SaveDataManager m_save{*m_prefs};
    ZBAudio::AudioManager m_audio{GetWorld(), &m_save};
    int m_ticks = 0;
};

TEST_F(UIFeedbackTest, PressedControlsClickAndTickUnlessTaggedOrSwitchedOff) {
    struct Case {
        const char* what;
        Engine::Vector2 at;
        int clicks;
        int ticks;
    };
    const Case cases[] = {
        {"a button (through its child)", {540, 1360}, 1, 1},
        {"tagged against the click", {540, 960}, 0, 1},
        {"tagged against the tick", {540, 560}, 1, 0},
        {"a picture, not a control", {540, 160}, 0, 0},
        {"nothing", {40, 1900}, 0, 0},
    };
    for (const Case& c : cases) {
        // The recorder keeps adding up over presses, so the count is reset for each row.
        m_ticks = 0;
        EXPECT_EQ(Press(c.at), c.clicks) << c.what;
        EXPECT_EQ(m_ticks, c.ticks) << c.what;
    }
    // Depends on the row order: the last press was the one at (40, 1900), left of the controls,
    // which span x 340 to 740.
    EXPECT_EQ(Engine::UISystem::Of(GetWorld()).SelectedObject(), nullptr) << "a press on nothing deselects";

    // Effects off: no click; haptics off: no tick.
    m_audio.SetSFXEnabled(false);
    ZBCore::Zezarude::Haptics()->SetEnabled(false);
    m_ticks = 0;
    // The same point gave one click and one tick in the first row, so 0 and 0 here come from the
    // switches.
    EXPECT_EQ(Press({540, 1360}), 0);
    EXPECT_EQ(m_ticks, 0);
}

}  // namespace
