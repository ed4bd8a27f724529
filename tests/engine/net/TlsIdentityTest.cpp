#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/net/TlsIdentity.h"

namespace {

TEST(TlsIdentity, GeneratesAUsableSelfSignedIdentity) {
    const Engine::SelfSignedSpec spec;
    const auto identity = Engine::GenerateSelfSignedIdentity(spec);
    ASSERT_TRUE(identity);
    EXPECT_TRUE(identity->certificatePem.starts_with("-----BEGIN CERTIFICATE-----"));
    EXPECT_TRUE(identity->privateKeyPem.starts_with("-----BEGIN PRIVATE KEY-----"));
    EXPECT_TRUE(Engine::IsUsableIdentity(*identity, spec));

    const auto other = Engine::GenerateSelfSignedIdentity(spec);
    ASSERT_TRUE(other);
    EXPECT_NE(other->certificatePem, identity->certificatePem) << "every identity has its own key and serial";
}

TEST(TlsIdentity, RejectsMismatchedDamagedExpiringOrForeignIdentities) {
    const Engine::SelfSignedSpec spec;
    const auto identity = Engine::GenerateSelfSignedIdentity(spec);
    const auto other = Engine::GenerateSelfSignedIdentity(spec);
    ASSERT_TRUE(identity && other);

    Engine::SelfSignedSpec wider = spec;
    wider.dnsNames.push_back("backend.test");
    Engine::SelfSignedSpec otherAddress = spec;
    otherAddress.ipAddresses = {"127.0.0.2"};
    Engine::SelfSignedSpec shortLived = spec;
    shortLived.validDays = 1;
    const auto expiring = Engine::GenerateSelfSignedIdentity(shortLived);
    ASSERT_TRUE(expiring);

    Engine::TlsIdentity swappedKey{identity->certificatePem, other->privateKeyPem};
    Engine::TlsIdentity damaged{identity->certificatePem.substr(0, 80), identity->privateKeyPem};

    EXPECT_FALSE(Engine::IsUsableIdentity(swappedKey, spec));
    EXPECT_FALSE(Engine::IsUsableIdentity(damaged, spec));
    EXPECT_FALSE(Engine::IsUsableIdentity({"", ""}, spec));
    EXPECT_FALSE(Engine::IsUsableIdentity(*identity, wider)) << "must cover every host name";
    EXPECT_FALSE(Engine::IsUsableIdentity(*identity, otherAddress)) << "must cover every address";
    EXPECT_TRUE(Engine::IsUsableIdentity(*expiring, spec, std::chrono::hours(1)));
    EXPECT_FALSE(Engine::IsUsableIdentity(*expiring, spec, std::chrono::hours(48))) << "expires within the margin";
}

TEST(TlsIdentity, AnUnreadableAddressFailsWithALogLine) {
    Engine::LogCapture log;
    Engine::SelfSignedSpec spec;
    spec.ipAddresses = {"not-an-address"};
    EXPECT_FALSE(Engine::GenerateSelfSignedIdentity(spec));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "not-an-address"));
}

}  // namespace
