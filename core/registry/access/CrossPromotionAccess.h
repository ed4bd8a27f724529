#pragma once
// Cross-promotion: never shown in this game.

#include "core/registry/ServicesFwd.h"

namespace ZBCore {

class CrossPromotionAccess {
public:
    bool TryShowCrossPromotionAmbient(const Engine::GameObject* /*container*/) { return false; }
    bool TryShowCrossPromotionBootInterstitial() { return false; }
};

}  // namespace ZBCore
