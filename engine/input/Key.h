#pragma once
// The keys the game reads. Escape doubles as the phone's back button on the desktop.

namespace Engine {

enum class Key { Escape, LeftArrow, RightArrow };

inline constexpr int kKeyCount = 3;

}  // namespace Engine
