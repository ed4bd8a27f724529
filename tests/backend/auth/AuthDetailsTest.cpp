/*
 * Tests how AuthDetails keeps a player's sign-in values: plain ones in the preferences, secrets in
 * a CredentialStore. MakeAuth builds a new object over the same two stores, so a second call plays
 * the part of the next start of the program. The tests follow the values through loading, saving
 * and logging out, and also check how an install id is made and how the answer to a player's
 * creation is taken over. Time comes from a field of the fixture, so ids that depend on it can be
 * repeated.
 */
#include <gtest/gtest.h>

#include "backend/auth/AuthDetails.h"
#include "backend/documents/BuiltInServerObjects.h"
#include "backend/response/ResponseObjectHandler.h"
#include "core/utils/HashUtils.h"
#include "tests/backend/support/CacheFixture.h"
#include "tests/backend/support/JsonHelpers.h"

namespace BackendTest {
namespace {

using ZBServer::Server::AuthDetails;
using ZBServer::Server::CredentialStore;

class AuthDetailsTest : public CacheFixture {
protected:
    // The clock reads the fixture's field at every call, so changing `now` also affects objects
    // already made. The fixture must outlive them, since both the clock and the stores refer to
    // it.
    AuthDetails MakeAuth() {
        return AuthDetails(*preferences, credentials, [this] { return now; });
    }

    // Initialised from the base class's folder, which exists by then because bases are built
    // before members.
    CredentialStore credentials{folder.Path()};
    std::int64_t now = 1700000000000;
};

TEST_F(AuthDetailsTest, MovesCredentialsFoundInThePreferencesIntoTheCredentialStore) {
    // Sets up the older layout, in which the secrets lay among the preferences.
    preferences->SetString("authCreationKey", "old-key");
    preferences->SetString("facebookAccessToken", "old-token");
    preferences->SetString("authPlayerId", "p1");
    preferences->SetInt("freezeRequests", 1);

    AuthDetails auth = MakeAuth();
    auth.LoadFromPlayerPreferences();
    EXPECT_EQ(auth.authCreationKey(), "old-key");
    EXPECT_EQ(auth.facebookAccessToken(), "old-token");
    EXPECT_EQ(auth.authPlayerId(), "p1");
    EXPECT_TRUE(auth.freezeRequests());
    EXPECT_FALSE(preferences->HasKey("authCreationKey"));
    EXPECT_FALSE(preferences->HasKey("facebookAccessToken"));
    // A second store on the same folder has nothing in memory from the first, so finding the key
    // shows that it was written to disk.
    EXPECT_EQ(CredentialStore(folder.Path()).Get("authCreationKey"), "old-key");

    // The key is gone from the preferences by now, so this load can only get it from the
    // credential store.
    AuthDetails again = MakeAuth();
    again.LoadFromPlayerPreferences();
    EXPECT_EQ(again.authCreationKey(), "old-key") << "read back from the credential store";
}

TEST_F(AuthDetailsTest, SavesPlainValuesAsPreferencesAndSecretsApart) {
    AuthDetails auth = MakeAuth();
    auth.SetAuthCreationKey("key");
    auth.SetAuthPlayerId("p1");
    auth.SetAuthInstallId("install");
    auth.SetAuthGameEditionId("android");
    auth.SetAuthGameEditionVersion("1.0.0.1");
    // Held in memory only: the save below must leave no trace of it in the preferences.
    auth.SetAuthResourceVariant("variant-not-saved");
    auth.SetFreezeRequests(true);
    ASSERT_TRUE(auth.SaveToPlayerPreferences());
    EXPECT_EQ(preferences->GetString("authPlayerId"), "p1");
    EXPECT_EQ(preferences->GetString("authInstallId"), "install");
    EXPECT_EQ(preferences->GetString("authGameEditionVersion"), "1.0.0.1");
    EXPECT_EQ(preferences->GetInt("freezeRequests"), 1);
    EXPECT_FALSE(preferences->HasKey("authCreationKey"));
    EXPECT_FALSE(preferences->HasKey("authResourceVariant"));
    EXPECT_EQ(credentials.Get("authCreationKey"), "key");

    AuthDetails loaded = MakeAuth();
    loaded.LoadFromPlayerPreferences();
    EXPECT_EQ(loaded.authCreationKey(), "key");
    EXPECT_EQ(loaded.authInstallId(), "install");
    EXPECT_TRUE(loaded.freezeRequests());

    // Logging out clears both stores, but not the fields of the object that is still in use.
    loaded.Logout();
    EXPECT_FALSE(preferences->HasKey("authPlayerId"));
    EXPECT_EQ(CredentialStore(folder.Path()).Get("authCreationKey"), std::nullopt);
    EXPECT_EQ(loaded.authPlayerId(), "p1") << "values in memory stay until the next start";
}

TEST_F(AuthDetailsTest, InstallIdDependsOnTimeAndSeedOnly) {
    AuthDetails first = MakeAuth();
    AuthDetails second = MakeAuth();
    first.initAuthInstallId(12345);
    second.initAuthInstallId(12345);
    EXPECT_EQ(first.authInstallId(), second.authInstallId());
    // The id is an HMAC of the time and the seed, both written as decimal text, with the time as
    // the first argument.
    EXPECT_EQ(first.authInstallId(), ZBCore::HashUtils::GetHMAC("1700000000000", "12345"));
    EXPECT_EQ(first.authInstallId().size(), 44u);
    // One input changes at a time: first the seed, then the seed is put back and the clock moves
    // by one, so each is shown to matter by itself.
    second.initAuthInstallId(12346);
    EXPECT_NE(first.authInstallId(), second.authInstallId());
    now += 1;
    second.initAuthInstallId(12345);
    EXPECT_NE(first.authInstallId(), second.authInstallId());

    AuthDetails fresh = MakeAuth();
    fresh.CreateNewInstallation();
    EXPECT_EQ(fresh.authInstallId().size(), 44u);
    EXPECT_EQ(preferences->GetString("authGameEditionId"), "android");
}

TEST_F(AuthDetailsTest, SaveAuthTakesThePlayerAndKeyFromTheCreateAnswer) {
    auto cache = MakeCache();
    ZBServer::Server::RegisterBuiltInServerObjects();
    // In the answer "object_id" gives the player's id, and the same id is the key under which the
    // player document is stored; the creation key stands beside them.
    const ZBServer::Server::ResponseObjectHandler created(
        ParseObject(R"({"object_id": "p9", "p9": {"object_type": "player", "object_id": "p9"}, "creation_key": "ck"})"),
        *cache);
    // Set directly, because saving never writes this value. SaveAuth has to pick it up even though
    // the test does not load the preferences itself.
    preferences->SetString("authResourceVariant", "B");
    AuthDetails auth = MakeAuth();
    auth.SaveAuth(created);
    EXPECT_EQ(auth.authPlayerId(), "p9");
    EXPECT_EQ(auth.authCreationKey(), "ck");
    EXPECT_EQ(auth.authResourceVariant(), "B");
    // SaveAuth also stores what it took over, the id in the preferences and the key in the
    // credential store, with no separate save call.
    EXPECT_EQ(preferences->GetString("authPlayerId"), "p9");
    EXPECT_EQ(credentials.Get("authCreationKey"), "ck");
}

}  // namespace
}  // namespace BackendTest
