/*
 * Keeps the installation's identity in memory and moves it between two stores: plain values go
 * through the preferences, the signing key and the social token through the credential store.
 * Loading also carries secrets over from their old place in the preferences. Creating an
 * installation or a player fills in the members and then saves them all through the same method,
 * while signing uses the key held in memory.
 */
#include "backend/auth/AuthDetails.h"

#include <random>

#include "backend/response/ResponseObjectHandler.h"
#include "core/utils/HashUtils.h"
#include "engine/log/Log.h"

namespace ZBServer::Server {
namespace {
constexpr std::string_view kTag = "AuthDetails";
}

AuthDetails::AuthDetails(Engine::PreferenceStore& preferences, CredentialStore& credentials, ZBCore::EpochClock clock)
    : m_preferences(preferences), m_credentials(credentials), m_clock(std::move(clock)) {}

void AuthDetails::SetAuthCreationKey(std::string value) {
    m_authCreationKey = std::move(value);
    // A signer is bound to the key it was made with, so keeping it would go on signing with the
    // old key.
    m_signer.reset();
}

std::string AuthDetails::SignWithCreationKey(std::string_view message) const {
    if (!m_signer) m_signer = std::make_unique<ZBCore::HmacSigner>(m_authCreationKey);
    return m_signer->Sign(message);
}

std::string AuthDetails::LoadSecret(std::string_view key, bool& preferencesChanged) {
    std::optional<std::string> stored = m_credentials.Get(key);
    const std::optional<std::string> legacy = m_preferences.FindString(key);
    // Nothing is left to move: the credential store's value counts, or "" when it has none.
    if (!legacy) return stored.value_or("");
    // The credential store is written by this code only, so its value is the newer one.
    if (stored) {
        m_preferences.DeleteKey(key);
        preferencesChanged = true;
        return *stored;
    }
    // The old copy is deleted only after the new one is stored, so a failed write loses nothing
    // and the next load tries the move again.
    if (m_credentials.Set(key, *legacy)) {
        m_preferences.DeleteKey(key);
        preferencesChanged = true;
    } else {
        Engine::Log::Error(kTag, std::string("Could not move ") + std::string(key) +
                                     " into the credential store; it stays where it was");
    }
    return *legacy;
}

void AuthDetails::LoadFromPlayerPreferences() {
    bool preferencesChanged = false;
    SetAuthCreationKey(LoadSecret(AUTH_CREATION_KEY, preferencesChanged));
    m_facebookAccessToken = LoadSecret(FACEBOOK_ACCESS_TOKEN, preferencesChanged);
    m_authPlayerId = m_preferences.GetString(AUTH_PLAYER_ID, "");
    m_authInstallId = m_preferences.GetString(AUTH_INSTALL_ID, "");
    m_authGameEditionId = m_preferences.GetString(AUTH_GAME_EDITION_ID, "");
    m_authGameEditionVersion = m_preferences.GetString(AUTH_GAME_EDITION_VERSION, "");
    m_authResourceVariant = m_preferences.GetString(AUTH_RESOURCE_VARIANT, "");
    m_freezeRequests = m_preferences.GetInt(FREEZE_REQUESTS, 0) == 1;
    // One flush covers both secrets, and a load that removed nothing writes nothing.
    if (preferencesChanged) m_preferences.Flush();
}

bool AuthDetails::SaveToPlayerPreferences() {
    bool ok = m_credentials.Set(AUTH_CREATION_KEY, m_authCreationKey);
    // The call stands before `&& ok`, so the token is written even when the key's write failed.
    ok = m_credentials.Set(FACEBOOK_ACCESS_TOKEN, m_facebookAccessToken) && ok;
    // Never leave a credential in the plain preferences.
    if (ok) {
        m_preferences.DeleteKey(AUTH_CREATION_KEY);
        m_preferences.DeleteKey(FACEBOOK_ACCESS_TOKEN);
    }
    m_preferences.SetString(AUTH_PLAYER_ID, m_authPlayerId);
    m_preferences.SetString(AUTH_INSTALL_ID, m_authInstallId);
    m_preferences.SetString(AUTH_GAME_EDITION_ID, m_authGameEditionId);
    m_preferences.SetString(AUTH_GAME_EDITION_VERSION, m_authGameEditionVersion);
    m_preferences.SetInt(FREEZE_REQUESTS, m_freezeRequests ? 1 : 0);
    // Flush comes first for the same reason: the plain values are written out even if a credential
    // was not.
    return m_preferences.Flush() && ok;
}

void AuthDetails::SaveAuth(const ResponseObjectHandler& handler) {
    // An answer without an object id leaves the player id empty.
    m_authPlayerId = handler.GetObjectId().value_or("");
    SetAuthCreationKey(handler.GetCreationKey());
    m_authResourceVariant = m_preferences.GetString(AUTH_RESOURCE_VARIANT, "");
    SaveToPlayerPreferences();
}

void AuthDetails::initAuthInstallId(std::int32_t seed) {
    m_authInstallId = ZBCore::HashUtils::GetHMAC(std::to_string(m_clock()), std::to_string(seed));
}

void AuthDetails::CreateNewInstallation() {
    std::random_device device;
    std::mt19937 generator(device());
    const double random01 = std::uniform_real_distribution<double>(0.0, 1.0)(generator);
    // The fraction becomes a whole number of up to eight digits, which fits 32 bits: 0.25 gives
    // 25000000.
    initAuthInstallId(static_cast<std::int32_t>(random01 * 100000000.0));
    m_authGameEditionId = std::string(GAME_EDITION_ANDROID);
    // The player id and the secrets are saved as they stand in memory; nothing here clears them.
    SaveToPlayerPreferences();
}

// A save after this would write the values still in memory back into both stores.
void AuthDetails::Logout() {
    m_preferences.DeleteAll();
    m_preferences.Flush();
    m_credentials.Clear();
}

}  // namespace ZBServer::Server
