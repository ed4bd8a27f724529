#pragma once
// The stored credentials of this installation: its install id, the backend's player
// id and the per-player signing key, plus the edition, version and frozen flag the
// request queue keeps with them. Plain values live in the preferences; the signing
// key and the social login token live in the credential store (a value still found
// under their old preference keys is moved there on load).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "backend/auth/CredentialStore.h"
#include "core/utils/EpochTime.h"
#include "core/utils/HashUtils.h"
#include "engine/prefs/PreferenceStore.h"

namespace ZBServer::Server {

class ResponseObjectHandler;

class AuthDetails {
public:
    static constexpr std::string_view AUTH_CREATION_KEY = "authCreationKey";
    static constexpr std::string_view AUTH_PLAYER_ID = "authPlayerId";
    static constexpr std::string_view AUTH_INSTALL_ID = "authInstallId";
    static constexpr std::string_view AUTH_GAME_EDITION_ID = "authGameEditionId";
    static constexpr std::string_view AUTH_GAME_EDITION_VERSION = "authGameEditionVersion";
    static constexpr std::string_view FACEBOOK_ACCESS_TOKEN = "facebookAccessToken";
    static constexpr std::string_view AUTH_RESOURCE_VARIANT = "authResourceVariant";
    static constexpr std::string_view FREEZE_REQUESTS = "freezeRequests";
    static constexpr std::string_view GAME_EDITION_ANDROID = "android";

    AuthDetails(Engine::PreferenceStore& preferences, CredentialStore& credentials,
                ZBCore::EpochClock clock = ZBCore::EpochMilliseconds);

    // Missing values read as "".
    void LoadFromPlayerPreferences();
    // Writes everything but the resource variant and flushes; false when a write failed.
    bool SaveToPlayerPreferences();
    // After the backend created the player: its id and signing key from the answer,
    // the resource variant from the preferences; then saves.
    void SaveAuth(const ResponseObjectHandler& handler);
    // The install id: HMAC keyed with the device time in epoch ms, over the seed.
    void initAuthInstallId(std::int32_t seed);
    // A first start: a random seed, the install id, the "android" edition, saved.
    void CreateNewInstallation();
    // Deletes every preference of the application and the stored credentials. The
    // values in memory stay until the next start.
    void Logout();

    const std::string& authCreationKey() const { return m_authCreationKey; }
    void SetAuthCreationKey(std::string value);
    // GetHMAC(authCreationKey, message), with the key prepared once.
    std::string SignWithCreationKey(std::string_view message) const;
    const std::string& authPlayerId() const { return m_authPlayerId; }
    void SetAuthPlayerId(std::string value) { m_authPlayerId = std::move(value); }
    const std::string& authInstallId() const { return m_authInstallId; }
    void SetAuthInstallId(std::string value) { m_authInstallId = std::move(value); }
    const std::string& authGameEditionId() const { return m_authGameEditionId; }
    void SetAuthGameEditionId(std::string value) { m_authGameEditionId = std::move(value); }
    const std::string& authGameEditionVersion() const { return m_authGameEditionVersion; }
    void SetAuthGameEditionVersion(std::string value) { m_authGameEditionVersion = std::move(value); }
    const std::string& facebookAccessToken() const { return m_facebookAccessToken; }
    void SetFacebookAccessToken(std::string value) { m_facebookAccessToken = std::move(value); }
    const std::string& authResourceVariant() const { return m_authResourceVariant; }
    void SetAuthResourceVariant(std::string value) { m_authResourceVariant = std::move(value); }
    bool freezeRequests() const { return m_freezeRequests; }
    void SetFreezeRequests(bool value) { m_freezeRequests = value; }

private:
    // The credential under `key`, moving a value found in the preferences into the
    // credential store. Sets `preferencesChanged` when a preference was removed.
    std::string LoadSecret(std::string_view key, bool& preferencesChanged);

    // Made on first use for the current key; dropped whenever the key changes.
    mutable std::unique_ptr<ZBCore::HmacSigner> m_signer;

    Engine::PreferenceStore& m_preferences;
    CredentialStore& m_credentials;
    ZBCore::EpochClock m_clock;

    std::string m_authCreationKey;
    std::string m_authPlayerId;
    std::string m_authInstallId;
    std::string m_authGameEditionId;
    std::string m_authGameEditionVersion;
    std::string m_facebookAccessToken;
    std::string m_authResourceVariant;
    bool m_freezeRequests = false;
};

}  // namespace ZBServer::Server
