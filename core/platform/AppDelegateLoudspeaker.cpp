/*
 * Raises the memory warning event, but only after SetCanReceiveMessages; earlier warnings are
 * dropped, not queued.
 */
#include "core/platform/AppDelegateLoudspeaker.h"

namespace ZBCore {

void AppDelegateLoudspeaker::SetCanReceiveMessages() {
    m_canReceive = true;
}

void AppDelegateLoudspeaker::ReceiveMemoryWarning() {
    if (m_canReceive) MemoryWarningEvent.Raise();
}

}  // namespace ZBCore
