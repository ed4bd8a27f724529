#pragma once
// Finding the UI element under a screen point. Candidates are the enabled raycast
// targets (Graphic with m_raycastTarget) on active objects of enabled root canvases
// whose canvas groups block raycasts, hit when their canvas rectangle contains the
// point. The topmost one wins: the one drawn last, so a later canvas in sorting
// order, then a later sibling, then a deeper child.

#include <vector>

#include "engine/math/MathTypes.h"

namespace Engine {

class Canvas;
class Graphic;
class UIRoles;

// `canvases` in drawing order (see UISystem::Canvases); null when nothing is hit.
Graphic* RaycastUI(const std::vector<Canvas*>& canvases, Vector2 screenPoint);
// Every target under the point, topmost first.
std::vector<Graphic*> RaycastAllUI(const std::vector<Canvas*>& canvases, Vector2 screenPoint);
// The same, remembering the components' roles in `roles` from one press to the next.
Graphic* RaycastUI(const std::vector<Canvas*>& canvases, Vector2 screenPoint, UIRoles& roles);
std::vector<Graphic*> RaycastAllUI(const std::vector<Canvas*>& canvases, Vector2 screenPoint, UIRoles& roles);

}  // namespace Engine
