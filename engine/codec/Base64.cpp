/*
 * Converts between bytes and Base64 text, three bytes to four characters at a time. Both
 * directions gather a group into one 24-bit number and split it again, the encoder with kAlphabet
 * and the decoder with its inverse, kReverse. Only the last group may be short, and the '=' signs
 * record by how much.
 */
#include "engine/codec/Base64.h"

#include <array>

namespace Engine::Base64 {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps each possible byte to its 6-bit value, or to -1 when it is not in the alphabet. The
// unsigned cast keeps characters above 127 from becoming negative indexes.
constexpr std::array<int, 256> MakeReverse() {
    std::array<int, 256> table{};
    for (int& entry : table) entry = -1;
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    return table;
}
constexpr std::array<int, 256> kReverse = MakeReverse();

}  // namespace

void EncodeTo(std::string& out, std::span<const std::uint8_t> bytes) {
    const std::size_t start = out.size();
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters. Text already in out
    // stays in front.
    out.resize(start + (bytes.size() + 2) / 3 * 4);
    char* next = out.data() + start;
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The bytes of "Man", 77, 97 and 110, split into 19, 22, 5 and 46, which spell "TWFu".
        const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        next[0] = kAlphabet[(n >> 18) & 63];
        next[1] = kAlphabet[(n >> 12) & 63];
        next[2] = kAlphabet[(n >> 6) & 63];
        next[3] = kAlphabet[n & 63];
        next += 4;
    }
    const std::size_t rest = bytes.size() - i;
    // One byte fills two characters, the second padded with zero bits: "M" becomes "TQ==".
    if (rest == 1) {
        const std::uint32_t n = bytes[i] << 16;
        next[0] = kAlphabet[(n >> 18) & 63];
        next[1] = kAlphabet[(n >> 12) & 63];
        next[2] = '=';
        next[3] = '=';
    } else if (rest == 2) {
        const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8);
        next[0] = kAlphabet[(n >> 18) & 63];
        next[1] = kAlphabet[(n >> 12) & 63];
        next[2] = kAlphabet[(n >> 6) & 63];
        next[3] = '=';
    }
}

std::string Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    EncodeTo(out, bytes);
    return out;
}

std::optional<std::vector<std::uint8_t>> Decode(std::string_view text) {
    // Empty text passes and decodes to an empty vector, not to nullopt.
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int values[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Anywhere else '=' goes on to the table, where it is -1 and fails the whole text.
            if (c == '=' && last && k >= 2) {
                values[k] = 0;
                ++padding;
                continue;
            }
            if (padding > 0) return std::nullopt;  // data after padding
            values[k] = kReverse[static_cast<unsigned char>(c)];
            if (values[k] < 0) return std::nullopt;
        }
        const std::uint32_t n = (values[0] << 18) | (values[1] << 12) | (values[2] << 6) | values[3];
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        // Each '=' drops one byte: "TQ==" yields only the top byte, 77.
        if (padding < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(n));
    }
    return out;
}

}  // namespace Engine::Base64
