#pragma once
// UTF-8 with one rule for what is well-formed, the Unicode standard's (no overlong
// forms, no UTF-16 surrogates, nothing above U+10FFFF, no cut-off sequences), and an
// explicit policy for what is not. Every module that reads characters out of bytes
// goes through here, so the same bytes are the same characters everywhere.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// What becomes of an ill-formed sequence.
enum class Invalid {
    // One U+FFFD per maximal ill-formed subpart: the longest start of a sequence that
    // could still have become well-formed, else one byte (the Unicode recommendation).
    ReplaceMaximalPart,
    // One U+FFFD per byte of an ill-formed sequence.
    ReplaceEachByte,
    // The text is refused.
    Reject,
};

struct Decoded {
    char32_t code = 0;       // kReplacement when not valid
    std::size_t length = 1;  // bytes taken: the sequence, else what the policy replaces
    bool valid = true;
};

// The character that starts at text[at] (at < text.size()).
Decoded DecodeAt(std::string_view text, std::size_t at, Invalid policy);

// The text with its ill-formed sequences replaced by U+FFFD as the policy says;
// nullopt under Reject when there is one. Well-formed text comes back unchanged.
std::optional<std::string> ToWellFormed(std::string_view text, Invalid policy);
bool IsWellFormed(std::string_view text);

// Appends the UTF-8 form of `code`; a surrogate or a value above U+10FFFF appends U+FFFD.
void Append(std::string& out, char32_t code);

}  // namespace Engine::Utf8
