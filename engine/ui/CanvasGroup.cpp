/*
 * Combines the canvas groups that apply to an object by walking from it to the root. The three
 * queries share ForEachGroup() and differ in their visitor: alpha multiplies through the whole
 * walk, while the two flags stop at the first refusal.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// Calls visit(group) for every enabled group from `object` upwards, until a group
// that ignores its parents; stops early when visit answers false.
template <typename Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const Transform* node = &object.GetTransform(); node; node = node->Parent()) {
        bool stop = false;
        for (const CanvasGroup* group : node->GetGameObject().GetComponents<CanvasGroup>()) {
            // A disabled group neither counts nor ends the walk.
            if (!group->Enabled()) continue;
            if (!visit(*group)) return;
            stop = stop || group->IgnoreParentGroups();
        }
        // Checked after the inner loop, so the other groups on the same object still count.
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::GroupAlpha(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        // Two nested groups at 0.5 give 0.25.
        alpha *= group.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        allowed = group.Interactable();
        // Stopping on false keeps a group higher up from overwriting the refusal.
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::GroupsBlockRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        blocks = group.BlocksRaycasts();
        return blocks;
    });
    return blocks;
}

}  // namespace Engine
