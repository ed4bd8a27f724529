#pragma once
// The core group: save data, play statistics, device settings, notifications, the
// core UI, the input gate, the connection check and the advertising-identifier
// manager. Every operation answers with its type's default when its service is absent.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/registry/ServicesFwd.h"
#include "core/save/SaveDataManager.h"

namespace ZBCore {

class CoreAccess {
public:
    CoreAccess(SaveDataManager* saveDataManager, UseStatsManager* useStatsManager,
               DeviceSettingsManager* deviceSettingsManager, LocalPushNotification* localPushNotification,
               CoreUI* coreUI, NetworkSettingsManager* networkSettingsManager, WebResourcesManager* webResourcesManager,
               ZBInputController* inputController, ZBIDFAManager* idfaManager);

    UseStatsManager* GetUseStats() const { return m_useStatsManager; }
    SaveDataManager* GetSaveDataManager() const { return m_saveDataManager; }

    // Save data: argument order as the facade's (bucket key, default or value, sub-key).
    int GetInt(const std::string& bucketKey, int defaultValue, const std::string& subKey = {}) const;
    void SetInt(const std::string& bucketKey, int value, const std::string& subKey = {});
    float GetFloat(const std::string& bucketKey, float defaultValue, const std::string& subKey = {}) const;
    void SetFloat(const std::string& bucketKey, float value, const std::string& subKey = {});
    bool GetBool(const std::string& bucketKey, bool defaultValue, const std::string& subKey = {}) const;
    void SetBool(const std::string& bucketKey, bool value, const std::string& subKey = {});
    std::int64_t GetLong(const std::string& bucketKey, std::int64_t defaultValue, const std::string& subKey = {}) const;
    // Stored as the number's decimal text.
    void SetLong(const std::string& bucketKey, std::int64_t value, const std::string& subKey = {});
    std::string GetString(const std::string& bucketKey, const std::string& defaultValue,
                          const std::string& subKey = {}) const;
    void SetString(const std::string& bucketKey, const std::string& value, const std::string& subKey = {});
    void DeleteKey(const std::string& bucketKey, const std::string& subKey = {});

    template <typename T>
    std::vector<T> GetList(const std::string& bucketKey, const std::string& subKey = {}) const {
        return m_saveDataManager ? m_saveDataManager->GetList<T>(bucketKey, subKey) : std::vector<T>{};
    }
    template <typename T>
    void SetList(const std::string& bucketKey, const std::vector<T>& list, const std::string& subKey = {}) {
        if (m_saveDataManager) m_saveDataManager->SetList<T>(bucketKey, subKey, list);
    }
    template <typename K, typename V>
    std::map<K, V> GetDictionary(const std::string& bucketKey, const std::string& subKey = {}) const {
        return m_saveDataManager ? m_saveDataManager->GetDictionary<K, V>(bucketKey, subKey) : std::map<K, V>{};
    }
    template <typename K, typename V>
    void SetDictionary(const std::string& bucketKey, const std::map<K, V>& dictionary, const std::string& subKey = {}) {
        if (m_saveDataManager) m_saveDataManager->SetDictionary<K, V>(bucketKey, subKey, dictionary);
    }

    // Writes every changed bucket, then hands the flush of the preference store to its
    // writer thread (one transaction; quitting and pausing wait for it).
    void SaveBucketData();

    std::string DeviceGetLanguageCode() const;
    std::string DeviceGetRegion() const;

    void CreateLocalPushNotification(std::int64_t inMilisecons, const std::string& title,
                                     const std::string& messageBody, const std::string& cancelKey);
    void ShowPopUpInfo(const std::function<void()>& closedCallback, const std::string& overrideBodyText = {});
    Engine::GameObject* GetCanvas() const;

    // On this platform each only calls the callback, when the manager exists.
    void TryShowIDFAPopUp(const std::function<void()>& callback);
    void TryShowIDFASoftPopUp(const std::function<void()>& callback);
    void TryShowIDFAHardPopUp(const std::function<void()>& callback);
    void TryShowIDFAUsingTimeBomb(const std::function<void()>& callback);

    bool CheckForConnectionToPlay(const std::function<void()>& closedCallback);
    bool IsAirplaneMode() const;

    bool GetMouseButtonDown(int finger) const;
    bool GetMouseButtonUp(int finger) const;
    bool GetMouseButton(int finger) const;

    // The downloaded-file cache is not created in this game.
    void CacheResource(const std::string& url, const std::string& resourceId, const std::function<void(bool)>& del);
    std::string GetCachedResource(const std::string& url) const;
    bool IsResourceCached(const std::string& url) const;

private:
    SaveDataManager* m_saveDataManager;
    UseStatsManager* m_useStatsManager;
    DeviceSettingsManager* m_deviceSettingsManager;
    LocalPushNotification* m_localPushNotification;
    CoreUI* m_coreUI;
    ZBInputController* m_inputController;
    NetworkSettingsManager* m_networkSettingsManager;
    ZBIDFAManager* m_idfaManager;
    WebResourcesManager* m_webResourcesManager;
};

}  // namespace ZBCore
