#pragma once
// How a call's signature is made: HMAC-SHA256 keyed with the player's creation key
// over the exact "request_data" text, in standard Base64. Both texts go in as ASCII
// bytes, every other character as "?" (one per UTF-16 unit), as clients make them.

#include <string>
#include <string_view>

namespace RefBackend {

std::string SignRequestData(std::string_view creationKey, std::string_view requestData);
// Compares in constant time, so the time taken says nothing about the expected value.
bool SignaturesEqual(std::string_view expected, std::string_view given);
// UTF-8 text as the ASCII bytes a client signs.
std::string AsSignedBytes(std::string_view utf8);

}  // namespace RefBackend
