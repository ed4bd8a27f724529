/*
 * Draws two 64-bit values from one generator for each id and spells them as fixed-width hex; the
 * hyphenated form is cut from the same text.
 */
#include "services/analytics/EventIdSource.h"

#include <array>

namespace ZBAnalytics {
namespace {
void AppendHex(std::string& out, std::uint64_t bits) {
    constexpr std::array<char, 16> kDigits{'0', '1', '2', '3', '4', '5', '6', '7',
                                           '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    // Goes from the top four bits down and keeps leading zeros, so 0x2a becomes fourteen zeros and
    // "2a", and each call adds exactly 16 digits.
    for (int shift = 60; shift >= 0; shift -= 4) out.push_back(kDigits[(bits >> shift) & 0xF]);
}
}  // namespace

EventIdSource::EventIdSource(std::uint64_t seed) {
    if (seed != 0) {
        m_random.seed(seed);
        return;
    }
    std::random_device device;
    std::seed_seq sequence{device(), device(), device(), device()};
    m_random.seed(sequence);
}

std::string EventIdSource::Next() {
    std::string id;
    id.reserve(32);
    AppendHex(id, m_random());
    AppendHex(id, m_random());
    return id;
}

std::string EventIdSource::NextGuid() {
    const std::string hex = Next();
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

}  // namespace ZBAnalytics
