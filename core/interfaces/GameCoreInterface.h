#pragma once
// Editor settings of the loading gate.

#include "engine/content/TemplateRef.h"
#include "engine/scene/Component.h"

namespace ZBCore {

class GameCoreInterface : public Engine::Component {
public:
    Engine::TemplateRef m_loadingScreenPrefab;
};

}  // namespace ZBCore
