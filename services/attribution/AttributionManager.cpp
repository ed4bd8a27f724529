/*
 * Creates the concrete provider and starts it at once; a repeated call replaces and destroys the
 * earlier one.
 */
#include "services/attribution/AttributionManager.h"

#include "services/attribution/TenjinProvider.h"

namespace ZBAttribution::Attribution {

void AttributionManager::CreateAttributionProvider() {
    m_provider = std::make_unique<TenjinProvider>(m_dataFolder, m_canTrack);
    m_provider->Initialise();
}

}  // namespace ZBAttribution::Attribution
