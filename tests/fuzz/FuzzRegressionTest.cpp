#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzEntries.h"
#include "tests/support/TempDir.h"

namespace FuzzRegression {

// Test names and messages show the target's name.
void PrintTo(const Entry& entry, std::ostream* out) {
    *out << entry.name;
}

namespace {

class KeptInputs : public ::testing::TestWithParam<Entry> {};

// Each target's folder holds the inputs that once broke it (named for what they
// found) and a few well-formed ones; every one must now run through cleanly.
TEST_P(KeptInputs, RunThroughTheirTargetCleanly) {
    const Entry& entry = GetParam();
    const std::filesystem::path folder = TestSupport::SourceDir() / "tests" / "fuzz" / entry.name;
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << "no kept inputs for " << entry.name << " in " << folder;
    std::vector<std::filesystem::path> files;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        if (item.is_regular_file()) files.push_back(item.path());
    }
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << folder;
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        try {
            entry.feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        } catch (const FuzzSupport::BrokenProperty& broken) {
            ADD_FAILURE() << file.filename().string() << ": " << broken.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, KeptInputs, ::testing::ValuesIn(Entries()),
                         [](const ::testing::TestParamInfo<Entry>& info) { return info.param.name; });

}  // namespace
}  // namespace FuzzRegression
