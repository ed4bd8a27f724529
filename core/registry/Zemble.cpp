/*
 * Forwards static calls to the access groups held by Zezarude. Each forwarding call fetches its
 * group again through Require, so it sees a group as soon as start-up fills it and stops using it
 * once the registry is emptied. Without the group, commands do nothing and reads return a default,
 * after an error naming the operation. The advertising calls use no group and finish on the spot.
 */
#include "core/registry/Zemble.h"

#include <fmt/format.h>

#include "core/analytics/schemas/AnalyticsSchemas.h"
#include "core/stats/UseStatsManager.h"
#include "core/utils/CompositeFormat.h"
#include "engine/log/Log.h"
#include "engine/math/SaturatingMath.h"

namespace ZBCore {

// Defined here because only this file uses it. It passes the pointer through unchanged, so callers
// still have to test the result for null. The error is logged on every such call, not just the
// first.
template <typename Group>
Group* Zemble::Require(Group* group, const char* groupName, const char* operation) {
    if (!group) {
        Engine::Log::Error(
            "Zemble",
            fmt::format("{} called before start-up created the {} group; answering the default", operation, groupName));
    }
    return group;
}

// A plain function rather than a template, so that the list and dictionary templates in the header
// can call it from any file that includes them.
CoreAccess* Zemble::RequireCore(const char* operation) {
    return Require(Zezarude::Core(), "Core", operation);
}

void Zemble::EnableBannerAds(bool) {}

// The reward is granted before this call returns, so `success` must be ready to run inside the
// caller's own stack. The fail callback is never called.
void Zemble::ShowRewardAd(const std::string&, const Action& success, const Action&) {
    if (success) success();
}

void Zemble::ShowInterstitialAd(const std::string&, const Action& finished) {
    // An empty std::function throws when called, hence the test; the header's default for
    // `finished` is empty.
    if (finished) finished();
}

std::shared_ptr<const ZBGameSettings::GameSettings::GameSettings> Zemble::GetGameSettings() {
    GameSettingsAccess* group = Require(Zezarude::GameSettings(), "GameSettings", "GetGameSettings");
    return group ? group->GetGameSettings() : nullptr;
}

bool Zemble::CheckCanPlay(const Action& closeCallback) {
    CoreAccess* core = RequireCore("CheckCanPlay");
    // Without the core group the answer is false, so play is refused, and `closeCallback` is not
    // called because no pop-up was shown.
    return core && core->CheckForConnectionToPlay(closeCallback);
}

bool Zemble::IsInAirplaneMode() {
    CoreAccess* core = RequireCore("IsInAirplaneMode");
    return core && core->IsAirplaneMode();
}

std::string Zemble::GetLocalisedText(const std::string& key) {
    LocalisationAccess* group = Require(Zezarude::Localisation(), "Localisation", "GetLocalisedText");
    return group ? group->GetLocalisedString(key) : std::string{};
}

std::string Zemble::GetLocalisedText(const std::string& key, const std::vector<std::string>& formatting) {
    // Looks up the pattern first and then fills it in. Without the localisation group the pattern
    // is an empty string, and the logged operation is GetLocalisedText as for the plain look-up.
    return CompositeFormat(GetLocalisedText(key), formatting);
}

void Zemble::SendEvent(const std::string& eventName) {
    if (AnalyticsAccess* group = Require(Zezarude::Analytics(), "Analytics", "SendEvent")) group->SendEvent(eventName);
}

void Zemble::SendProgressionEvent(int level, int stage, ProgressPhase phase, ProgressState progressState, int score) {
    if (AnalyticsAccess* group = Require(Zezarude::Analytics(), "Analytics", "SendProgressionEvent")) {
        group->SendProgressionEvent(level, stage, phase, progressState, score);
    }
}

void Zemble::IncreaseRewardAdOfferedCount() {
    AnalyticsAccess* group = Require(Zezarude::Analytics(), "Analytics", "IncreaseRewardAdOfferedCount");
    if (!group) return;
    // Works on the event record the analytics group hands back, raising its count by one: an
    // offered count of 2 becomes 3. When no record comes back, nothing is counted.
    if (auto* offered = group->GetOrJoinEvent<ZBAnalytics::RewardAdOfferedSchema>()) {
        offered->SetOfferedCount(offered->OfferedCount() + 1);
    }
}

void Zemble::PlaySFX(const ZBAudio::AudioClipReference& clipRef, std::uint64_t delay, bool force, bool looping,
                     const Action& callback, int channel, float pitch) {
    // If the group is missing the request is dropped and `callback` does not run, so a caller must
    // not rely on it to continue before start-up is done.
    if (AudioAccess* group = Require(Zezarude::Audio(), "Audio", "PlaySFX")) {
        group->PlaySFX(clipRef, delay, force, looping, callback, channel, pitch);
    }
}

void Zemble::StopSFX(int channel) {
    if (AudioAccess* group = Require(Zezarude::Audio(), "Audio", "StopSFX")) group->Stop(channel);
}

// Takes the same arguments as PlaySFX; the header's defaults differ only in the channel, 1 here
// and 2 there.
void Zemble::PlayMusic(const ZBAudio::AudioClipReference& clipRef, std::uint64_t delay, bool force, bool looping,
                       const Action& callback, int channel, float pitch) {
    if (AudioAccess* group = Require(Zezarude::Audio(), "Audio", "PlayMusic")) {
        group->PlayMusic(clipRef, delay, force, looping, callback, channel, pitch);
    }
}

void Zemble::PlayOneShotSFX(const ZBAudio::AudioClipReference& clip, float volume, int channel, float pitch) {
    if (AudioAccess* group = Require(Zezarude::Audio(), "Audio", "PlayOneShotSFX")) {
        group->PlayOneShotSFX(clip, volume, channel, pitch);
    }
}

void Zemble::SetChannelVolume(int channel, float volume) {
    if (AudioAccess* group = Require(Zezarude::Audio(), "Audio", "SetChannelVolume")) {
        // A fade lasting zero seconds, so both volume calls share one path in the audio group.
        group->SetChannelVolumeInTime(channel, volume, 0.0f);
    }
}

void Zemble::SetChannelVolumeInTime(int channel, float volume, float time) {
    if (AudioAccess* group = Require(Zezarude::Audio(), "Audio", "SetChannelVolumeInTime")) {
        group->SetChannelVolumeInTime(channel, volume, time);
    }
}

void Zemble::TriggerHaptics(ZBHaptics::HapticType type) {
    if (HapticsAccess* group = Require(Zezarude::Haptics(), "Haptics", "TriggerHaptics")) group->Trigger(type);
}

void Zemble::TriggerHapticsBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, ZBHaptics::HapticType hapticType,
                                 bool useRealTime) {
    if (HapticsAccess* group = Require(Zezarude::Haptics(), "Haptics", "TriggerHapticsBurst")) {
        group->TriggerBurst(hapticBurstAmount, timeBetweenHapticsBurst, hapticType, useRealTime);
    }
}

void Zemble::RecordNewPlay() {
    CoreAccess* core = RequireCore("RecordNewPlay");
    // The group can exist without a statistics service, so both are tested before the play is
    // recorded.
    if (core && core->GetUseStats()) core->GetUseStats()->RecordANewPlay();
}

void Zemble::ShowRateUs() {
    if (RatingAccess* group = Require(Zezarude::Rating(), "Rating", "ShowRateUs")) group->TryShowRatingPopUp();
}

void Zemble::ShowPopUpInfo(const Action& closedCallback, const std::string& overrideBodyText) {
    // Without the core group no pop-up appears and `closedCallback` is not called.
    if (CoreAccess* core = RequireCore("ShowPopUpInfo")) core->ShowPopUpInfo(closedCallback, overrideBodyText);
}

void Zemble::Save() {
    if (CoreAccess* core = RequireCore("Save")) core->SaveBucketData();
}

int Zemble::GetInt(const std::string& bucketKey, int defaultValue, const std::string& subKey) {
    CoreAccess* core = RequireCore("GetInt");
    // The caller's default comes back when the group is missing, so the result alone does not tell
    // a stored value from an absent one. The other typed getters below follow the same pattern.
    return core ? core->GetInt(bucketKey, defaultValue, subKey) : defaultValue;
}

void Zemble::SetInt(const std::string& bucketKey, int value, const std::string& subKey) {
    // A value set before the core group exists is lost, not kept for later; this holds for the
    // other setters too.
    if (CoreAccess* core = RequireCore("SetInt")) core->SetInt(bucketKey, value, subKey);
}

int Zemble::IncrementAndSetInt(const std::string& bucketKey, const std::string& subKey, int increment) {
    // An unset key counts from 0, so the first default call stores 1. The addition stops at the
    // limits instead of overflowing: with a 32-bit int, 2147483640 plus 10 gives 2147483647.
    const int value = Engine::SaturatingAdd(GetInt(bucketKey, 0, subKey), increment);
    SetInt(bucketKey, value, subKey);
    // Without the core group both the read and the write log an error, nothing is stored, and the
    // result is simply `increment`.
    return value;
}

float Zemble::GetFloat(const std::string& bucketKey, float defaultValue, const std::string& subKey) {
    CoreAccess* core = RequireCore("GetFloat");
    return core ? core->GetFloat(bucketKey, defaultValue, subKey) : defaultValue;
}

void Zemble::SetFloat(const std::string& bucketKey, float value, const std::string& subKey) {
    if (CoreAccess* core = RequireCore("SetFloat")) core->SetFloat(bucketKey, value, subKey);
}

bool Zemble::GetBool(const std::string& bucketKey, bool defaultValue, const std::string& subKey) {
    CoreAccess* core = RequireCore("GetBool");
    return core ? core->GetBool(bucketKey, defaultValue, subKey) : defaultValue;
}

void Zemble::SetBool(const std::string& bucketKey, bool value, const std::string& subKey) {
    if (CoreAccess* core = RequireCore("SetBool")) core->SetBool(bucketKey, value, subKey);
}

std::int64_t Zemble::GetLong(const std::string& bucketKey, std::int64_t defaultValue, const std::string& subKey) {
    CoreAccess* core = RequireCore("GetLong");
    return core ? core->GetLong(bucketKey, defaultValue, subKey) : defaultValue;
}

void Zemble::SetLong(const std::string& bucketKey, std::int64_t value, const std::string& subKey) {
    if (CoreAccess* core = RequireCore("SetLong")) core->SetLong(bucketKey, value, subKey);
}

std::string Zemble::GetString(const std::string& bucketKey, const std::string& defaultValue,
                              const std::string& subKey) {
    CoreAccess* core = RequireCore("GetString");
    return core ? core->GetString(bucketKey, defaultValue, subKey) : defaultValue;
}

void Zemble::SetString(const std::string& bucketKey, const std::string& value, const std::string& subKey) {
    if (CoreAccess* core = RequireCore("SetString")) core->SetString(bucketKey, value, subKey);
}

}  // namespace ZBCore
