#pragma once
// Templates of the cross-promotion group; nothing is promoted in this game.

#include "engine/content/TemplateRef.h"
#include "engine/scene/Component.h"

namespace ZBCore {

class CrossPromotionInterface : public Engine::Component {
public:
    Engine::TemplateRef m_prefabCrossPromotionAmbient;
    Engine::TemplateRef m_prefabCrossPromotionInterstitial;
    Engine::TemplateRef m_prefabCrossPromotionBanner;
};

}  // namespace ZBCore
