#pragma once
// A TLS server identity (certificate and private key, both PEM) and the self-signed
// kind a loopback server makes for itself, on OpenSSL. Clients trust such a
// certificate by naming it as their CA file.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct TlsIdentity {
    std::string certificatePem;
    std::string privateKeyPem;  // unencrypted PKCS#8: keep the file private (mode 0600)
};

struct SelfSignedOptions {
    std::string commonName = "localhost";
    std::vector<std::string> dnsNames = {"localhost"};
    std::vector<std::string> ipAddresses = {"127.0.0.1"};
    int validDays = 825;
};

// A new P-256 key and a certificate signed with it, valid from a minute ago for
// options.validDays, naming every host name and address as a subjectAltName. Empty when
// OpenSSL fails (logged).
std::optional<TlsIdentity> GenerateSelfSignedIdentity(const SelfSignedOptions& options);

// True when both parts parse, the key belongs to the certificate, the certificate is
// valid now and still for `margin`, and it covers every name and address of `options`.
bool IsUsableIdentity(const TlsIdentity& identity, const SelfSignedOptions& options,
                      std::chrono::seconds margin = std::chrono::hours(24));

}  // namespace Engine
