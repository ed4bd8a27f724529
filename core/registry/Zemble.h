#pragma once
// The facade game code calls for every core service. It holds no state: each call
// fetches its access group from Zezarude and forwards. A call made before start-up
// filled the group logs one error and answers with the default.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/analytics/AnalyticsTypes.h"
#include "core/audio/AudioClipReference.h"
#include "core/haptics/HapticType.h"
#include "core/registry/Zezarude.h"

namespace ZBCore {

class Zemble {
public:
    using Action = std::function<void()>;

    // Advertising: no advertisement is ever shown, so reward and interstitial paths run at once.
    static void EnableBannerAds(bool enabled);
    static void ShowRewardAd(const std::string& location, const Action& success, const Action& fail = {});
    static void ShowInterstitialAd(const std::string& location, const Action& finished = {});

    // The current remote settings (a read may start a refetch); null before start-up
    // created the settings service.
    static std::shared_ptr<const ZBGameSettings::GameSettings::GameSettings> GetGameSettings();
    static bool CheckCanPlay(const Action& closeCallback = {});
    static bool IsInAirplaneMode();

    static std::string GetLocalisedText(const std::string& key);
    static std::string GetLocalisedText(const std::string& key, const std::vector<std::string>& formatting);

    static void SendEvent(const std::string& eventName);
    static void SendProgressionEvent(int level, int stage, ProgressPhase phase, ProgressState progressState,
                                     int score = -1);
    static void IncreaseRewardAdOfferedCount();

    static void PlaySFX(const ZBAudio::AudioClipReference& clipRef, std::uint64_t delay = 0, bool force = true,
                        bool looping = false, const Action& callback = {}, int channel = 2, float pitch = 1.0f);
    static void StopSFX(int channel = 2);
    static void PlayMusic(const ZBAudio::AudioClipReference& clipRef, std::uint64_t delay = 0, bool force = true,
                          bool looping = false, const Action& callback = {}, int channel = 1, float pitch = 1.0f);
    static void PlayOneShotSFX(const ZBAudio::AudioClipReference& clip, float volume = 1.0f, int channel = 2,
                               float pitch = 1.0f);
    static void SetChannelVolume(int channel, float volume);
    static void SetChannelVolumeInTime(int channel, float volume, float time);

    static void TriggerHaptics(ZBHaptics::HapticType type);
    static void TriggerHapticsBurst(int hapticBurstAmount = 15, float timeBetweenHapticsBurst = 0.1f,
                                    ZBHaptics::HapticType hapticType = ZBHaptics::HapticType::MEDIUM,
                                    bool useRealTime = false);

    static void RecordNewPlay();
    static void ShowRateUs();
    static void ShowPopUpInfo(const Action& closedCallback, const std::string& overrideBodyText = {});

    // Writes every changed save bucket and hands the flush to the store's writer thread.
    static void Save();

    static int GetInt(const std::string& bucketKey, int defaultValue, const std::string& subKey = {});
    static void SetInt(const std::string& bucketKey, int value, const std::string& subKey = {});
    // Reads the integer (default 0), adds `increment` (stopping at the int limits),
    // stores and returns the result.
    static int IncrementAndSetInt(const std::string& bucketKey, const std::string& subKey = {}, int increment = 1);
    static float GetFloat(const std::string& bucketKey, float defaultValue, const std::string& subKey = {});
    static void SetFloat(const std::string& bucketKey, float value, const std::string& subKey = {});
    static bool GetBool(const std::string& bucketKey, bool defaultValue, const std::string& subKey = {});
    static void SetBool(const std::string& bucketKey, bool value, const std::string& subKey = {});
    static std::int64_t GetLong(const std::string& bucketKey, std::int64_t defaultValue,
                                const std::string& subKey = {});
    static void SetLong(const std::string& bucketKey, std::int64_t value, const std::string& subKey = {});
    static std::string GetString(const std::string& bucketKey, const std::string& defaultValue,
                                 const std::string& subKey = {});
    static void SetString(const std::string& bucketKey, const std::string& value, const std::string& subKey = {});

    template <typename T>
    static std::vector<T> GetList(const std::string& bucketKey, const std::string& subKey = {}) {
        CoreAccess* core = RequireCore("GetList");
        return core ? core->GetList<T>(bucketKey, subKey) : std::vector<T>{};
    }
    template <typename T>
    static void SetList(const std::string& bucketKey, const std::vector<T>& list, const std::string& subKey = {}) {
        if (CoreAccess* core = RequireCore("SetList")) core->SetList<T>(bucketKey, list, subKey);
    }
    template <typename K, typename V>
    static std::map<K, V> GetDictionary(const std::string& bucketKey, const std::string& subKey = {}) {
        CoreAccess* core = RequireCore("GetDictionary");
        return core ? core->GetDictionary<K, V>(bucketKey, subKey) : std::map<K, V>{};
    }
    template <typename K, typename V>
    static void SetDictionary(const std::string& bucketKey, const std::map<K, V>& dictionary,
                              const std::string& subKey = {}) {
        if (CoreAccess* core = RequireCore("SetDictionary")) core->SetDictionary<K, V>(bucketKey, dictionary, subKey);
    }

private:
    // The group, or null after logging that it was called before start-up filled it.
    static CoreAccess* RequireCore(const char* operation);
    template <typename Group>
    static Group* Require(Group* group, const char* groupName, const char* operation);
};

}  // namespace ZBCore
