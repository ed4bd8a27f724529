/*
 * Drives the stack of screens that ScreenManager builds from templates and places on the root
 * canvas. Push, pop and replace change the stack at once, but a removed screen's object goes only
 * when the frame ends, so the tests step before they read the canvas. The screen on top is
 * switched on, while those below it stay on the canvas switched off. Screens can also be made
 * ahead of time and kept dormant away from the canvas, until a push or replace with the same
 * template takes them. The manager is reached through a shared instance, so the fixture hands it
 * the new canvas before each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ui/Screen.h"
#include "core/ui/ScreenManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Resources.h"
#include "engine/log/Log.h"
#include "tests/core/ui/CoreUITestScene.h"

namespace {

using ZBUserInterface::Screen;
using ZBUserInterface::ScreenManager;

// Records its wake-up, to tell a dormant screen from a running one.
class WakeProbe : public Engine::Component {
public:
    // Awake waits until the object becomes active, so the flag stays false for as long as a
    // prepared screen is dormant.
    void Awake() override { woke = true; }
    bool woke = false;
};

std::string ScreenTemplate(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "RectTransform", "m_anchorMin": [0, 0], "m_anchorMax": [1, 1], "m_sizeDelta": [0, 0]},
        {"type": "Screen"}]})";
}

class ScreenManagerTest : public CoreUITest::CoreUIFixture {
protected:
    ScreenManagerTest() {
        // Each object is named like the last part of its path, so the lists of names below tell
        // which template a screen came from.
        for (const char* name : {"A", "B", "C", "D"})
            WriteResource(std::string("Screens/") + name, ScreenTemplate(name));
        Engine::RegisterComponent<WakeProbe>("ScreenManagerTestWakeProbe");
        WriteResource("Screens/Probed", R"({"name": "Probed", "components": [
            {"type": "RectTransform"}, {"type": "Screen"}, {"type": "ScreenManagerTestWakeProbe"}]})");
        // Has no Screen component, so the template loads but cannot be used as a screen.
        WriteResource("Screens/NotAScreen", R"({"name": "NotAScreen", "components": [{"type": "RectTransform"}]})");
        Manager().SetRootCanvas(m_canvas->GetComponent<Engine::Canvas>());
    }

    static ScreenManager& Manager() { return *ScreenManager::Instance(); }

    // Screen names on the stack, bottom first.
    static std::vector<std::string> StackNames() {
        std::vector<std::string> names;
        // An entry whose object has been destroyed appears as "<gone>", so a stale stack fails the
        // comparison with a readable name instead of crashing.
        for (const auto& screen : Manager().GetScreenStack()) names.push_back(screen ? screen->Name() : "<gone>");
        return names;
    }
    // Names of the canvas's children that are switched on, in drawing order.
    std::vector<std::string> ShownNames() const {
        std::vector<std::string> names;
        for (const Engine::Transform* child : m_canvas->GetTransform().Children()) {
            if (child->GetGameObject().ActiveSelf()) names.push_back(child->GetGameObject().Name());
        }
        return names;
    }
    // The screens waiting dormant under the manager's holders.
    static std::vector<Screen*> PreparedScreens() {
        std::vector<Screen*> screens;
        // Two levels down: the manager's children are the holders, and the waiting screens are the
        // children of those. Children without a Screen are passed over.
        for (const Engine::Transform* holder : Manager().GetTransform().Children()) {
            for (const Engine::Transform* child : holder->Children()) {
                if (Screen* screen = child->GetGameObject().GetComponent<Screen>()) screens.push_back(screen);
            }
        }
        return screens;
    }
    // Includes the screens that are switched off, so comparing this with ShownNames tells a hidden
    // screen from a destroyed one.
    std::vector<std::string> ChildNames() const {
        std::vector<std::string> names;
        for (const Engine::Transform* child : m_canvas->GetTransform().Children()) {
            names.push_back(child->GetGameObject().Name());
        }
        return names;
    }
};

struct StackCase {
    const char* label;
    // Runs within a single frame; the lists below are compared after the step that follows.
    std::function<void(ScreenManager&)> operations;
    std::vector<std::string> stack;     // bottom first
    std::vector<std::string> children;  // what is left under the canvas once the frame ends
    std::vector<std::string> shown;
};

TEST_F(ScreenManagerTest, StackOperationsLeaveTheRightScreensShownHiddenAndDestroyed) {
    const std::vector<StackCase> cases = {
        {"push A, push B",
         [](ScreenManager& m) {
             m.PushScreen("Screens/A");
             m.PushScreen("Screens/B");
         },
         {"A", "B"},
         {"A", "B"},
         {"B"}},
        {"push A, push B, pop",
         [](ScreenManager& m) {
             m.PushScreen("Screens/A");
             m.PushScreen("Screens/B");
             // B leaves the stack and the canvas, and A, hidden by the push of B, is switched on
             // again.
             m.PopScreen();
         },
         {"A"},
         {"A"},
         {"A"}},
        {"replace on [A, B]",
         [](ScreenManager& m) {
             m.PushScreen("Screens/A");
             m.PushScreen("Screens/B");
             // Only the top goes: B is destroyed, and A stays below C, still hidden.
             m.ReplaceScreen("Screens/C");
         },
         {"A", "C"},
         {"A", "C"},
         {"C"}},
        {"replace all on [A, B, C]",
         [](ScreenManager& m) {
             m.PushScreen("Screens/A");
             m.PushScreen("Screens/B");
             m.PushScreen("Screens/C");
             m.ReplaceAllScreens("Screens/D");
         },
         {"D"},
         {"D"},
         {"D"}},
        {"replace at level 1 on [A, B, C]",
         [](ScreenManager& m) {
             m.PushScreen("Screens/A");
             m.PushScreen("Screens/B");
             m.PushScreen("Screens/C");
             // Levels count from 0 at the bottom, so level 1 is B. B and everything above it go,
             // and D takes that place: [A, B, C] becomes [A, D].
             m.ReplaceScreenAtStackLevel("Screens/D", 1);
         },
         {"A", "D"},
         {"A", "D"},
         {"D"}},
        {"push B behind A",
         [](ScreenManager& m) {
             m.PushScreen("Screens/A");
             // The flag changes the drawing order, not the stack: B is on top of the stack but
             // sits before A among the canvas's children.
             m.PushScreen("Screens/B", true);
         },
         {"A", "B"},
         {"B", "A"},
         {"B"}},
        {"replace behind on [A, B]",
         [](ScreenManager& m) {
             m.PushScreen("Screens/A");
             m.PushScreen("Screens/B");
             // C goes directly behind B, not behind everything: the children are A, C, B until B
             // is destroyed, which leaves A, C.
             m.ReplaceScreen("Screens/C", true);
         },
         {"A", "C"},
         {"A", "C"},
         {"C"}},
        {"a missing template changes nothing",
         [](ScreenManager& m) {
             m.PushScreen("Screens/A");
             m.PushScreen("Screens/Missing");
             // A replace that fails must leave the current screen alone, so A may not be given up
             // before its successor is known to exist.
             m.ReplaceScreen("Screens/NotAScreen");
         },
         {"A"},
         {"A"},
         {"A"}},
    };
    for (const StackCase& test : cases) {
        SCOPED_TRACE(test.label);
        Engine::LogCapture log;
        test.operations(Manager());
        Step();
        EXPECT_EQ(StackNames(), test.stack);
        EXPECT_EQ(ChildNames(), test.children);
        EXPECT_EQ(ShownNames(), test.shown);
        // Stops the test here, because the current screen is dereferenced on the next line.
        ASSERT_NE(Manager().GetCurrentScreen(), nullptr);
        EXPECT_EQ(Manager().GetCurrentScreen()->Name(), test.stack.back());

        // Back to an empty canvas for the next case.
        while (Manager().GetScreenStackCount() > 0) Manager().PopScreen();
        Step();
        EXPECT_TRUE(ChildNames().empty());
    }
}

TEST_F(ScreenManagerTest, PoppingAnswersTheNewTopAndTheLastPopAnswersNone) {
    Screen* a = Manager().PushScreen("Screens/A");
    Manager().PushScreen("Screens/B");
    EXPECT_EQ(Manager().PopScreen(), a);
    // Read without a step: the screen below is switched on within PopScreen itself.
    EXPECT_TRUE(a->GetGameObject().ActiveSelf());
    EXPECT_EQ(Manager().PopScreen(), nullptr);
    EXPECT_EQ(Manager().GetCurrentScreen(), nullptr);
}

TEST_F(ScreenManagerTest, TheBackActionOfAScreenPopsIt) {
    Manager().PushScreen("Screens/A");
    Screen* b = Manager().PushScreen("Screens/B");
    b->OnBackPressed();
    Step();
    EXPECT_EQ(StackNames(), std::vector<std::string>{"A"});
}

TEST_F(ScreenManagerTest, AMissingTemplateIsReportedByPath) {
    Engine::LogCapture log;
    EXPECT_EQ(Manager().PushScreen("Screens/NotAScreen"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Screens/NotAScreen"));
    // After the step, nothing of an instance refused for lacking a Screen may remain on the
    // canvas.
    Step();
    EXPECT_TRUE(ChildNames().empty());
}

TEST_F(ScreenManagerTest, WithoutARootCanvasNoScreenIsMade) {
    Manager().SetRootCanvas(nullptr);
    Engine::LogCapture log;
    EXPECT_EQ(Manager().PushScreen("Screens/A"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no root canvas"));
    EXPECT_EQ(Manager().GetScreenStackCount(), 0u);
}

TEST_F(ScreenManagerTest, CanvasSizesComeFromTheCanvasAndItsScaler) {
    // The fixture adds the scaler with its default values, so this is its default reference
    // resolution. The actual size below is only required to be positive.
    EXPECT_EQ(Manager().GetCanvasRefResolution(), Engine::Vector2(1080.0f, 1920.0f));
    const Engine::Vector2 size = Manager().GetCanvasResolution();
    EXPECT_GT(size.x, 0.0f);
    EXPECT_GT(size.y, 0.0f);
}

TEST_F(ScreenManagerTest, TheScreenModelIsADormantCopyOfTheTemplate) {
    Screen* model = Manager().GetScreenModel("Screens/A");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Name(), "A");
    EXPECT_FALSE(model->GetGameObject().ActiveInHierarchy());
    // Asking again answers the same copy, so repeated calls do not pile up dormant objects.
    EXPECT_EQ(Manager().GetScreenModel("Screens/A"), model);
    EXPECT_EQ(Manager().GetScreenStackCount(), 0u);
    EXPECT_TRUE(ChildNames().empty());
}

TEST_F(ScreenManagerTest, APreparedScreenSleepsUntilShownAndIsTheOneShown) {
    Manager().PushScreen("Screens/A");
    const Engine::TemplateRef probed = Engine::Resources::LoadTemplate("Screens/Probed");
    Manager().PrepareScreen(probed);
    Manager().PrepareScreen(probed);  // one is kept per template
    Step();
    EXPECT_EQ(ChildNames(), std::vector<std::string>{"A"});
    const std::vector<Screen*> waiting = PreparedScreens();
    // Stops the test on any other count, since the first entry is read below.
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_FALSE(waiting[0]->GetComponent<WakeProbe>()->woke);

    Screen* shown = Manager().ReplaceScreen(probed);
    // The same object, not merely another built from the same template: preparing would save
    // nothing if the replace built its own.
    EXPECT_EQ(shown, waiting[0]);
    ASSERT_NE(shown, nullptr);
    // No step in between: the dormant screen has to wake within the ReplaceScreen call.
    EXPECT_TRUE(shown->GetComponent<WakeProbe>()->woke);
    EXPECT_TRUE(shown->GetGameObject().ActiveInHierarchy());
    Step();
    EXPECT_EQ(StackNames(), std::vector<std::string>{"Probed"});
    EXPECT_EQ(ChildNames(), std::vector<std::string>{"Probed"});

    // Taken: the next one is built afresh, also when a prepared one was destroyed meanwhile.
    Manager().PrepareScreen(probed);
    // Destroyed without telling the manager, which must notice that its prepared screen is gone
    // and build another.
    for (Screen* screen : PreparedScreens()) Engine::Object::Destroy(&screen->GetGameObject());
    Step();
    Screen* fresh = Manager().PushScreen(probed);
    ASSERT_NE(fresh, nullptr);
    // The earlier screen is still on the stack below, so its address cannot have been reused and
    // the comparison means something.
    EXPECT_NE(fresh, shown);
    EXPECT_TRUE(fresh->GetComponent<WakeProbe>()->woke);
}

#ifndef NDEBUG
// Built only without NDEBUG, since the check stops the program only in such builds. EXPECT_DEATH
// runs its statement in a child process, so this process goes on with its stack unchanged.
TEST_F(ScreenManagerTest, PoppingAnEmptyStackIsAProgrammingError) {
    EXPECT_DEATH(Manager().PopScreen(), "the stack is empty");
    EXPECT_DEATH(Manager().ReplaceScreen("Screens/A"), "the stack is empty");
}
#endif

}  // namespace
