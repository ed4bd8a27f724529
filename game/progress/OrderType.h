#pragma once
// How the level order assembles levels from its lists.

#include <cstdint>

namespace ZBGameplay {

enum class OrderType : std::int32_t {
    LEVELS = 0,                         // one scene per level
    LEVELS_WITH_STAGES = 1,             // a level is a list of stages, one scene each, loaded one at a time
    LEVELS_WITH_CHUNKS = 2,             // a level is a list of chunk scenes loaded together
    LEVELS_WITH_STAGE_WITH_CHUNKS = 3,  // declared; no source assembles it
};

}  // namespace ZBGameplay
