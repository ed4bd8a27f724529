#pragma once
// A fresh directory under the system temp folder, removed with everything in it
// when the object goes out of scope.

#include <filesystem>

namespace TestSupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return m_path / child; }

private:
    std::filesystem::path m_path;
};

// The repository root (tests run with it as their working directory).
std::filesystem::path SourceDir();

}  // namespace TestSupport
