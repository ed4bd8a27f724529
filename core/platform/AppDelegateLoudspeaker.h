#pragma once
// Listens for messages the platform sends the running game (memory warnings, the
// audio route). The desktop sends none; the hooks are here so the core reacts the
// same way wherever a message comes from.

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace ZBCore {

class AppDelegateLoudspeaker : public Engine::Component {
public:
    // The platform may deliver messages from now on.
    void SetCanReceiveMessages();
    bool CanReceiveMessages() const { return m_canReceive; }

    // Delivers a memory warning to the listeners (called by the platform backend).
    void ReceiveMemoryWarning();

    Engine::Event<> MemoryWarningEvent;

private:
    bool m_canReceive = false;
};

}  // namespace ZBCore
