#pragma once
// The consent service. It decides whether the consent pop-up must be shown (the
// player is in a country the settings list, has not answered, has booted and played
// enough), keeps two answers in the "GDPR" bucket (the player's to the current terms
// version, the device's advertising-tracking state, each with its time), reconciles
// both with the backend's consent record, sends what the backend lacks or holds older,
// and publishes the can-track verdict (GDPREvents) that analytics obeys:
//
//   canTrack = not a consent country || (device allows tracking && player agreed)
//
// A device with no region counts as a consent country. A platform with no
// advertising-identifier service at all ("no identifier") does not limit tracking;
// an identifier of zeros does. A player just created holds no record on the backend:
// both answers are sent then (an answer given before the player existed could not go
// out). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/registry/ports/IGDPRService.h"
#include "core/utils/EpochTime.h"
#include "engine/content/TemplateRef.h"
#include "engine/events/Subscription.h"

namespace Engine {
class AdvertisingIdentifier;
}

namespace ZBServer::Requests {
class GDPRServer;
class Player;
}  // namespace ZBServer::Requests

namespace ZBGDPR {

class GDPRData;
class GDPRInterface;

class GDPRManager : public ZBCore::IGDPRService {
public:
    static constexpr std::string_view DEVICE_CONSENT = "device_constent";
    static constexpr std::string_view CONSENTED = "consented";
    static constexpr std::string_view REFUSED = "refused";
    static constexpr std::string_view ADMIN_REVOKED = "admin_revoked";
    static constexpr double DELAYED_EVENT_SECONDS = 2.0;

    // What the manager asks of the platform; tests set their own.
    struct Platform {
        // The device's country code ("DE"); empty when unknown.
        std::function<std::string()> region;
        // Null: no advertising identifier is ever asked for.
        Engine::AdvertisingIdentifier* advertisingIdentifier = nullptr;
        ZBCore::EpochClock clock = ZBCore::EpochMilliseconds;
    };

    GDPRManager();
    explicit GDPRManager(Platform platform);
    ~GDPRManager() override;
    GDPRManager(const GDPRManager&) = delete;
    GDPRManager& operator=(const GDPRManager&) = delete;

    // Null: no terms; the pop-up never shows and consent counts as given.
    void Initialise(const GDPRInterface* myDelegate);

    bool HasGivenConsent() const override;
    bool HasAnsweredGDPR() const override;
    void SetConsentRecord(std::shared_ptr<const ZBServer::Requests::GDPRConsentRecord> record) override;
    bool CanTrack() const override { return m_canTrack; }
    // MD5 of the advertising identifier (or of the time, when tracking is limited).
    const std::string& GetAnonIDFA() const { return m_anonymous_idfa; }
    // A resume asks for the advertising identifier again.
    void DoOnApplicationPause(bool pause);

    bool IsEUCountry() const { return m_euCountry; }
    bool TrackingEnabled() const { return m_trackingEnabled; }
    bool PopUpShownThisRun() const { return m_popupShown; }

private:
    void OnGameSettingsUpdated();
    void OnNewPlayer(const std::shared_ptr<ZBServer::Requests::Player>& player);
    void OnLoadScreenClosed();
    void CheckGdpr();
    void PopupClosed();
    void CheckEUCountry();
    void RequestAdvertisingIdentifier();
    void GotAdvertisingIdentifier(const std::string& identifier, bool trackingEnabled, const std::string& error);
    void UpdateConsent();
    void UpdateRecord();
    void UpdateConsentRecord(const ZBServer::Requests::GDPRConsentRecord* record, bool agreed, std::int64_t timeStamp,
                             const std::string& consentID);
    bool ReadAgreed(std::string_view consentID) const;

    Platform m_platform;
    std::shared_ptr<const GDPRData> m_data;
    Engine::TemplateRef m_prefabGDPR;
    std::unique_ptr<ZBServer::Requests::GDPRServer> m_server;
    std::shared_ptr<const ZBServer::Requests::GDPRConsentRecord> m_record;
    bool m_popupShown = false;
    bool m_trackingEnabled = false;
    bool m_consentGiven = false;
    bool m_euCountry = true;
    bool m_hasGameSettings = false;
    bool m_canTrack = false;
    std::string m_anonymous_idfa;
    Engine::Subscription m_onGameSettingsUpdated;
    Engine::Subscription m_onLoadScreenClosed;
    Engine::Subscription m_onNewPlayer;
    // Answers and close callbacks that arrive after the manager is gone do nothing.
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};

}  // namespace ZBGDPR
