/*
 * Loads the certificate and key from the data folder, or makes and stores a new pair when they are
 * missing or unusable. Each file is written under a temporary name and renamed, so a reader sees
 * either the old content or the whole new one.
 */
#include "app/backend/CertificateStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/log/Log.h"
#include "engine/net/TlsIdentity.h"

namespace RefBackend {
namespace {

constexpr std::string_view kTag = "Backend";
constexpr const char* kCertificateName = "backend-certificate.pem";
constexpr const char* kKeyName = "backend-private-key.pem";

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes through a temporary file created with `mode` from the start (the key never
// exists with wider rights, not even for a moment) and renames it into place.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& content, mode_t mode) {
    const std::filesystem::path temporary = file.string() + ".tmp";
    ::unlink(temporary.c_str());
    // O_EXCL refuses a file that appeared after the unlink, and O_NOFOLLOW refuses a symbolic link
    // in its place.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) return false;
    // The process umask can remove bits from the mode given to open; fchmod sets it exactly.
    bool written = ::fchmod(fd, mode) == 0;
    std::size_t done = 0;
    while (written && done < content.size()) {
        // write may take fewer bytes than asked for, so the loop goes on from where the last one
        // stopped.
        const ssize_t count = ::write(fd, content.data() + done, content.size() - done);
        if (count <= 0) {
            written = false;
            break;
        }
        done += static_cast<std::size_t>(count);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on an incomplete file.
    written = written && ::fsync(fd) == 0;
    // close stands first so that the descriptor is closed even when an earlier step failed.
    written = ::close(fd) == 0 && written;
    if (!written || std::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// A key file someone made readable by others is closed again rather than replaced.
void KeepKeyPrivate(const std::filesystem::path& keyFile) {
    struct stat facts {};
    // 0077 selects the group and other bits: 0644 leaves 0044 and is corrected, 0600 leaves 0 and
    // returns.
    if (::stat(keyFile.c_str(), &facts) != 0 || (facts.st_mode & 0077) == 0) return;
    Engine::Log::Warning(kTag, "CertificateStore: '" + keyFile.string() + "' was readable by others; now 0600");
    ::chmod(keyFile.c_str(), 0600);
}

}  // namespace

std::optional<CertificateFiles> LoadOrCreateCertificate(const std::filesystem::path& dataDir) {
    CertificateFiles files{dataDir / kCertificateName, dataDir / kKeyName, false};
    const Engine::SelfSignedOptions options;

    const auto certificate = ReadFile(files.certificate);
    const auto key = ReadFile(files.privateKey);
    // Both files must be present and usable together; one alone leads to a new pair.
    if (certificate && key && Engine::IsUsableIdentity({*certificate, *key}, options)) {
        KeepKeyPrivate(files.privateKey);
        return files;
    }
    if (certificate || key) {
        Engine::Log::Warning(kTag, "CertificateStore: the certificate in '" + dataDir.string() +
                                       "' is damaged, expiring or does not fit; making a new one");
    }

    const auto identity = Engine::GenerateSelfSignedIdentity(options);
    if (!identity) return std::nullopt;
    // The key is written first, and a failure there leaves the certificate untouched. If the
    // certificate then fails, the new key stays on disk beside the old certificate or none.
    if (!WriteFileAtomically(files.privateKey, identity->privateKeyPem, 0600) ||
        !WriteFileAtomically(files.certificate, identity->certificatePem, 0644)) {
        Engine::Log::Error(kTag, "CertificateStore: cannot write the certificate into '" + dataDir.string() + "'");
        return std::nullopt;
    }
    files.generated = true;
    Engine::Log::Info(kTag, "CertificateStore: made a new certificate '" + files.certificate.string() + "'");
    return files;
}

}  // namespace RefBackend
