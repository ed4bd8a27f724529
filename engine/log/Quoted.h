#pragma once
// A text for a log line, in double quotes. Keys, paths and stored texts come from
// files and peers: quotes, backslashes and control characters are escaped (\" \\ \n
// \r \t, others \xNN) and ill-formed UTF-8 becomes U+FFFD, so such a text can neither
// break a line nor forge the next one.

#include <string>
#include <string_view>

namespace Engine {

std::string Quoted(std::string_view text);

}  // namespace Engine
