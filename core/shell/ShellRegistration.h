#pragma once

namespace ZBCore {

// Registers the shell's content types (the loading screen, the settings wait,
// the input gate). Safe to call more than once.
void RegisterShellTypes();

}  // namespace ZBCore
