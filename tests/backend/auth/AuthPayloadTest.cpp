/*
 * Checks the signed envelope that CreateAuthPayload builds around a request. The fixture fills an
 * AuthDetails and a Request, and each test passes both to CreateAuthPayload and reads the JSON
 * object that comes back. The call also writes into the request: the uri and, once a creation key
 * is set, the signature. A second call with the same request therefore depends on the first.
 */
#include <gtest/gtest.h>

#include "backend/auth/AuthPayload.h"
#include "core/utils/HashUtils.h"
#include "engine/json/JsonText.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TempDir.h"

namespace {

using ZBServer::Server::AuthDetails;
using ZBServer::Server::CreateAuthPayload;
using ZBServer::Server::CredentialStore;

constexpr std::string_view kUri = "https://backend.test:743/users";
constexpr std::string_view kVersion = "1.0.0.1493";

class AuthPayloadTest : public ::testing::Test {
protected:
    // Runs after the members below are built, so auth already has its stores. No player id or
    // creation key is set here, which leaves a test unsigned until it adds them.
    AuthPayloadTest() {
        auth.SetAuthInstallId(ZBCore::HashUtils::GetHMAC("1700000000000", "42"));
        auth.SetAuthGameEditionId("android");
        request.requestData.time = 1700000000123;
        request.requestData.args.Set("limit", -1);
        request.utcOffset = 250;
    }

    // Declaration order matters: auth is built from preferences and credentials, and credentials
    // from folder, so each must come after what it uses. Destruction runs in reverse.
    TestSupport::TempDir folder;
    std::unique_ptr<Engine::PreferenceStore> preferences = Engine::PreferenceStore::InMemory();
    CredentialStore credentials{folder.Path()};
    AuthDetails auth{*preferences, credentials};
    ZBServer::Requests::Request request;
};

TEST_F(AuthPayloadTest, AFreshInstallationSendsItsIdentityUnsigned) {
    const Engine::Json::Object payload = CreateAuthPayload(auth, request, kUri, kVersion);
    EXPECT_EQ(
        Engine::Json::Write(payload),
        "{\"install_id\":\"" + auth.authInstallId() +
            "\", \"game_id\":\"palvern\", \"game_edition_id\":\"android\", \"game_edition_version\":\"1.0.0.1493\", "
            "\"auth_resource_variant\":\"\", \"utc_offset\":250, "
            "\"request_data\":\"{\\\"args\\\":{\\\"limit\\\":-1}, \\\"time\\\":1700000000123, "
            "\\\"uri\\\":\\\"https://backend.test:743/users\\\"}\"}");
    EXPECT_EQ(payload.Find("install_id")->AsString()->size(), 44u);
    EXPECT_FALSE(payload.Contains("auth_player_id"));
    EXPECT_FALSE(payload.Contains("request_data_hash"));
    EXPECT_EQ(request.requestData.uri, std::string(kUri));
}

TEST_F(AuthPayloadTest, ASignedCallKeepsItsFirstSignatureOnEveryResend) {
    auth.SetAuthPlayerId("p1");
    auth.SetAuthCreationKey("creation-key");
    const Engine::Json::Object first = CreateAuthPayload(auth, request, kUri, kVersion);
    const std::string requestData = *first.Find("request_data")->AsString();
    // The signature covers the written request_data string, not the whole payload, so utc_offset
    // can change later without making it stale.
    EXPECT_EQ(*first.Find("request_data_hash")->AsString(), ZBCore::HashUtils::GetHMAC("creation-key", requestData));
    EXPECT_EQ(*first.Find("auth_player_id")->AsString(), "p1");
    EXPECT_EQ(request.requestHash, *first.Find("request_data_hash")->AsString());

    // A retry after the offset and the key changed still carries the first signature.
    request.utcOffset = 999;
    auth.SetAuthCreationKey("another-key");
    const Engine::Json::Object resend = CreateAuthPayload(auth, request, kUri, kVersion);
    EXPECT_EQ(*resend.Find("request_data_hash"), *first.Find("request_data_hash"));
    EXPECT_EQ(*resend.Find("utc_offset"), Engine::Json::Value(std::int64_t{999}));
}

}  // namespace
