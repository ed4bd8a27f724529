#pragma once
// Editor settings of the input gate.

#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/scene/Component.h"

namespace ZBCore {

class CoreInputInterface : public Engine::Component {
public:
    int m_maxFingerCount = 1;
    bool m_stopInputDuringAds = true;
    // Pop-ups whose type stops touches while one of them is open.
    std::vector<Engine::TemplateRef> m_popUpsToStopInput;
};

}  // namespace ZBCore
