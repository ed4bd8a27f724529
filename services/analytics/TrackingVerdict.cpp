/*
 * Returns the consent service's answer, or true when the group or its service is absent.
 */
#include "services/analytics/TrackingVerdict.h"

#include "core/registry/Zezarude.h"

namespace ZBAnalytics {

bool CanTrack() {
    const ZBCore::GDPRAccess* gdpr = ZBCore::Zezarude::GDPR();
    if (!gdpr || !gdpr->HasService()) return true;
    return gdpr->CanTrack();
}

}  // namespace ZBAnalytics
