/*
 * Gives read access to the pop-up templates and the canvas; the template getters return references
 * into this component, so they hold only while it lives.
 */
#pragma once
// Editor-set templates of the core's own pop-ups and the root canvas.

#include "engine/content/TemplateRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ZBCore {

class CoreUIInterface : public Engine::Component {
public:
    Engine::TemplateRef m_prefabInfoPopUp;
    Engine::TemplateRef m_prefabForceConnectionPopUp;
    Engine::TemplateRef m_prefabIDFA;
    Engine::TemplateRef m_prefabZembleIDFA;
    Engine::Ref<Engine::GameObject> m_canvas;

    const Engine::TemplateRef& GetInfoPopUp() const { return m_prefabInfoPopUp; }
    // Resolved on each call and null once the canvas object is gone, so test the result and do not
    // keep the pointer.
    Engine::GameObject* GetCanvas() const { return m_canvas.Get(); }
    const Engine::TemplateRef& GetForceConnectionPopUp() const { return m_prefabForceConnectionPopUp; }
    const Engine::TemplateRef& GetIDFAPopUp() const { return m_prefabIDFA; }
    const Engine::TemplateRef& GetZembleIDFAPopUp() const { return m_prefabZembleIDFA; }
};

}  // namespace ZBCore
