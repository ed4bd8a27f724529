#pragma once
// Escaping for URL query strings: UTF-8 percent-encoding with a space as "+".

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Keeps A-Z, a-z, 0-9 and "-_.~"; a space becomes "+"; every other byte of the UTF-8
// text becomes "%" and two upper-case hexadecimal digits.
std::string UrlEscape(std::string_view text);

// The reverse: "%XX" becomes the byte, "+" a space when plusIsSpace (query strings;
// paths keep "+"). Empty when a "%" is not followed by two hexadecimal digits.
std::optional<std::string> UrlUnescape(std::string_view text, bool plusIsSpace = true);

}  // namespace Engine
