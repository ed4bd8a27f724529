/*
 * Shows where the finished life went and spawns the life-cycle display as a separate object in the
 * world. The screen keeps a reference to that display, because it must remove it itself when the
 * player moves on to the next life.
 */
#include "game/screens/LifeCycleScreen.h"

#include "core/localisation/LocalisedOr.h"
#include "engine/log/Log.h"
#include "engine/world/World.h"
#include "game/config/ConfigParams.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerManager.h"
#include "game/runner/PlayerController.h"

namespace ZBGameplay {
namespace {

const Engine::Color kHeavenColor{1.0f, 0.88f, 0.45f, 1.0f};
const Engine::Color kHellColor{0.95f, 0.22f, 0.12f, 1.0f};

}  // namespace

void LifeCycleScreen::Start() {
    // Done before the config check, so the verdict still appears when the display cannot be
    // created.
    ShowAfterlife();
    const ConfigParams* config = ConfigParams::Instance();
    if (!config || !config->lifeCycleObjs) {
        Engine::Log::Error("LifeCycleScreen",
                           "ConfigParams.lifeCycleObjs is not set; the life-cycle display is missing");
        return;
    }
    // The display is a scene of its own (models and labels), not part of the canvas.
    Engine::GameObject* display = GetWorld().Instantiate(config->lifeCycleObjs);
    if (!display) return;
    display->GetTransform().SetLocalRotation(Engine::IdentityRotation());
    m_lifeCycleObject = display;
}

void LifeCycleScreen::ShowAfterlife() {
    Engine::Text* text = m_afterlifeText.Get();
    if (!text) return;
    const PlayerController* runner = PlayerManager::Exist() ? PlayerManager::Instance()->PlayerController() : nullptr;
    // Three outcomes: true is hell, false is heaven, and no value covers both a missing runner and
    // a runner without a verdict, which blanks the text.
    const std::optional<bool> hell = runner ? runner->LifeEndedInHell() : std::nullopt;
    if (!hell) {
        text->SetText("");
        return;
    }
    text->SetText(*hell ? ZBLocalisation::LocalisedOr(HELL_KEY, HELL_TEXT)
                        : ZBLocalisation::LocalisedOr(HEAVEN_KEY, HEAVEN_TEXT));
    text->SetColor(*hell ? kHellColor : kHeavenColor);
}

void LifeCycleScreen::NextLevel() {
    if (GameManager* manager = GameManager::Instance()) manager->Restart();
    if (m_lifeCycleObject) Destroy(m_lifeCycleObject.Get());
    // Makes LifeCycleObject() return null once the display has been handed to Destroy.
    m_lifeCycleObject.Reset();
}

}  // namespace ZBGameplay
