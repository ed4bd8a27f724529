#pragma once
// Registers the morality meters and job pips for content.

namespace ZBGameplay {

void RegisterMeterTypes();

}  // namespace ZBGameplay
