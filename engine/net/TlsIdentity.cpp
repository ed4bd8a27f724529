/*
 * Builds a self-signed certificate with a fresh key and judges whether a stored pair can still be
 * used. Generation fills one X509 object step by step, signs it once it is complete, and copies
 * certificate and key out as PEM text. The check parses that text again and compares it with the
 * same options, so a pair made for other names is refused. OpenSSL objects sit in owning pointers,
 * which lets each failure return early. Generation failures are logged, while the check answers
 * false silently.
 */
#include "engine/net/TlsIdentity.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <ctime>
#include <memory>

#include "engine/log/Log.h"

namespace Engine {
namespace {

constexpr std::string_view kTag = "Net";

// The free function is a template argument, so the deleter holds no state and the owning pointers
// stay as small as raw ones.
template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* pointer) const { Free(pointer); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;
using NamePtr = std::unique_ptr<GENERAL_NAMES, Deleter<GENERAL_NAMES, GENERAL_NAMES_free>>;
using BignumPtr = std::unique_ptr<BIGNUM, Deleter<BIGNUM, BN_free>>;

// Logs the oldest error in OpenSSL's per-thread queue, then empties the queue so that leftovers
// cannot be blamed on a later failure. The constant false lets callers write "return Fail(...)" or
// "ok || Fail(...)".
bool Fail(std::string_view what) {
    const unsigned long code = ERR_get_error();
    char reason[256] = {};
    ERR_error_string_n(code, reason, sizeof(reason));
    ERR_clear_error();
    Log::Error(kTag, std::string("TlsIdentity: ") + std::string(what) + " failed: " + reason);
    return false;
}

std::nullopt_t Failed(std::string_view what) {
    Fail(what);
    return std::nullopt;
}

std::optional<std::string> ToText(BIO* bio) {
    char* data = nullptr;
    // The pointer leads into the BIO's own buffer, which has no terminating zero, so the text is
    // copied by size while the BIO is still alive.
    const long size = BIO_get_mem_data(bio, &data);
    if (size < 0 || data == nullptr) return std::nullopt;
    return std::string(data, static_cast<std::size_t>(size));
}

bool AddExtension(X509* cert, X509V3_CTX& context, int nid, const char* value) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (extension == nullptr) return Fail("certificate extension");
    // X509_add_ext stores a copy, so the extension made here is freed whether or not adding
    // worked.
    const bool added = X509_add_ext(cert, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added || Fail("certificate extension");
}

// Names go in as typed entries, never through a config string, so a name cannot add
// entries of its own.
bool AddSubjectAltNames(X509* cert, const SelfSignedOptions& options) {
    NamePtr names(GENERAL_NAMES_new());
    if (!names) return Fail("subjectAltName");
    for (const std::string& dns : options.dnsNames) {
        ASN1_IA5STRING* text = ASN1_IA5STRING_new();
        if (text == nullptr || ASN1_STRING_set(text, dns.data(), static_cast<int>(dns.size())) != 1) {
            ASN1_IA5STRING_free(text);
            return Fail("subjectAltName DNS entry");
        }
        GENERAL_NAME* name = GENERAL_NAME_new();
        if (name == nullptr) {
            ASN1_IA5STRING_free(text);
            return Fail("subjectAltName DNS entry");
        }
        // From here the entry owns the text, and after the push the list owns the entry. Before
        // this point each failure path has to free the text itself.
        GENERAL_NAME_set0_value(name, GEN_DNS, text);
        sk_GENERAL_NAME_push(names.get(), name);
    }
    for (const std::string& ip : options.ipAddresses) {
        ASN1_OCTET_STRING* address = a2i_IPADDRESS(ip.c_str());
        if (address == nullptr) return Fail("subjectAltName address '" + ip + "'");
        GENERAL_NAME* name = GENERAL_NAME_new();
        if (name == nullptr) {
            ASN1_OCTET_STRING_free(address);
            return Fail("subjectAltName address");
        }
        GENERAL_NAME_set0_value(name, GEN_IPADD, address);
        sk_GENERAL_NAME_push(names.get(), name);
    }
    // The list is encoded into the certificate, not handed over, so the owning pointer still frees
    // it.
    return X509_add1_ext_i2d(cert, NID_subject_alt_name, names.get(), 0, X509V3_ADD_DEFAULT) == 1 ||
           Fail("subjectAltName");
}

bool SetRandomSerial(X509* cert) {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof(bytes)) != 1) return Fail("serial number");
    // A clear top bit also keeps the encoded number within 16 bytes, as DER would put a zero byte
    // before a leading 0xFF but not before 0x7F.
    bytes[0] &= 0x7F;  // positive
    BignumPtr number(BN_bin2bn(bytes, sizeof(bytes), nullptr));
    if (!number || BN_to_ASN1_INTEGER(number.get(), X509_get_serialNumber(cert)) == nullptr) {
        return Fail("serial number");
    }
    return true;
}

}  // namespace

std::optional<TlsIdentity> GenerateSelfSignedIdentity(const SelfSignedOptions& options) {
    KeyPtr key(EVP_EC_gen("P-256"));
    if (!key) return Failed("key generation");

    CertPtr cert(X509_new());
    // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
    if (!cert || X509_set_version(cert.get(), 2) != 1) return Failed("certificate");
    if (!SetRandomSerial(cert.get())) return std::nullopt;
    // The start lies 60 seconds back so that a client whose clock runs slightly behind accepts the
    // certificate at once. The end counts from now, not from that start: 825 days span 825 days
    // and one minute.
    if (X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60) == nullptr ||
        X509_time_adj_ex(X509_getm_notAfter(cert.get()), options.validDays, 0, nullptr) == nullptr) {
        return Failed("validity");
    }
    // The key must be in place before the extensions, because the subject key identifier is a hash
    // of it.
    if (X509_set_pubkey(cert.get(), key.get()) != 1) return Failed("public key");

    X509_NAME* subject = X509_get_subject_name(cert.get());
    const auto* commonName = reinterpret_cast<const unsigned char*>(options.commonName.c_str());
    // Length -1 reads the name up to its first zero byte. Issuer and subject are the same name, as
    // a self-signed certificate requires.
    if (X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8, commonName, -1, -1, 0) != 1 ||
        X509_set_issuer_name(cert.get(), subject) != 1) {
        return Failed("subject name");
    }

    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate is passed as both issuer and subject, and the "hash" value below takes the
    // public key from the subject.
    X509V3_set_ctx(&context, cert.get(), cert.get(), nullptr, nullptr, 0);
    // Its own trust anchor: clients name it as their CA file.
    if (!AddExtension(cert.get(), context, NID_basic_constraints, "critical,CA:TRUE") ||
        !AddExtension(cert.get(), context, NID_key_usage, "critical,digitalSignature,keyCertSign") ||
        !AddExtension(cert.get(), context, NID_ext_key_usage, "serverAuth") ||
        !AddExtension(cert.get(), context, NID_subject_key_identifier, "hash") ||
        !AddSubjectAltNames(cert.get(), options)) {
        return std::nullopt;
    }
    // The signature covers everything set above, so any later change to the certificate would
    // invalidate it. Success returns the signature's length, hence the test against 0.
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) return Failed("signing");

    BioPtr certBio(BIO_new(BIO_s_mem()));
    BioPtr keyBio(BIO_new(BIO_s_mem()));
    if (!certBio || !keyBio || PEM_write_bio_X509(certBio.get(), cert.get()) != 1 ||
        PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        return Failed("PEM writing");
    }
    auto certificatePem = ToText(certBio.get());
    auto privateKeyPem = ToText(keyBio.get());
    if (!certificatePem || !privateKeyPem) return Failed("PEM writing");
    return TlsIdentity{std::move(*certificatePem), std::move(*privateKeyPem)};
}

bool IsUsableIdentity(const TlsIdentity& identity, const SelfSignedOptions& options, std::chrono::seconds margin) {
    // These BIOs read the strings in place without copying, so the identity must stay unchanged
    // while they are in use.
    BioPtr certBio(BIO_new_mem_buf(identity.certificatePem.data(), static_cast<int>(identity.certificatePem.size())));
    BioPtr keyBio(BIO_new_mem_buf(identity.privateKeyPem.data(), static_cast<int>(identity.privateKeyPem.size())));
    if (!certBio || !keyBio) return false;
    CertPtr cert(PEM_read_bio_X509(certBio.get(), nullptr, nullptr, nullptr));
    KeyPtr key(PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr));
    // Text that does not parse leaves errors in the queue. They are dropped because an unusable
    // pair is an ordinary answer here.
    ERR_clear_error();
    if (!cert || !key || X509_check_private_key(cert.get(), key.get()) != 1) {
        ERR_clear_error();
        return false;
    }
    std::time_t now = std::time(nullptr);
    std::time_t later = now + static_cast<std::time_t>(margin.count());
    if (X509_cmp_time(X509_get0_notBefore(cert.get()), &now) > 0) return false;
    // With the default margin of 24 hours, a certificate with 23 hours left is refused and one
    // with 25 hours passes, which leaves time to replace it.
    if (X509_cmp_time(X509_get0_notAfter(cert.get()), &later) < 0) return false;
    for (const std::string& dns : options.dnsNames) {
        // Only 1 means a match; 0 is a mismatch and negative values are errors, so both refuse the
        // identity.
        if (X509_check_host(cert.get(), dns.c_str(), dns.size(), 0, nullptr) != 1) return false;
    }
    for (const std::string& ip : options.ipAddresses) {
        if (X509_check_ip_asc(cert.get(), ip.c_str(), 0) != 1) return false;
    }
    return true;
}

}  // namespace Engine
