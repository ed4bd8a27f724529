#pragma once
// Advertising: no advertisement is ever shown, so every answer is fixed.

#include <functional>
#include <string>

#include "core/ads/VideoResult.h"

namespace ZBCore {

class AdsAccess {
public:
    bool CanShowInterstitialAd(const std::string& /*location*/) const { return false; }
    bool CanShowRewardAd(const std::string& /*location*/) const { return false; }
    void ShowInterstitialAd(const std::string& /*location*/, const std::function<void()>& finished) {
        if (finished) finished();
    }
    void ShowRewardAd(const std::string& /*location*/, const std::function<void(VideoResult)>& finished) {
        if (finished) finished(VideoResult::Finished);
    }
    void SetBannerAdsEnabled(bool /*enabled*/) {}
    void SetBannerSizeToRegular() {}
    void SetBannerSizeToRectangular() {}
    bool IsAdShowing() const { return false; }
};

}  // namespace ZBCore
