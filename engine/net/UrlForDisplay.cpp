#include "engine/net/UrlForDisplay.h"

#include <cctype>

namespace Engine {
namespace {

bool IsSchemeCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

// The authority ends where the path, query or fragment begins (RFC 3986), and in a
// longer text also at a space, a control character or a quote around the address.
bool EndsAuthority(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return c == '/' || c == '?' || c == '#' || c == '\\' || c == '"' || c == '\'' || c == '<' || c == '>' || c == '`' ||
           byte <= 0x20 || byte == 0x7F;
}

}  // namespace

std::string RemoveUrlUserInfo(std::string_view text) {
    std::string out;
    std::size_t copied = 0;
    std::size_t at = 0;
    while ((at = text.find("://", at)) != std::string_view::npos) {
        const std::size_t start = at + 3;
        if (at == 0 || !IsSchemeCharacter(text[at - 1])) {
            at = start;
            continue;
        }
        std::size_t end = start;
        while (end < text.size() && !EndsAuthority(text[end])) ++end;
        const std::size_t userInfoEnd = text.substr(start, end - start).rfind('@');
        if (userInfoEnd != std::string_view::npos) {
            out.append(text.substr(copied, start - copied));
            copied = start + userInfoEnd + 1;
        }
        at = end;
    }
    if (copied == 0) return std::string(text);
    out.append(text.substr(copied));
    return out;
}

std::string UrlForDisplay(std::string_view url) {
    return RemoveUrlUserInfo(url);
}

}  // namespace Engine
