/*
 * Parses JSON text after a linear scan of its bracket depth, so overly deep input is turned away
 * before any value is built.
 */
#include "app/backend/BackendJson.h"

namespace RefBackend {
namespace {

// Whether the brackets of the text (outside its strings) nest at most `limit` deep.
bool NestsWithin(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closing bracket is ignored here; the parser rejects it later.
            --depth;
        }
    }
    return true;
}

}  // namespace

nlohmann::json ParseOutsideJson(std::string_view text) {
    if (!NestsWithin(text, kMaxJsonDepth)) return nlohmann::json(nlohmann::json::value_t::discarded);
    // With exceptions off, a syntax error gives a discarded value.
    return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace RefBackend
