/*
 * Creates a uniquely named temporary directory for a test and deletes it afterwards, and finds the
 * source tree through an environment variable or else the working directory.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <random>
#include <string>
#include <system_error>

namespace TestSupport {

TempDir::TempDir() {
    std::random_device device;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("lifepath-test-" + std::to_string(device()));
        std::error_code error;
        // False for a name already taken, so two processes cannot share a folder; another number
        // is tried.
        if (std::filesystem::create_directory(candidate, error)) {
            m_path = candidate;
            return;
        }
    }
    std::abort();
}

TempDir::~TempDir() {
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
}

std::filesystem::path SourceDir() {
    if (const char* dir = std::getenv("LIFEPATH_SOURCE_DIR")) return dir;
    return std::filesystem::current_path();
}

}  // namespace TestSupport
