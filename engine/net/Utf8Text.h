#pragma once
// Turning the bytes of an HTTP body into UTF-8 text.

#include <string>
#include <string_view>

namespace Engine {

// The bytes as well-formed UTF-8: a leading byte-order mark is dropped and each
// ill-formed sequence (its maximal valid prefix) becomes one U+FFFD. Well-formed
// input comes back unchanged.
std::string DecodeUtf8Text(std::string_view bytes);

}  // namespace Engine
