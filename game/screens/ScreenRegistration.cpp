/*
 * Connects the names used in content to the C++ screens, their fields and their button actions. A
 * component registration pairs a type name with a class, each Field call pairs a content key with
 * a member, and RegisterUIAction makes a method callable from a button. A new content field on one
 * of these classes needs its own Field entry here as well as the member.
 */
#include "game/screens/ScreenRegistration.h"

#include "core/localisation/LocalisationRegistration.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/UIAction.h"
#include "game/screens/ABTestText.h"
#include "game/screens/FakeSplashScreen.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/GameScreen.h"
#include "game/screens/LevelCompleteScreen.h"
#include "game/screens/LevelNumber.h"
#include "game/screens/LevelSelectScreen.h"
#include "game/screens/LifeCycleModelSpawn.h"
#include "game/screens/LifeCycleModelText.h"
#include "game/screens/LifeCycleScreen.h"
#include "game/screens/StageCompleteScreen.h"
#include "game/screens/StartScreen.h"

namespace ZBGameplay {

void RegisterScreenTypes() {
    ZBLocalisation::RegisterLocalisationTypes();  // the screens localise their texts
    // A plain record rather than a component: it describes the variants that ABTestText takes in
    // m_variants.
    Engine::RegisterRecord<ABTestTextVariant>("ABTestTextVariant")
        .Field("groupID", &ABTestTextVariant::groupID)
        .Field("text", &ABTestTextVariant::text)
        .Field("key", &ABTestTextVariant::key);
    Engine::RegisterComponent<ABTestText>("ABTestText")
        .Field("m_testID", &ABTestText::m_testID)
        .Field("m_text", &ABTestText::m_text)
        .Field("m_variants", &ABTestText::m_variants);

    Engine::RegisterComponent<StartScreen>("StartScreen").Field("m_moralityBar", &StartScreen::m_moralityBar);
    // StartScreen also calls StartGame itself when a touch goes down, so this action is a second
    // way into the same method.
    Engine::RegisterUIAction<StartScreen>("StartGame", &StartScreen::StartGame);

    Engine::RegisterComponent<GameScreen>("GameScreen")
        .Field("m_animator", &GameScreen::m_animator)
        .Field("m_questionBox", &GameScreen::m_questionBox)
        .Field("m_questionText", &GameScreen::m_questionText)
        .Field("m_canvasGroup", &GameScreen::m_canvasGroup);

    // These references are optional at run time: LevelCompleteScreen tests each one before using
    // it.
    Engine::RegisterComponent<LevelCompleteScreen>("LevelCompleteScreen")
        .Field("m_jobResultText", &LevelCompleteScreen::m_jobResultText)
        .Field("m_jobPrefixText", &LevelCompleteScreen::m_jobPrefixText)
        .Field("m_nextLvlBtn", &LevelCompleteScreen::m_nextLvlBtn)
        .Field("m_jobTitle", &LevelCompleteScreen::m_jobTitle)
        .Field("m_moralityBar", &LevelCompleteScreen::m_moralityBar);
    Engine::RegisterUIAction<LevelCompleteScreen>("NextLevel", &LevelCompleteScreen::NextLevel);

    Engine::RegisterComponent<LifeCycleScreen>("LifeCycleScreen")
        .Field("m_afterlifeText", &LifeCycleScreen::m_afterlifeText);
    // The same action name as on LevelCompleteScreen, but bound to a different class: this one
    // restarts and removes the life-cycle display, while the other may open this screen first.
    Engine::RegisterUIAction<LifeCycleScreen>("NextLevel", &LifeCycleScreen::NextLevel);

    // No fields to fill for this screen or the two after it; the first two offer only a ResetGame
    // action.
    Engine::RegisterComponent<StageCompleteScreen>("StageCompleteScreen");
    Engine::RegisterUIAction<StageCompleteScreen>("ResetGame", &StageCompleteScreen::ResetGame);
    Engine::RegisterComponent<GameOverScreen>("GameOverScreen");
    Engine::RegisterUIAction<GameOverScreen>("ResetGame", &GameOverScreen::ResetGame);
    Engine::RegisterComponent<LevelSelectScreen>("LevelSelectScreen");

    // The stage keys differ between the two life-cycle components: "m_modelStageType" here,
    // "m_stageType" for the text. Both default to BABY when content gives no stage.
    Engine::RegisterComponent<LifeCycleModelSpawn>("LifeCycleModelSpawn")
        .Field("m_modelStageType", &LifeCycleModelSpawn::m_modelStageType)
        .Field("m_placeholderModel", &LifeCycleModelSpawn::m_placeholderModel);
    Engine::RegisterComponent<LifeCycleModelText>("LifeCycleModelText")
        .Field("m_stageType", &LifeCycleModelText::m_stageType)
        .Field("m_jobText", &LifeCycleModelText::m_jobText);
    Engine::RegisterComponent<LevelNumber>("LevelNumber")
        .Field("m_levelOffset", &LevelNumber::m_levelOffset)
        .Field("m_levelNumberText", &LevelNumber::m_levelNumberText);
    Engine::RegisterComponent<FakeSplashScreen>("FakeSplashScreen")
        .Field("m_loadingText", &FakeSplashScreen::m_loadingText)
        .Field("m_canvasGroup", &FakeSplashScreen::m_canvasGroup);
}

}  // namespace ZBGameplay
