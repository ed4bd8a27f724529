#include "engine/net/Utf8Text.h"

namespace Engine {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool InRange(unsigned char c, unsigned char low, unsigned char high) {
    return c >= low && c <= high;
}

// Length of the well-formed sequence at `at`, or 0 with `consumed` set to the length of
// the maximal prefix that could still have started one.
std::size_t SequenceLength(std::string_view bytes, std::size_t at, std::size_t& consumed) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    consumed = 1;
    if (lead < 0x80) return 1;

    std::size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (InRange(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        length = 3;
        if (lead == 0xE0) secondLow = 0xA0;
        if (lead == 0xED) secondHigh = 0x9F;  // no UTF-16 surrogates
    } else if (InRange(lead, 0xF0, 0xF4)) {
        length = 4;
        if (lead == 0xF0) secondLow = 0x90;
        if (lead == 0xF4) secondHigh = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }

    for (std::size_t i = 1; i < length; ++i) {
        if (at + i >= bytes.size()) return 0;
        const auto c = static_cast<unsigned char>(bytes[at + i]);
        const bool valid = i == 1 ? InRange(c, secondLow, secondHigh) : InRange(c, 0x80, 0xBF);
        if (!valid) return 0;
        consumed = i + 1;
    }
    return length;
}

}  // namespace

std::string DecodeUtf8Text(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    std::string out;
    out.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t consumed = 0;
        const std::size_t length = SequenceLength(bytes, at, consumed);
        if (length == 0) {
            out.append(kReplacement);
            at += consumed;
        } else {
            out.append(bytes.substr(at, length));
            at += length;
        }
    }
    return out;
}

}  // namespace Engine
