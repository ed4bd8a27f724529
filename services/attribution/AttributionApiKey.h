#pragma once
// The attribution SDK's API key is a deployment setting, never part of the code:
// the environment variable LIFEPATH_TENJIN_API_KEY, else the file "tenjin_api_key"
// in the data folder (its first line). A key is 32 upper-case letters and digits.

#include <filesystem>
#include <optional>
#include <string>

namespace ZBAttribution::Attribution {

inline constexpr std::string_view API_KEY_VARIABLE = "LIFEPATH_TENJIN_API_KEY";
inline constexpr std::string_view API_KEY_FILE = "tenjin_api_key";

struct ApiKeyResult {
    std::optional<std::string> key;  // nothing: missing or malformed
    std::string problem;             // why, for the log; never holds the key
    bool malformed = false;          // a key was given but is not one
};

// Empty when `key` has the key format, else what is wrong with it.
std::string CheckApiKeyFormat(const std::string& key);
ApiKeyResult ReadApiKey(const std::filesystem::path& dataFolder);

}  // namespace ZBAttribution::Attribution
