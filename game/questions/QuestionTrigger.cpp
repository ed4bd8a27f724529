/*
 * Checks on waking that the object can work as a question trigger and logs one error if not.
 */
#include "game/questions/QuestionTrigger.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/config/Tags.h"

namespace ZBGameplay {

void QuestionTrigger::Awake() {
    if (!GetGameObject().CompareTag(Tags::SHOW_QUESTION)) {
        Engine::Log::Error("QuestionTrigger", "\"" + Name() + "\" is not tagged \"" + std::string(Tags::SHOW_QUESTION) +
                                                  "\" - the runner will not show its question here");
    } else if (!IsSetUp()) {
        // The tag has already passed here, so a false IsSetUp can only mean that the trigger
        // collider is missing.
        Engine::Log::Error("QuestionTrigger",
                           "\"" + Name() + "\" has no trigger collider - the runner will not show its question here");
    }
}

bool QuestionTrigger::IsSetUp() const {
    if (!GetGameObject().CompareTag(Tags::SHOW_QUESTION)) return false;
    for (const Engine::Collider* collider : GetGameObject().GetComponents<Engine::Collider>()) {
        // One trigger among several colliders is enough; solid ones beside it do not matter.
        if (collider->IsTrigger()) return true;
    }
    return false;
}

}  // namespace ZBGameplay
