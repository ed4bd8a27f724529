/*
 * Checks how mail text is escaped, then tries the pop-ups built from the templates in the source
 * tree's content folder instead of ones written by the test. The fixture wires a canvas, a
 * CoreUIInterface and a CoreUI, and fills the core group with that CoreUI alone. The tests then
 * press the handlers of the settings pop-up directly and look at its switches, at the address
 * opened or at the information pop-up shown instead. The last test builds each core template in
 * turn and measures its texts and buttons.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/ui/PopUpInfo.h"
#include "core/ui/PopUpSettings.h"
#include "core/ui/SettingsButton.h"
#include "core/ui/UIAnimator.h"
#include "engine/content/Resources.h"
#include "engine/log/Log.h"
#include "engine/net/Reachability.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/core/ui/CoreUITestScene.h"
#include "tests/support/TempDir.h"

namespace {

using ZBUserInterface::PopUpSettings;

TEST(PopUpSettingsMail, MailTextIsFormEncodedWithSpacesAsPercent20) {
    // A space must not become "+", which a mail program would show as a plus sign, and a real plus
    // becomes %2B. Escaping works byte by byte: the accented e is the two UTF-8 bytes C3 A9 and so
    // gives two escapes.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Hello world", "Hello%20world"},
        {"a+b = c", "a%2Bb%20%3D%20c"},
        {"Player id: 42\nThanks", "Player%20id%3A%2042%0AThanks"},
        {"caf\xc3\xa9", "caf%C3%A9"},
    };
    for (const auto& [text, escaped] : cases) EXPECT_EQ(PopUpSettings::EscapeMailText(text), escaped) << text;
}

// The pop-ups as the game ships them, on a phone-sized canvas.
class ShippedPopUpsTest : public TestSupport::WorldFixture {
protected:
    ShippedPopUpsTest() : WorldFixture(TestSupport::SourceDir() / "content", 0) {
        CoreUITest::RegisterTestTypes();
        Engine::GameObject& canvas = Create("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        canvas.AddComponent<Engine::CanvasScaler>();
        m_canvas = &canvas;
        m_interface = &Create("Interfaces").AddComponent<ZBCore::CoreUIInterface>();
        m_interface->m_canvas = &canvas;
        m_coreUI.Initialise(m_interface);
        ZBCore::Zezarude::Instance().ReleaseAllGroups();
        // Everything but the CoreUI is null; the first test below depends on the sound and haptic
        // services being absent.
        ZBCore::Zezarude::Instance().InitialiseCoreZezarude(nullptr, nullptr, nullptr, nullptr, &m_coreUI, nullptr,
                                                            nullptr, nullptr, nullptr);
    }
    // The core group holds a pointer to m_coreUI. The destructor body runs before the members are
    // destroyed, so the group is emptied while that pointer is still good.
    ~ShippedPopUpsTest() override { ZBCore::Zezarude::Instance().ReleaseAllGroups(); }

    // Built before the constructor body runs, so errors raised while the scene is wired are
    // counted too.
    Engine::LogCapture m_log;
    Engine::GameObject* m_canvas = nullptr;
    ZBCore::CoreUIInterface* m_interface = nullptr;
    ZBCore::CoreUI m_coreUI;
};

TEST_F(ShippedPopUpsTest, TheSettingsButtonOpensThePopUpWithTheSwitchesInTheirState) {
    Create("Button").AddComponent<ZBUserInterface::SettingsButton>().OnPress();
    Step();
    auto* settings = m_canvas->GetComponentInChildren<PopUpSettings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(m_log.Count(Engine::LogLevel::Error), 0u);

    // Without the services sound reads off and haptics unsupported.
    EXPECT_EQ(settings->m_soundToggle->GetCurrentAnim(), PopUpSettings::ANIM_OFF);
    EXPECT_FALSE(settings->m_hapticToggleGroup->ActiveSelf());

    // The switch started at ANIM_OFF, so one press has to play the slide towards on.
    settings->OnSoundTogglePressed();
    Step();
    EXPECT_EQ(settings->m_soundToggle->GetCurrentAnim(), PopUpSettings::ANIM_SLIDEON);

    Engine::Ref<PopUpSettings> open = settings;
    settings->OnClosePressed();
    // Half a second leaves room for a closing animation before the object must be gone.
    StepSeconds(0.5);
    EXPECT_FALSE(open);
}

TEST_F(ShippedPopUpsTest, EmailWithoutNetworkShowsTheInformationPopUp) {
    // The fixture leaves this template unset, and the offline branch needs it to have something to
    // show.
    m_interface->m_prefabInfoPopUp = Engine::Resources::LoadTemplate("Prefabs/Popups/PopUpInfo");
    auto* settings = ZBUserInterface::PopUpBase::ShowPopup<PopUpSettings>(PopUpSettings::PREFAB_NAME);
    ASSERT_NE(settings, nullptr);
    Engine::ScopedReachabilityOverride offline(false);
    settings->OnEmailPressed();
    EXPECT_NE(m_canvas->GetComponentInChildren<ZBUserInterface::PopUpInfo>(), nullptr);
    EXPECT_TRUE(Engine::UrlOpener::Of(GetWorld()).LastOpened().empty());

    // The newer override wins over the offline one, so the same handler now takes the other
    // branch.
    Engine::ScopedReachabilityOverride online(true);
    settings->OnEmailPressed();
    // rfind with position 0 can only match at the very start, so a result of 0 means the address
    // begins with "mailto:".
    EXPECT_EQ(Engine::UrlOpener::Of(GetWorld()).LastOpened().rfind("mailto:", 0), 0u);
}

// Body text at least 48 units high and buttons at least 160, at the 1080 x 1920 reference.
TEST_F(ShippedPopUpsTest, EveryCoreTemplateBuildsCleanlyAndReadsAtPhoneSize) {
    for (const char* path : {"Prefabs/Popups/PopUpSettings", "Prefabs/Popups/PopUpInfo",
                             "Prefabs/Popups/PopUpForceConnection", "Prefabs/Core/LoadingScreen"}) {
        SCOPED_TRACE(path);
        Engine::GameObject* built =
            GetWorld().Instantiate(Engine::Resources::LoadTemplate(path), &m_canvas->GetTransform());
        ASSERT_NE(built, nullptr);
        // The log is shared by all the paths, so an error from one template also fails this check
        // for those after it.
        EXPECT_EQ(m_log.Count(Engine::LogLevel::Error), 0u);
        for (const Engine::Text* text : built->GetComponentsInChildren<Engine::Text>(true)) {
            EXPECT_GE(text->FontSize(), 48) << text->Name();
            EXPECT_FALSE(text->GetText().empty()) << text->Name();
        }
        for (const Engine::Button* button : built->GetComponentsInChildren<Engine::Button>(true)) {
            const auto* rect = button->GetComponent<Engine::RectTransform>();
            // Stops the test here, because the rectangle is dereferenced on the next line.
            ASSERT_NE(rect, nullptr) << button->Name();
            EXPECT_GE(rect->Size().y, 160.0f) << button->Name();
            // A button with no action would look right and do nothing when pressed.
            EXPECT_FALSE(button->Actions().empty()) << button->Name();
        }
        Engine::Object::Destroy(built);
        Step();
    }
}

}  // namespace
