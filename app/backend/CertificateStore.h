#pragma once
// The backend's TLS identity in its data folder: made on first start (a self-signed
// certificate for "localhost" and 127.0.0.1 and its key), reused afterwards, made
// again when it is damaged, no longer fits or is about to expire. The key file is
// readable by its owner only.

#include <filesystem>
#include <optional>

namespace RefBackend {

struct CertificateFiles {
    std::filesystem::path certificate;  // what clients name as their CA file
    std::filesystem::path privateKey;
    bool generated = false;  // made on this start
};

// Empty when the folder cannot be written (logged).
std::optional<CertificateFiles> LoadOrCreateCertificate(const std::filesystem::path& dataDir);

}  // namespace RefBackend
