#pragma once
// Whether a peer address is this machine's loopback (127.0.0.0/8, ::1, or an IPv4
// loopback address mapped into IPv6).

#include <string_view>

namespace RefBackend {

bool IsLoopbackAddress(std::string_view address);

}  // namespace RefBackend
