/*
 * Checks the key, certificate and database files that the backend keeps in its data folder across
 * several starts on the same folder. The tests read file contents and permission bits, restart
 * through StartBackend, and compare. TLS calls by both host names then show that the certificate
 * on disk matches the one being served.
 */
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "tests/app/backend/BackendFixture.h"

namespace BackendTests {
namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns only the nine permission bits, so a result compares directly with 0600. When stat fails
// the struct stays zeroed and the result is 0, which fails such a check.
unsigned Mode(const std::filesystem::path& file) {
    struct stat facts {};
    ::stat(file.c_str(), &facts);
    return facts.st_mode & 0777;
}

// Reachable over TLS by both names the certificate covers, with it as the only CA.
void ExpectTrustedByName(ProtocolClient& client, int port) {
    for (const char* host : {"127.0.0.1", "localhost"}) {
        Engine::HttpRequest request;
        request.url = "https://" + std::string(host) + ":" + std::to_string(port) + "/palvern/levels";
        const Engine::HttpResponse response = client.Raw(request);
        EXPECT_EQ(response.error, "OK") << host;
        EXPECT_EQ(response.statusCode, 400) << "a call without payload reaches the server: " << host;
    }
}

using Certificate = BackendTest;

TEST_F(Certificate, MadeOnFirstStartWithAPrivateKeyAndReusedOnTheNext) {
    const auto certificate = m_backend->CaFile();
    const auto key = m_dir / "backend-private-key.pem";
    EXPECT_EQ(certificate.parent_path(), m_dir.Path());
    ASSERT_TRUE(std::filesystem::exists(certificate));
    ASSERT_TRUE(std::filesystem::exists(key));
    EXPECT_EQ(Mode(key), 0600u);
    EXPECT_EQ(Mode(m_dir / "backend.sqlite"), 0600u) << "the database holds every player's signing key";
    ExpectTrustedByName(*m_client, m_backend->Port());

    const std::string firstCertificate = ReadFile(certificate);
    const std::string firstKey = ReadFile(key);
    // The restart uses the same m_dir, so the backend finds the files of its first start. Equal
    // bytes below mean that they were loaded, not made again.
    StartBackend();
    EXPECT_EQ(ReadFile(m_backend->CaFile()), firstCertificate);
    EXPECT_EQ(ReadFile(key), firstKey);
    ExpectTrustedByName(*m_client, m_backend->Port());
}

TEST_F(Certificate, ADamagedCertificateIsReplacedAndALooseKeyClosed) {
    const auto certificate = m_backend->CaFile();
    const auto key = m_dir / "backend-private-key.pem";
    const std::string original = ReadFile(certificate);
    // The backend is stopped before its files are changed, so the next start is what has to notice
    // the change.
    m_client.reset();
    m_backend.reset();

    ::chmod(key.c_str(), 0644);
    StartBackend();
    EXPECT_EQ(ReadFile(certificate), original) << "a readable key is closed, not replaced";
    EXPECT_EQ(Mode(key), 0600u);

    m_client.reset();
    m_backend.reset();
    // The PEM header is kept but the body cannot be decoded, so the file exists and looks right
    // until it is parsed.
    std::ofstream(certificate, std::ios::trunc) << "-----BEGIN CERTIFICATE-----\ngarbage\n";
    StartBackend();
    EXPECT_NE(ReadFile(certificate), original);
    EXPECT_EQ(Mode(key), 0600u);
    ExpectTrustedByName(*m_client, m_backend->Port());
}

}  // namespace
}  // namespace BackendTests
