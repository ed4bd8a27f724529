#pragma once
// Templates of the advertising group; no advertisement is shown in this game.

#include "engine/content/TemplateRef.h"
#include "engine/scene/Component.h"

namespace ZBCore {

class AdsInterface : public Engine::Component {
public:
    Engine::TemplateRef m_prefabRewardAdBlocker;
    Engine::TemplateRef m_prefabInterstitialClear;
};

}  // namespace ZBCore
