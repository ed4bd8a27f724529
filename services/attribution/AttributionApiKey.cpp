/*
 * Takes the key from the environment or else from the file, trims it and checks its format before
 * handing it out. A failure comes back as text naming the source and what is wrong, without the
 * key itself.
 */
#include "services/attribution/AttributionApiKey.h"

#include <cstdlib>
#include <fstream>

namespace ZBAttribution::Attribution {
namespace {
constexpr std::size_t kKeyLength = 32;

// Trims the end only, enough for a line ending left by an editor; a leading space stays and fails
// the format check.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}
}  // namespace

std::string CheckApiKeyFormat(const std::string& key) {
    if (key.size() != kKeyLength) {
        return "it has " + std::to_string(key.size()) +
               " characters; an attribution API key has 32 (upper-case "
               "letters and digits)";
    }
    for (std::size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            // Positions are reported from 1, so a bad first character, i = 0, reads "character 1".
            return "character " + std::to_string(i + 1) +
                   " is not an upper-case letter or a digit; an attribution API key has only those";
        }
    }
    return {};
}

ApiKeyResult ReadApiKey(const std::filesystem::path& dataFolder) {
    ApiKeyResult result;
    std::string key;
    std::string source;
    // An empty variable counts as unset and the file is tried. One holding only spaces is taken,
    // trimmed to nothing and reported as malformed with 0 characters; the file is not read then.
    if (const char* variable = std::getenv(std::string(API_KEY_VARIABLE).c_str()); variable && *variable) {
        key = Trimmed(variable);
        source = "the environment variable " + std::string(API_KEY_VARIABLE);
    } else {
        const std::filesystem::path file = dataFolder / API_KEY_FILE;
        std::ifstream in(file);
        if (!in) {
            result.problem = "no attribution API key: set " + std::string(API_KEY_VARIABLE) + " or write it to " +
                             file.string() + "; attribution stays off";
            // `malformed` stays false here, which tells a missing key from a bad one. A file that
            // opens but is empty counts as malformed.
            return result;
        }
        std::getline(in, key);
        key = Trimmed(key);
        source = file.string();
    }
    const std::string problem = CheckApiKeyFormat(key);
    if (!problem.empty()) {
        result.problem =
            "the attribution API key in " + source + " is malformed: " + problem + "; attribution stays off";
        result.malformed = true;
        return result;
    }
    result.key = std::move(key);
    return result;
}

}  // namespace ZBAttribution::Attribution
