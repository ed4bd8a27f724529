#pragma once
// The index looping shared by the level lists: past the end of a list of `count`
// entries the last `loopedLevelBuffer` entries repeat in order.

namespace ZBGameplay {

// An index below `count` is used as it is; beyond it, count - b + ((index - count) mod b).
// With count 10 and buffer 3: 10 -> 7, 11 -> 8, 12 -> 9, 13 -> 7. A buffer outside
// 1..count is taken as the nearest value inside it, so the answer always names an
// entry; -1 for an empty list or a negative index.
int LoopedListIndex(int index, int count, int loopedLevelBuffer);

}  // namespace ZBGameplay
