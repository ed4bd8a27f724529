#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/net/TlsIdentity.h"

namespace {

TEST(TlsIdentity, GeneratesAUsableSelfSignedIdentity) {
    const Engine::SelfSignedOptions options;
    const auto identity = Engine::GenerateSelfSignedIdentity(options);
    ASSERT_TRUE(identity);
    EXPECT_TRUE(identity->certificatePem.starts_with("-----BEGIN CERTIFICATE-----"));
    EXPECT_TRUE(identity->privateKeyPem.starts_with("-----BEGIN PRIVATE KEY-----"));
    EXPECT_TRUE(Engine::IsUsableIdentity(*identity, options));

    const auto other = Engine::GenerateSelfSignedIdentity(options);
    ASSERT_TRUE(other);
    EXPECT_NE(other->certificatePem, identity->certificatePem) << "every identity has its own key and serial";
}

TEST(TlsIdentity, RejectsMismatchedDamagedExpiringOrForeignIdentities) {
    const Engine::SelfSignedOptions options;
    const auto identity = Engine::GenerateSelfSignedIdentity(options);
    const auto other = Engine::GenerateSelfSignedIdentity(options);
    ASSERT_TRUE(identity && other);

    Engine::SelfSignedOptions wider = options;
    wider.dnsNames.push_back("backend.test");
    Engine::SelfSignedOptions otherAddress = options;
    otherAddress.ipAddresses = {"127.0.0.2"};
    Engine::SelfSignedOptions shortLived = options;
    shortLived.validDays = 1;
    const auto expiring = Engine::GenerateSelfSignedIdentity(shortLived);
    ASSERT_TRUE(expiring);

    Engine::TlsIdentity swappedKey{identity->certificatePem, other->privateKeyPem};
    Engine::TlsIdentity damaged{identity->certificatePem.substr(0, 80), identity->privateKeyPem};

    EXPECT_FALSE(Engine::IsUsableIdentity(swappedKey, options));
    EXPECT_FALSE(Engine::IsUsableIdentity(damaged, options));
    EXPECT_FALSE(Engine::IsUsableIdentity({"", ""}, options));
    EXPECT_FALSE(Engine::IsUsableIdentity(*identity, wider)) << "must cover every host name";
    EXPECT_FALSE(Engine::IsUsableIdentity(*identity, otherAddress)) << "must cover every address";
    EXPECT_TRUE(Engine::IsUsableIdentity(*expiring, options, std::chrono::hours(1)));
    EXPECT_FALSE(Engine::IsUsableIdentity(*expiring, options, std::chrono::hours(48))) << "expires within the margin";
}

TEST(TlsIdentity, AnUnreadableAddressFailsWithALogLine) {
    Engine::LogCapture log;
    Engine::SelfSignedOptions options;
    options.ipAddresses = {"not-an-address"};
    EXPECT_FALSE(Engine::GenerateSelfSignedIdentity(options));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "not-an-address"));
}

}  // namespace
