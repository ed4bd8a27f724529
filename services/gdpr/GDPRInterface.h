#pragma once
// The scene component that hands the consent service its terms and pop-up template.
//
// Content: {"type": "GDPRInterface", "m_gdprData": {"resource": "Configs/GDPRData"},
//           "m_prefabGDPR": {"resource": "Prefabs/Popups/PopUpGDPR"}}

#include <memory>

#include "engine/content/TemplateRef.h"
#include "engine/scene/Component.h"
#include "services/gdpr/GDPRData.h"

namespace ZBGDPR {

class GDPRInterface : public Engine::Component {
public:
    std::shared_ptr<GDPRData> m_gdprData;
    Engine::TemplateRef m_prefabGDPR;

    std::shared_ptr<const GDPRData> GetGDPRData() const { return m_gdprData; }
    const Engine::TemplateRef& GetGDPRPopUpPrefab() const { return m_prefabGDPR; }
};

}  // namespace ZBGDPR
