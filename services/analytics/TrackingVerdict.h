#pragma once
// The consent verdict the analytics and attribution obey, read from the consent
// group at each call. With no consent service in the game there is nobody to ask
// and nothing that decides, so tracking stays as it was before consent existed.

namespace ZBAnalytics {

bool CanTrack();

}  // namespace ZBAnalytics
