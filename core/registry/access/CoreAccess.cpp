#include "core/registry/access/CoreAccess.h"

#include "core/idfa/ZBIDFAManager.h"

namespace ZBCore {

CoreAccess::CoreAccess(SaveDataManager* saveDataManager, UseStatsManager* useStatsManager,
                       DeviceSettingsManager* deviceSettingsManager, LocalPushNotification* localPushNotification,
                       CoreUI* coreUI, NetworkSettingsManager* networkSettingsManager,
                       WebResourcesManager* webResourcesManager, ZBInputController* inputController,
                       ZBIDFAManager* idfaManager)
    : m_saveDataManager(saveDataManager),
      m_useStatsManager(useStatsManager),
      m_deviceSettingsManager(deviceSettingsManager),
      m_localPushNotification(localPushNotification),
      m_coreUI(coreUI),
      m_inputController(inputController),
      m_networkSettingsManager(networkSettingsManager),
      m_idfaManager(idfaManager),
      m_webResourcesManager(webResourcesManager) {}

int CoreAccess::GetInt(const std::string& bucketKey, int defaultValue, const std::string& subKey) const {
    return m_saveDataManager ? m_saveDataManager->GetInt(bucketKey, subKey, defaultValue) : defaultValue;
}
void CoreAccess::SetInt(const std::string& bucketKey, int value, const std::string& subKey) {
    if (m_saveDataManager) m_saveDataManager->SetInt(bucketKey, subKey, value);
}
float CoreAccess::GetFloat(const std::string& bucketKey, float defaultValue, const std::string& subKey) const {
    return m_saveDataManager ? m_saveDataManager->GetFloat(bucketKey, subKey, defaultValue) : defaultValue;
}
void CoreAccess::SetFloat(const std::string& bucketKey, float value, const std::string& subKey) {
    if (m_saveDataManager) m_saveDataManager->SetFloat(bucketKey, subKey, value);
}
bool CoreAccess::GetBool(const std::string& bucketKey, bool defaultValue, const std::string& subKey) const {
    return m_saveDataManager ? m_saveDataManager->GetBool(bucketKey, subKey, defaultValue) : defaultValue;
}
void CoreAccess::SetBool(const std::string& bucketKey, bool value, const std::string& subKey) {
    if (m_saveDataManager) m_saveDataManager->SetBool(bucketKey, subKey, value);
}
std::int64_t CoreAccess::GetLong(const std::string& bucketKey, std::int64_t defaultValue,
                                 const std::string& subKey) const {
    return m_saveDataManager ? m_saveDataManager->GetLong(bucketKey, subKey, defaultValue) : defaultValue;
}
void CoreAccess::SetLong(const std::string& bucketKey, std::int64_t value, const std::string& subKey) {
    if (m_saveDataManager) m_saveDataManager->SetLong(bucketKey, subKey, value);
}
std::string CoreAccess::GetString(const std::string& bucketKey, const std::string& defaultValue,
                                  const std::string& subKey) const {
    return m_saveDataManager ? m_saveDataManager->GetString(bucketKey, subKey, defaultValue) : defaultValue;
}
void CoreAccess::SetString(const std::string& bucketKey, const std::string& value, const std::string& subKey) {
    if (m_saveDataManager) m_saveDataManager->SetString(bucketKey, subKey, value);
}
void CoreAccess::DeleteKey(const std::string& bucketKey, const std::string& subKey) {
    if (m_saveDataManager) m_saveDataManager->DeleteKey(bucketKey, subKey);
}

void CoreAccess::SaveBucketData() {
    if (m_saveDataManager) m_saveDataManager->Save();
}

// Device settings come with localisation; until then the device answers nothing.
std::string CoreAccess::DeviceGetLanguageCode() const { return {}; }
std::string CoreAccess::DeviceGetRegion() const { return {}; }

// Local notifications and the core UI come with the screens; until then these do nothing.
void CoreAccess::CreateLocalPushNotification(std::int64_t, const std::string&, const std::string&,
                                             const std::string&) {}
void CoreAccess::ShowPopUpInfo(const std::function<void()>&, const std::string&) {}
Engine::GameObject* CoreAccess::GetCanvas() const { return nullptr; }

void CoreAccess::TryShowIDFAPopUp(const std::function<void()>& callback) {
    if (m_idfaManager) m_idfaManager->TryShowPopUp(callback);
}
void CoreAccess::TryShowIDFASoftPopUp(const std::function<void()>& callback) {
    if (m_idfaManager) m_idfaManager->TryShowPopUp(callback);
}
void CoreAccess::TryShowIDFAHardPopUp(const std::function<void()>& callback) {
    if (m_idfaManager) m_idfaManager->TryShowPopUp(callback);
}
void CoreAccess::TryShowIDFAUsingTimeBomb(const std::function<void()>& callback) {
    if (m_idfaManager) m_idfaManager->TryShowPopUp(callback);
}

// The connection check and the input gate come with the stage and screens.
bool CoreAccess::CheckForConnectionToPlay(const std::function<void()>&) { return false; }
bool CoreAccess::IsAirplaneMode() const { return false; }
bool CoreAccess::GetMouseButtonDown(int) const { return false; }
bool CoreAccess::GetMouseButtonUp(int) const { return false; }
bool CoreAccess::GetMouseButton(int) const { return false; }

void CoreAccess::CacheResource(const std::string&, const std::string&, const std::function<void(bool)>&) {}
std::string CoreAccess::GetCachedResource(const std::string&) const { return {}; }
bool CoreAccess::IsResourceCached(const std::string&) const { return false; }

}  // namespace ZBCore
