#pragma once
// Registers the gate pair's content types.

namespace ZBGameplay {

void RegisterGateTypes();

}  // namespace ZBGameplay
