/*
 * Turns UTF-8 bytes into code points and back, checking strictly. DecodeAt is the one judge of a
 * multi-byte sequence; ToWellFormed and IsWellFormed rely on it and advance by the length it
 * returns, which is at least 1, so their walks end. Append is the encoder, and also writes the
 * replacement character for ToWellFormed.
 */
#include "engine/text/Utf8.h"

namespace Engine::Utf8 {
namespace {

bool InRange(unsigned char c, unsigned char low, unsigned char high) {
    return c >= low && c <= high;
}

}  // namespace

Decoded DecodeAt(std::string_view text, std::size_t at, Invalid policy) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1, true};

    // The ranges of the second byte rule out overlong forms (E0, F0), surrogates (ED)
    // and values above U+10FFFF (F4); later bytes are any continuation byte.
    std::size_t length = 0;
    char32_t code = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (InRange(lead, 0xC2, 0xDF)) {
        length = 2;
        code = lead & 0x1F;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        length = 3;
        code = lead & 0x0F;
        if (lead == 0xE0) secondLow = 0xA0;
        if (lead == 0xED) secondHigh = 0x9F;
    } else if (InRange(lead, 0xF0, 0xF4)) {
        length = 4;
        code = lead & 0x07;
        if (lead == 0xF0) secondLow = 0x90;
        if (lead == 0xF4) secondHigh = 0x8F;
    } else {
        // Reached by a stray continuation byte (80 to BF), by C0 and C1, which could only begin
        // overlong forms, and by F5 and above.
        return {kReplacement, 1, false};
    }

    std::size_t prefix = 1;  // bytes that could still have started a well-formed sequence
    for (std::size_t i = 1; i < length && at + i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[at + i]);
        if (!(i == 1 ? InRange(c, secondLow, secondHigh) : InRange(c, 0x80, 0xBF))) break;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (c & 0x3F);
        prefix = i + 1;
    }
    if (prefix == length) return {code, length, true};
    // For E2 82 41, prefix is 2: ReplaceMaximalPart takes both bytes at once, while the other
    // policies take one, and 82 is then met as an invalid lead of its own.
    return {kReplacement, policy == Invalid::ReplaceMaximalPart ? prefix : 1, false};
}

std::optional<std::string> ToWellFormed(std::string_view text, Invalid policy) {
    std::string out;
    out.reserve(text.size());
    std::size_t run = 0;  // start of the well-formed bytes not copied yet
    std::size_t at = 0;
    while (at < text.size()) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        const Decoded decoded = DecodeAt(text, at, policy);
        if (decoded.valid) {
            at += decoded.length;
            continue;
        }
        if (policy == Invalid::Reject) return std::nullopt;
        // Copies the pending well-formed bytes in one go before the replacement; the run then
        // restarts after the bad bytes.
        out.append(text.substr(run, at - run));
        Append(out, kReplacement);
        at += decoded.length;
        run = at;
    }
    out.append(text.substr(run));
    return out;
}

bool IsWellFormed(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        // The policy affects only the length of a bad sequence, which is not used here.
        const Decoded decoded = DecodeAt(text, at, Invalid::Reject);
        if (!decoded.valid) return false;
        at += decoded.length;
    }
    return true;
}

void Append(std::string& out, char32_t code) {
    if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) code = kReplacement;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // 0x20AC gives E2, 82, AC: its top 4 bits, then two groups of 6.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace Engine::Utf8
