/*
 * Turns the region, the device's tracking state and the player's stored answer into one verdict,
 * worked out in UpdateConsent after an identifier answer, a closed pop-up or a reconciliation with
 * the backend. Initialise subscribes to the events and asks for the identifier; the pop-up is
 * considered once the load screen has closed. Answers lie in the bucket under a consent id, so the
 * terms version and DEVICE_CONSENT go through the same code. Reconciliation waits until both the
 * game settings and a consent record are in, whichever comes first.
 */
#include "services/gdpr/GDPRManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "backend/documents/types/GDPRConsentRecord.h"
#include "backend/events/ServerEvents.h"
#include "backend/services/GDPRServer.h"
#include "core/events/GDPREvents.h"
#include "core/events/GameSettingsEvents.h"
#include "core/registry/Zezarude.h"
#include "core/routines/CoroutineHelper.h"
#include "core/save/buckets/BucketGDPR.h"
#include "core/shell/ZBLoadEvents.h"
#include "core/stats/UseStatsManager.h"
#include "core/ui/PopUpBase.h"
#include "core/utils/HashUtils.h"
#include "engine/log/Log.h"
#include "engine/platform/AdvertisingIdentifier.h"
#include "engine/routine/Routine.h"
#include "services/gdpr/GDPRData.h"
#include "services/gdpr/GDPRInterface.h"
#include "services/gdpr/PopUpGDPR.h"
#include "settings/document/GameSettings.h"

namespace ZBGDPR {
namespace {
constexpr std::string_view kTag = "GDPR";

using ZBCore::BucketGDPR;
using Settings = ZBGameSettings::GameSettings::GameSettings;

// Callers keep the returned pointer in a local, so the document they read stays alive while they
// use it.
std::shared_ptr<const Settings> CurrentSettings() {
    const ZBCore::GameSettingsAccess* settings = ZBCore::Zezarude::GameSettings();
    return settings ? settings->GetGameSettings() : nullptr;
}

std::string Key(std::string_view key) {
    return std::string(key);
}

// Holds the verdict by value and uses no manager, so it does not depend on the manager's lifetime.
// It sends the verdict as it stood at the start, not the one current after the wait.
Engine::Routine DelayedCanTrack(bool canTrack) {
    co_await Engine::WaitForSeconds{static_cast<float>(GDPRManager::DELAYED_EVENT_SECONDS)};
    GDPREvents::SendDelayedGDPRCanTrackEvent(canTrack);
}

std::string UpperCase(std::string text) {
    // The unsigned char parameter matters: std::toupper is undefined for negative values, which a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

void SaveBuckets() {
    if (ZBCore::CoreAccess* core = ZBCore::Zezarude::Core()) core->SaveBucketData();
}

}  // namespace

GDPRManager::GDPRManager(Platform platform) : m_platform(std::move(platform)) {
    // A caller may pass a Platform with an empty clock, and GotAdvertisingIdentifier calls it
    // without a check.
    if (!m_platform.clock) m_platform.clock = ZBCore::EpochMilliseconds;
}

GDPRManager::GDPRManager() : GDPRManager(Platform{}) {}

// Defined here because the header only forward-declares GDPRServer, and unique_ptr needs the full
// type to delete it.
GDPRManager::~GDPRManager() = default;

void GDPRManager::Initialise(const GDPRInterface* myDelegate) {
    m_server = std::make_unique<ZBServer::Requests::GDPRServer>();
    m_onGameSettingsUpdated = ZBGameSettings::GameSettings::GameSettingsEvents::GameSettingsUpdated.Add(
        this, &GDPRManager::OnGameSettingsUpdated);
    m_onNewPlayer = ZBServer::Events::ServerEvents::NewPlayer.Add(this, &GDPRManager::OnNewPlayer);
    // The region comes before the identifier request: an answer that arrived at once would run
    // UpdateConsent, which reads m_euCountry.
    CheckEUCountry();
    RequestAdvertisingIdentifier();
    if (!myDelegate) {
        Engine::Log::Warning(kTag, "no consent interface: the consent pop-up never shows");
        return;
    }
    m_data = myDelegate->GetGDPRData();
    m_prefabGDPR = myDelegate->GetGDPRPopUpPrefab();
    if (!m_data) {
        Engine::Log::Warning(kTag, "the consent interface names no terms (m_gdprData): the pop-up never shows");
        return;
    }
    // Loads an answer from an earlier run before the first verdict. In a consent country that
    // verdict is still false until the identifier answer arrives, because m_trackingEnabled starts
    // false.
    m_consentGiven = ReadAgreed(m_data->version);
    UpdateConsent();
    m_onLoadScreenClosed = ZBCore::ZBLoadEvents::LoadScreenClosedEvent.Add(this, &GDPRManager::OnLoadScreenClosed);
}

// A refusal and no answer at all both read as false here; HasAnsweredGDPR tells them apart.
bool GDPRManager::ReadAgreed(std::string_view consentID) const {
    const ZBCore::CoreAccess* core = ZBCore::Zezarude::Core();
    return core && core->GetBool(Key(BucketGDPR::AGREED), false, std::string(consentID));
}

void GDPRManager::CheckEUCountry() {
    const std::string region = m_platform.region ? UpperCase(m_platform.region()) : std::string();
    if (region.empty()) {
        m_euCountry = true;
        return;
    }
    const std::shared_ptr<const Settings> settings = CurrentSettings();
    const auto* gdpr = settings ? settings->gdpr.get() : nullptr;
    // A known region counts as outside when the settings hold no list. The region is upper-cased
    // but the entries are not: "de" from the device matches "DE" in the list, never "de".
    m_euCountry = false;
    if (gdpr && gdpr->euCountries) {
        const std::vector<std::string>& countries = *gdpr->euCountries;
        m_euCountry = std::find(countries.begin(), countries.end(), region) != countries.end();
    }
}

void GDPRManager::OnLoadScreenClosed() {
    // Dropping the subscription first means that only the first load screen closed after
    // Initialise gets here.
    m_onLoadScreenClosed.Reset();
    const std::shared_ptr<const Settings> settings = CurrentSettings();
    const auto* idfa = settings ? settings->idfaSettings.get() : nullptr;
    if (idfa && idfa->enabled && idfa->delayGDPRshow) return;
    CheckGdpr();
}

void GDPRManager::CheckGdpr() {
    if (m_popupShown || !m_data) return;
    const std::shared_ptr<const Settings> settings = CurrentSettings();
    const auto* gdpr = settings ? settings->gdpr.get() : nullptr;
    if (!gdpr || !gdpr->enabled || !m_euCountry) return;
    const ZBCore::CoreAccess* core = ZBCore::Zezarude::Core();
    const ZBCore::UseStatsManager* stats = core ? core->GetUseStats() : nullptr;
    // Both thresholds must be met: with 2 boots and 3 sessions required, a player on the second
    // boot with 2 sessions is not asked yet.
    if (!stats || stats->GetNumberOfBoots() < gdpr->bootsRequired ||
        stats->GetNumberOfSessions() < gdpr->sessionsRequired) {
        return;
    }
    // A stored refusal counts as an answer too, so the player is asked again only under a new
    // terms version.
    if (HasAnsweredGDPR()) return;
    if (!m_prefabGDPR) {
        Engine::Log::Error(kTag, "the consent interface has no pop-up template (m_prefabGDPR)");
        return;
    }
    // The callback holds a raw this, so it tests m_alive, which dies with the manager, before
    // touching any member.
    PopUpGDPR* popUp = ZBUserInterface::PopUpBase::ShowPopup<PopUpGDPR>(
        m_prefabGDPR, [this, alive = std::weak_ptr<const int>(m_alive)] {
            if (!alive.expired()) PopupClosed();
        });
    if (!popUp) return;
    popUp->Configure(m_data);
    // Set only once a pop-up exists, so a failed ShowPopup does not count as shown.
    m_popupShown = true;
}

void GDPRManager::PopupClosed() {
    // The pop-up writes the answer straight to the bucket and does not call the manager, so it is
    // read back here.
    if (m_data) m_consentGiven = ReadAgreed(m_data->version);
    UpdateConsent();
}

bool GDPRManager::HasAnsweredGDPR() const {
    if (!m_euCountry) return true;
    if (!m_data) return false;
    const ZBCore::CoreAccess* core = ZBCore::Zezarude::Core();
    // The default of -1 marks "never answered"; a stored answer reads as 0 or 1. Without the core
    // the player counts as not having answered.
    return core && core->GetInt(Key(BucketGDPR::AGREED), -1, m_data->version) != -1;
}

// Looks at the player's answer alone, not at region or tracking state, so it can differ from
// CanTrack(): outside the consent countries CanTrack() is true even if this is false.
bool GDPRManager::HasGivenConsent() const {
    const std::shared_ptr<const Settings> settings = CurrentSettings();
    if (!settings || !settings->gdpr || !settings->gdpr->enabled) return false;
    if (!m_data) return true;
    return ReadAgreed(m_data->version);
}

void GDPRManager::RequestAdvertisingIdentifier() {
    if (!m_platform.advertisingIdentifier) return;
    m_platform.advertisingIdentifier->Request(
        [this, alive = std::weak_ptr<const int>(m_alive)](const std::string& identifier, bool trackingEnabled,
                                                          const std::string& error) {
            if (!alive.expired()) GotAdvertisingIdentifier(identifier, trackingEnabled, error);
        });
}

void GDPRManager::GotAdvertisingIdentifier(const std::string& identifier, bool, const std::string& error) {
    std::string id = identifier;
    if (!error.empty() && identifier.empty()) {
        // No such service here: nothing on the device limits tracking, and there is no
        // identifier to keep.
        m_trackingEnabled = true;
        id = std::to_string(m_platform.clock());
    } else {
        // An identifier made only of zeros and dashes means tracking is limited, and so does an
        // empty one that came without an error. An error that comes with an identifier is ignored
        // and the identifier decides.
        m_trackingEnabled = identifier.find_first_not_of("0-") != std::string::npos;
        // Hashing the zeros would give every limited device the same anonymous id, so the current
        // time is hashed instead.
        if (!m_trackingEnabled) id = std::to_string(m_platform.clock());
    }
    m_anonymous_idfa = ZBCore::HashUtils::CalculateMD5Hash(id);

    if (ZBCore::CoreAccess* core = ZBCore::Zezarude::Core()) {
        const std::string device(DEVICE_CONSENT);
        const int stored = core->GetInt(Key(BucketGDPR::AGREED), -1, device);
        // Writes only on the first answer or a change. Each resume asks again, and rewriting an
        // unchanged state would move TIME_AGREED forward, which UpdateConsentRecord compares with
        // the backend's time.
        if (stored == -1 || (stored != 0) != m_trackingEnabled) {
            core->SetBool(Key(BucketGDPR::AGREED), m_trackingEnabled, device);
            core->SetLong(Key(BucketGDPR::TIME_AGREED), m_platform.clock(), device);
            core->SaveBucketData();
        }
    }
    UpdateConsent();
}

void GDPRManager::UpdateConsent() {
    m_canTrack = !m_euCountry || (m_trackingEnabled && m_consentGiven);
    Engine::Log::Debug(kTag, fmt::format("can track: {}", m_canTrack));
    GDPREvents::SendGDPRCanTrackEvent(m_canTrack);
    // The delayed copy needs a world to run its coroutine; without one, only the immediate event
    // goes out.
    if (Engine::World::Active()) ZBCore::Utils::CoroutineHelper::Instance()->Run(DelayedCanTrack(m_canTrack));
    // The engine has no usage analytics, device statistics or performance reporting of
    // its own to switch.
}

void GDPRManager::OnGameSettingsUpdated() {
    if (const ZBCore::CoreAccess* core = ZBCore::Zezarude::Core(); core && m_server) {
        const std::string device(DEVICE_CONSENT);
        m_server->UpdateGDPRAgreed(device, m_trackingEnabled, core->GetLong(Key(BucketGDPR::TIME_AGREED), 0, device));
    }
    // The country list is part of the settings, so the region is judged again before any
    // reconciliation.
    CheckEUCountry();
    // Pairs with SetConsentRecord: whichever of settings and record comes second starts
    // UpdateRecord, and later settings updates repeat it while a record is held.
    m_hasGameSettings = true;
    if (m_record) UpdateRecord();
}

void GDPRManager::SetConsentRecord(std::shared_ptr<const ZBServer::Requests::GDPRConsentRecord> record) {
    m_record = std::move(record);
    if (m_hasGameSettings) UpdateRecord();
}

void GDPRManager::OnNewPlayer(const std::shared_ptr<ZBServer::Requests::Player>& player) {
    if (!player) return;
    auto empty = std::make_shared<ZBServer::Requests::GDPRConsentRecord>();
    // The record must exist, as OnGameSettingsUpdated skips a null one. Its empty list makes both
    // ids count as not found, so both are sent.
    empty->consents.emplace();
    SetConsentRecord(std::move(empty));
}

void GDPRManager::UpdateRecord() {
    if (!m_data) return;
    const ZBCore::CoreAccess* core = ZBCore::Zezarude::Core();
    if (!core) return;
    const std::string& version = m_data->version;
    const std::string device(DEVICE_CONSENT);
    const bool agreed = core->GetBool(Key(BucketGDPR::AGREED), false, version);
    const std::int64_t time = core->GetLong(Key(BucketGDPR::TIME_AGREED), 0, version);
    const std::int64_t deviceTime = core->GetLong(Key(BucketGDPR::TIME_AGREED), 0, device);
    UpdateConsentRecord(m_record.get(), agreed, time, version);
    UpdateConsentRecord(m_record.get(), m_trackingEnabled, deviceTime, device);
    // Read again because an admin revocation handled above may just have cleared the stored
    // answer.
    m_consentGiven = ReadAgreed(version);
    UpdateConsent();
}

void GDPRManager::UpdateConsentRecord(const ZBServer::Requests::GDPRConsentRecord* record, bool agreed,
                                      std::int64_t timeStamp, const std::string& consentID) {
    if (!m_server) return;
    bool found = false;
    if (record && record->consents) {
        for (const auto& element : *record->consents) {
            if (!element || element->consentID != consentID) continue;
            found = true;
            bool backendAgreed = element->status == CONSENTED;
            // Clears the stored answer and the local copy. With both sides false nothing is sent,
            // so an older local "yes" cannot overwrite the revocation. The stored false still
            // counts as an answered pop-up.
            if (element->status == ADMIN_REVOKED) {
                if (ZBCore::CoreAccess* core = ZBCore::Zezarude::Core()) {
                    core->SetBool(Key(BucketGDPR::AGREED), false, consentID);
                    core->SetLong(Key(BucketGDPR::TIME_AGREED), 0, consentID);
                }
                SaveBuckets();
                backendAgreed = false;
                agreed = false;
            }
            // Sends only a differing answer that is newer here: a local yes at 2000 replaces a
            // backend refusal from 1000, but not one from 2000 or 3000.
            if (backendAgreed != agreed && element->deviceTime < timeStamp) {
                m_server->UpdateGDPRAgreed(consentID, agreed, timeStamp);
            }
        }
    }
    if (!found) m_server->UpdateGDPRAgreed(consentID, agreed, timeStamp);
}

void GDPRManager::DoOnApplicationPause(bool pause) {
    // The tracking permission can change in the system settings while the game is in the
    // background.
    if (!pause) RequestAdvertisingIdentifier();
}

}  // namespace ZBGDPR
