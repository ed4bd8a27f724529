/*
 * Folds a level index of any size onto a finite list.
 */
#include "game/scenes/SceneListLooping.h"

#include <algorithm>

namespace ZBGameplay {

int LoopedListIndex(int index, int count, int loopedLevelBuffer) {
    if (count <= 0 || index < 0) return -1;
    if (index < count) return index;
    // std::clamp needs its low bound no higher than its high one, which the count check above
    // guarantees.
    const int buffer = std::clamp(loopedLevelBuffer, 1, count);
    return count - buffer + ((index - count) % buffer);
}

}  // namespace ZBGameplay
