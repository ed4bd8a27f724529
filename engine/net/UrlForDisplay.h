#pragma once
// Addresses as they may be shown. A URL can carry a user name and password
// ("https://user:pw@host/"); messages, log lines and errors show it without them.

#include <string>
#include <string_view>

namespace Engine {

// "https://user:pw@host:8443/a?b" gives "https://host:8443/a?b". Text without an
// authority ("scheme://...") is answered as it is.
std::string UrlForDisplay(std::string_view url);
// The same for every address inside a longer text (a message that quotes one).
std::string RemoveUrlUserInfo(std::string_view text);

}  // namespace Engine
