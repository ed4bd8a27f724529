/*
 * Tells the content registry which strings stand for which enum values, controller fields and
 * Animator members. The strings are the keys content uses, so changing one breaks existing
 * content, while a C++ member can be renamed if its pointer here follows.
 */
#include "engine/animation/AnimationRegistration.h"

#include "engine/animation/AnimationControllerAsset.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentField.h"

namespace Engine {

void RegisterAnimationTypes() {
    RegisterEnum<AnimatorUpdateMode>("AnimatorUpdateMode", {{"Normal", AnimatorUpdateMode::Normal},
                                                            {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}});
    RegisterRecord<AnimationControllerAsset>("AnimationController")
        .Field("name", &AnimationControllerAsset::name)
        .Field("defaultState", &AnimationControllerAsset::defaultState)
        .Field("states", &AnimationControllerAsset::states)
        .Field("layers", &AnimationControllerAsset::layers);
    // These members are private, so Animator befriends this function. Only authored settings are
    // listed; targets, pose and callbacks are rebuilt at run time.
    RegisterComponent<Animator>("Animator")
        .Field("m_controller", &Animator::m_controller)
        .Field("m_speed", &Animator::m_speed)
        .Field("m_updateMode", &Animator::m_updateMode)
        .Field("m_keepStateOnDisable", &Animator::m_keepStateOnDisable);
}

}  // namespace Engine
