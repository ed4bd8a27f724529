#pragma once
// Settings for a whole UI subtree: an alpha multiplied into everything below it,
// whether its controls react (interactable) and whether its elements take presses at
// all (blocks raycasts). Groups nest: a subtree is interactable and takes presses only
// when every group above it allows it, up to a group that ignores its parents.

#include "engine/scene/Component.h"

namespace Engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha; }
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { m_ignoreParentGroups = ignore; }

    // What the enabled groups on `object` and above it allow.
    static float GroupAlpha(const GameObject& object);
    static bool GroupsAllowInteraction(const GameObject& object);
    static bool GroupsBlockRaycasts(const GameObject& object);

private:
    friend void RegisterUITypes();

    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace Engine
