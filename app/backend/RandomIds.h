#pragma once
// Unguessable ids and keys from the system's cryptographic random source.

#include <cstddef>
#include <string>

namespace RefBackend {

// `bytes` random bytes as lower-case hexadecimal (twice as many characters).
std::string RandomHex(std::size_t bytes);

}  // namespace RefBackend
