/*
 * Converts a stage's bit to its zero-based position by measuring the bit width.
 */
#include "game/config/StageType.h"

#include <bit>

namespace ZBGameplay {

int StagePosition(StageType type) {
    const auto bits = static_cast<std::uint32_t>(type);
    // TEEN is 4, three bits wide, so the result is 2. A combined set yields its highest stage, and
    // 0 is caught first because it would otherwise give -1.
    return bits == 0 ? 0 : static_cast<int>(std::bit_width(bits)) - 1;
}

}  // namespace ZBGameplay
