#pragma once

namespace ZBGameplay {

// Registers the progress and level-order components, the save interface and the
// order enumeration for content. Safe to call more than once.
void RegisterProgressTypes();

}  // namespace ZBGameplay
