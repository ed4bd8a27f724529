// The shipped game drawn offscreen in English and in German: the start screen, a stage
// with its question, the level-complete screen with the new job and the life-cycle
// screen. In each language every visible text's region holds letters; between the two
// languages the texts differ, and so do the pictures where they do.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/client/AutoplayBot.h"
#include "app/client/GameHost.h"
#include "core/registry/Zemble.h"
#include "engine/desktop/DesktopBackend.h"
#include "engine/desktop/DesktopFrontend.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/World.h"
#include "game/flow/GameManager.h"
#include "game/progress/BucketGameplay.h"
#include "game/screens/GameScreen.h"
#include "game/screens/GameScreenManager.h"
#include "game/screens/LevelCompleteScreen.h"
#include "tests/engine/desktop/PictureProbe.h"
#include "tests/support/TempDir.h"

namespace {

using TestSupport::Picture;

// Each tick advances the game by this fixed step, so frame counts stand for game time whatever the
// wall clock says: 200 frames are about 3.3 seconds, 4000 about 67.
constexpr double kFrameSeconds = 1.0 / 60.0;

// One text as it stood when the picture was taken. For a text on a world-space canvas
// `screenSpace` is false and `region` stays the empty rectangle, so check the flag before
// measuring pixels.
struct ShownText {
    std::string text;
    SDL_Rect region{};
    Engine::Color color;
    bool screenSpace = true;
};

// Holds the picture's path, not its pixels; the comparison opens the PNG again. The object path is
// the key that pairs a text with its counterpart in the other language. Objects with equal paths
// share one entry, and the last one visited fills it.
struct Shot {
    std::filesystem::path file;
    std::map<std::string, ShownText> texts;  // by the text's object path
};

// Climbs from the object to its root and puts each parent's name in front: "Label" under "Box"
// under "Screen" gives "Screen/Box/Label".
std::string PathOf(const Engine::GameObject& object) {
    std::string path = object.Name();
    for (const Engine::Transform* parent = object.GetTransform().Parent(); parent; parent = parent->Parent()) {
        path = parent->GetGameObject().Name() + "/" + path;
    }
    return path;
}

class LocalisedScreenshotTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (m_host) m_host->World().Quit();
    }

    void Start(const std::string& language) {
        // One test starts the game twice, so the earlier host is quit and destroyed before the
        // next one is made.
        if (m_host) m_host->World().Quit();
        m_host.reset();
        // Must be set before the host opens its frontend, because SDL reads the variable when
        // video is initialised. The last argument overwrites a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        const char* source = std::getenv("LIFEPATH_SOURCE_DIR");
        // A fatal assertion leaves only this method, not the test. `m_host` was reset above and is
        // still null then, which is what PlayIn checks.
        ASSERT_NE(source, nullptr) << "LIFEPATH_SOURCE_DIR is not set";
        LifepathApp::Options options;
        options.headless = true;
        options.contentDir = std::filesystem::path(source) / "content";
        // A folder for each language, so the second run does not meet data the first one wrote.
        options.dataDir = m_temp.Path() / ("data-" + language);
        options.screenshot = m_temp.Path() / "unused.png";  // asks for the offscreen picture
        options.seed = 3;
        options.language = language;
        options.region = "US";  // no consent pop-up over the screens
        std::string error;
        m_host = LifepathApp::GameHost::Start(options, error, &Engine::Desktop::OpenFrontend);
        ASSERT_NE(m_host, nullptr) << error;
        ASSERT_NE(m_host->Frontend(), nullptr);
    }

    Engine::World& GetWorld() { return m_host->World(); }
    Engine::Desktop::DesktopBackend& Backend() {
        // Needs a successful Start. The cast is to a reference, so a frontend of another type
        // throws std::bad_cast.
        return dynamic_cast<Engine::Desktop::DesktopFrontend&>(*m_host->Frontend()).Backend();
    }

    void Play(int frames, LifepathApp::AutoplayBot* bot = nullptr) {
        for (int i = 0; i < frames; ++i) {
            // The bot acts before the tick, so the same frame can already respond to it. Without a
            // bot the game just runs on.
            if (bot) bot->BeforeFrame(GetWorld());
            GetWorld().Tick(kFrameSeconds);
        }
    }

    // Plays until `ready` holds, at most `limit` frames; false when it never did.
    template <typename Ready>
    bool PlayUntil(Ready ready, int limit, LifepathApp::AutoplayBot& bot) {
        // The condition is tested before each frame, so nothing is played if it already holds. The
        // test after the loop catches a condition that the last permitted frame made true.
        for (int frame = 0; frame < limit; ++frame) {
            if (ready()) return true;
            Play(1, &bot);
        }
        return ready();
    }

    Shot Shoot(const std::string& name) {
        Engine::Desktop::DesktopBackend& backend = Backend();
        // The order matters: draw, save, then present, since a back buffer need not keep its
        // contents once it has been presented.
        backend.Draw(GetWorld());
        // With the variable set, the pictures go to that folder for a person to look at. Names
        // such as "de-start.png" keep languages and screens apart.
        const char* keep = std::getenv("LIFEPATH_KEEP_PICTURES");
        const std::filesystem::path folder = keep ? std::filesystem::path(keep) : m_temp.Path();
        Shot shot;
        shot.file = folder / (name + ".png");
        EXPECT_TRUE(backend.SaveScreenshot(shot.file));
        backend.Present();
        // Read back here for its height, which PictureRect needs to turn bottom-up canvas rows
        // into top-down picture rows.
        const Picture picture(shot.file);
        for (const Engine::Text* text : GetWorld().FindObjectsOfType<Engine::Text>()) {
            const Engine::Canvas* canvas = Engine::Canvas::RootOf(text->GetGameObject());
            const auto* rect = text->GetComponent<Engine::RectTransform>();
            if (text->GetText().empty() || !text->IsActiveAndEnabled() || !canvas || !rect) continue;
            // A faint text blends with what lies behind it, so its pixels would no longer be near
            // `color` and the search for letters would miss them.
            if (text->GetColor().a < 0.5f || Engine::CanvasGroup::GroupAlpha(text->GetGameObject()) < 0.5f) continue;
            ShownText shown{text->GetText(), {}, text->GetColor(), !canvas->IsWorldSpace()};
            if (shown.screenSpace) {
                shown.region = TestSupport::PictureRect(rect->CanvasRect(), canvas->ScaleFactor(), picture.Height());
            }
            shot.texts[PathOf(text->GetGameObject())] = shown;
        }
        return shot;
    }

    // The four screens of the first stage and the life-cycle screen, in one language.
    std::map<std::string, Shot> PlayIn(const std::string& language) {
        std::map<std::string, Shot> shots;
        Start(language);
        // A failed start gives an empty map, which the size check in the test reports.
        if (!m_host) return shots;
        Play(200);
        EXPECT_TRUE(ZBGameplay::GameManager::Instance()->LevelLoaded()) << "the first stage is not up";
        shots["start"] = Shoot(language + "-start");

        // Made only after the start picture, so no bot input can take the game off the start
        // screen first. Both waits below share this bot.
        LifepathApp::AutoplayBot bot(LifepathApp::MakeAutoplayStrategy("good"));
        // An open box is not enough: the wait goes on until its text has words, or the picture
        // could show an empty question.
        const bool asked = PlayUntil(
            [&] {
                for (const ZBGameplay::GameScreen* screen : GetWorld().FindObjectsOfType<ZBGameplay::GameScreen>()) {
                    const Engine::GameObject* box = screen->m_questionBox.Get();
                    if (box && box->ActiveInHierarchy() && screen->m_questionText &&
                        !screen->m_questionText->GetText().empty()) {
                        return true;
                    }
                }
                return false;
            },
            4000, bot);
        // PlayIn returns a value, so gtest's fatal ASSERT macros cannot be used here. After a
        // failure it carries on and still takes the remaining pictures.
        EXPECT_TRUE(asked) << "no question was shown";
        Play(40, &bot);  // the question box's intro
        shots["game"] = Shoot(language + "-game");

        // Waits for the active next-level button, not merely for the screen to exist.
        const bool complete = PlayUntil(
            [&] {
                for (const ZBGameplay::LevelCompleteScreen* screen :
                     GetWorld().FindObjectsOfType<ZBGameplay::LevelCompleteScreen>()) {
                    if (screen->m_nextLvlBtn && screen->m_nextLvlBtn->ActiveInHierarchy()) return true;
                }
                return false;
            },
            8000, bot);
        EXPECT_TRUE(complete) << "the first stage did not end on the level-complete screen";
        shots["levelcomplete"] = Shoot(language + "-levelcomplete");

        // Written before the screen is swapped in, so the five jobs are there when it reads them.
        ZBCore::Zemble::SetList<std::string>(
            std::string(ZBGameplay::BucketGameplay::TEMP_JOB_HISTORY),
            {"Jobs.Baby", "Jobs.TroubledKid", "Jobs.YoungScientist", "Jobs.PoliceOfficer", "Jobs.Philanthropist"});
        ZBGameplay::GameScreenManager::ReplaceScreen(ZBGameplay::GameScreenManager::ScreenID::LIFE_CYCLE_SCREEN, false);
        Play(60);
        shots["lifecycle"] = Shoot(language + "-lifecycle");
        return shots;
    }

    // Declared before the host, so it is destroyed after it: the host's data folder outlives the
    // host.
    TestSupport::TempDir m_temp;
    std::unique_ptr<LifepathApp::GameHost> m_host;
};

// The share of the region's pixels whose largest channel difference exceeds 0.1, about 26 of 255
// steps. In a 200 by 50 region, 300 changed pixels give 0.03. An empty region gives 0. Both
// pictures must be valid.
float ShareChanged(const Picture& a, const Picture& b, const SDL_Rect& region) {
    int changed = 0;
    for (int y = region.y; y < region.y + region.h; ++y) {
        for (int x = region.x; x < region.x + region.w; ++x) {
            if (TestSupport::ColorDistance(a.At(x, y), b.At(x, y)) > 0.1f) ++changed;
        }
    }
    return region.w * region.h > 0 ? static_cast<float>(changed) / static_cast<float>(region.w * region.h) : 0.0f;
}

TEST_F(LocalisedScreenshotTest, EnglishAndGermanScreensShowTheirOwnLetteredTexts) {
    const std::map<std::string, Shot> english = PlayIn("en");
    const std::map<std::string, Shot> german = PlayIn("de");
    ASSERT_EQ(english.size(), 4u);
    ASSERT_EQ(german.size(), 4u);
    for (const auto& [screen, shot] : english) {
        const Shot& other = german.at(screen);
        const Picture englishPicture(shot.file);
        const Picture germanPicture(other.file);
        ASSERT_TRUE(englishPicture.Valid() && germanPicture.Valid()) << screen;
        int translated = 0;
        for (const Shot* each : {&shot, &other}) {
            const Picture picture(each->file);
            for (const auto& [path, text] : each->texts) {
                EXPECT_NE(text.text, "-KEY NOT FOUND-") << screen << ": " << path;
                if (!text.screenSpace) continue;
                // ShareDifferentFrom counts pixels away from the text colour, so one minus it is
                // the share covered by letters: 36000 differing pixels of 40000 leave 0.1, inside
                // both bounds. A region wholly outside the picture yields 1.0 and fails the upper
                // bound.
                const float inked = 1.0f - picture.ShareDifferentFrom(text.region, text.color, 0.25f);
                EXPECT_GT(inked, 0.02f) << screen << ": no letters of \"" << text.text << "\"";
                EXPECT_LT(inked, 0.7f) << screen << ": the region of \"" << text.text << "\" is filled, not lettered";
            }
        }
        for (const auto& [path, text] : shot.texts) {
            const auto found = other.texts.find(path);
            // Texts present in one language only, or worded alike in both, have nothing to
            // compare.
            if (found == other.texts.end() || found->second.text == text.text) continue;
            // Counted before the screen-space check, so a translated world-space text also
            // satisfies the minimum of one.
            ++translated;
            if (!text.screenSpace) continue;
            EXPECT_GT(ShareChanged(englishPicture, germanPicture, text.region), 0.01f)
                << screen << ": \"" << text.text << "\" and \"" << found->second.text << "\" look the same";
        }
        EXPECT_GE(translated, 1) << screen << " shows no text that differs between English and German";
    }
    // The texts a player reads first, in German.
    auto shows = [&](const std::string& screen, const std::string& words) {
        for (const auto& [path, text] : german.at(screen).texts) {
            if (text.text == words) return true;
        }
        return false;
    };
    EXPECT_TRUE(shows("start", "Tippen zum Spielen"));
    EXPECT_TRUE(shows("levelcomplete", "Aus dir wurde"));
    EXPECT_TRUE(shows("lifecycle", "Ein gelebtes Leben"));
}

}  // namespace
