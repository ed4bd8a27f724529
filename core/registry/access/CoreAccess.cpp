/*
 * Puts one front on several optional core services, each held as a raw pointer that is checked
 * before use. Save-data calls reorder their arguments for the store, and the remaining calls
 * mostly pass straight through. The setters only update the store; SaveBucketData is the separate
 * step that starts the writing. The cached-resource methods at the end are fixed answers that use
 * no service.
 */
#include "core/registry/access/CoreAccess.h"

#include "core/device/DeviceSettingsManager.h"
#include "core/idfa/ZBIDFAManager.h"
#include "core/network/NetworkSettingsManager.h"
#include "core/shell/CoreUI.h"
#include "core/shell/LocalPushNotification.h"
#include "core/shell/ZBInputController.h"

namespace ZBCore {

// The parameter order differs from the member order: the input controller comes second to last
// here but is initialised before the network settings manager. The initialiser list follows the
// declaration order in the class. None of these pointers is deleted by this class, so the services
// must outlive it.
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

// The default comes second here but last in the store's call. Without a store the caller's own
// default comes back, so GetInt("a", 5) gives 5.
int CoreAccess::GetInt(const std::string& bucketKey, int defaultValue, const std::string& subKey) const {
    return m_saveDataManager ? m_saveDataManager->GetInt(bucketKey, subKey, defaultValue) : defaultValue;
}
// Without a store the value is dropped silently, and a later GetInt returns its default instead.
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
// Uses 64 bits throughout, so values beyond the range of int, such as 3000000000, need this pair
// rather than GetInt and SetInt.
std::int64_t CoreAccess::GetLong(const std::string& bucketKey, std::int64_t defaultValue,
                                 const std::string& subKey) const {
    return m_saveDataManager ? m_saveDataManager->GetLong(bucketKey, subKey, defaultValue) : defaultValue;
}
void CoreAccess::SetLong(const std::string& bucketKey, std::int64_t value, const std::string& subKey) {
    if (m_saveDataManager) m_saveDataManager->SetLong(bucketKey, subKey, value);
}
// Sub-key and default are both strings, so the compiler cannot catch a swap; the store expects the
// sub-key second.
std::string CoreAccess::GetString(const std::string& bucketKey, const std::string& defaultValue,
                                  const std::string& subKey) const {
    return m_saveDataManager ? m_saveDataManager->GetString(bucketKey, subKey, defaultValue) : defaultValue;
}
// The same trap applies on writing: the sub-key must come before the value in the store's call.
void CoreAccess::SetString(const std::string& bucketKey, const std::string& value, const std::string& subKey) {
    if (m_saveDataManager) m_saveDataManager->SetString(bucketKey, subKey, value);
}
void CoreAccess::DeleteKey(const std::string& bucketKey, const std::string& subKey) {
    if (m_saveDataManager) m_saveDataManager->DeleteKey(bucketKey, subKey);
}

// During play the disk is the store's writer thread's: quitting and pausing wait for it.
void CoreAccess::SaveBucketData() {
    if (m_saveDataManager) m_saveDataManager->SaveInBackground();
}

// An empty string means no settings manager was given, so callers need a fallback language of
// their own.
std::string CoreAccess::DeviceGetLanguageCode() const {
    return m_deviceSettingsManager ? m_deviceSettingsManager->GetLanguageCode() : std::string();
}
std::string CoreAccess::DeviceGetRegion() const {
    return m_deviceSettingsManager ? m_deviceSettingsManager->GetRegion() : std::string();
}

// The delay is in milliseconds and is passed on unconverted.
void CoreAccess::CreateLocalPushNotification(std::int64_t inMilisecons, const std::string& title,
                                             const std::string& messageBody, const std::string& cancelKey) {
    if (m_localPushNotification) {
        m_localPushNotification->SendLocalPushNotification(inMilisecons, title, messageBody, cancelKey);
    }
}
// Without a core UI no pop-up opens and closedCallback is not run, so a flow waiting on it would
// not continue.
void CoreAccess::ShowPopUpInfo(const std::function<void()>& closedCallback, const std::string& overrideBodyText) {
    if (m_coreUI) m_coreUI->ShowInfoPopUp(closedCallback, overrideBodyText);
}
// Null without a core UI; check before attaching anything to it.
Engine::GameObject* CoreAccess::GetCanvas() const {
    return m_coreUI ? m_coreUI->GetCanvas() : nullptr;
}

// The four variants make the same manager call, so choosing one changes nothing here. Without a
// manager the callback is not run, and a caller must not depend on it alone to continue.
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

// Without a network manager the answer is false, the same as a refusal, and closedCallback is not
// run.
bool CoreAccess::CheckForConnectionToPlay(const std::function<void()>& closedCallback) {
    return m_networkSettingsManager && m_networkSettingsManager->CheckCanPlay(closedCallback);
}
// False also covers a missing manager, so it does not prove that a connection exists.
bool CoreAccess::IsAirplaneMode() const {
    return m_networkSettingsManager && m_networkSettingsManager->IsAirplaneMode();
}

// The finger index is passed on unchecked. Without an input controller the three button queries
// read as not pressed.
bool CoreAccess::GetMouseButtonDown(int finger) const {
    return m_inputController && m_inputController->GetMouseButtonDown(finger);
}
bool CoreAccess::GetMouseButtonUp(int finger) const {
    return m_inputController && m_inputController->GetMouseButtonUp(finger);
}
bool CoreAccess::GetMouseButton(int finger) const {
    return m_inputController && m_inputController->GetMouseButton(finger);
}

// The completion callback is ignored, not called with false, so nothing should wait for it.
void CoreAccess::CacheResource(const std::string&, const std::string&, const std::function<void(bool)>&) {}
// The empty string agrees with IsResourceCached, which reports false for any address.
std::string CoreAccess::GetCachedResource(const std::string&) const {
    return {};
}
bool CoreAccess::IsResourceCached(const std::string&) const {
    return false;
}

}  // namespace ZBCore
