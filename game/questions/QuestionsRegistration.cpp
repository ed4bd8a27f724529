/*
 * Ties the names used in content to the question records and components: a Field call pairs a
 * content key with the member it fills, and a component becomes known by its type name. The
 * physics types are registered in the same call, so callers need no separate step for the
 * trigger's collider.
 */
#include "game/questions/QuestionsRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/PhysicsRegistration.h"
#include "game/questions/QuestionTrigger.h"
#include "game/questions/Questions.h"
#include "game/questions/QuestionsManager.h"

namespace ZBGameplay {

void RegisterQuestionsTypes() {
    Engine::RegisterPhysicsTypes();  // the question trigger's collider
    // The strings are the content format. A member can be renamed freely, but changing a string
    // cuts off content written with the old key.
    Engine::RegisterRecord<QuestionData>("QuestionData")
        .Field("question", &QuestionData::question)
        .Field("goodAnswer", &QuestionData::goodAnswer)
        .Field("goodIconName", &QuestionData::goodIconName)
        .Field("goodWeight", &QuestionData::goodWeight)
        .Field("badAnswer", &QuestionData::badAnswer)
        .Field("badIconName", &QuestionData::badIconName)
        .Field("badWeight", &QuestionData::badWeight)
        .Field("baby", &QuestionData::baby)
        .Field("child", &QuestionData::child)
        .Field("teen", &QuestionData::teen)
        .Field("adult", &QuestionData::adult)
        .Field("questionKey", &QuestionData::questionKey)
        .Field("goodAnswerKey", &QuestionData::goodAnswerKey)
        .Field("badAnswerKey", &QuestionData::badAnswerKey);
    // The second key carries the m_ prefix, and content has to spell it that way.
    Engine::RegisterRecord<Questions>("Questions")
        .Field("hiddenQuestionData", &Questions::hiddenQuestionData)
        .Field("m_spreadsheet", &Questions::m_spreadsheet);
    Engine::RegisterComponent<QuestionsManager>("QuestionsManager");
    Engine::RegisterComponent<QuestionTrigger>("QuestionTrigger");
}

}  // namespace ZBGameplay
