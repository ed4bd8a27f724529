#pragma once

namespace ZBCore {

// Registers the core services' content types (the loading screen, the settings wait,
// the input gate). Safe to call more than once.
void RegisterCoreServiceTypes();

}  // namespace ZBCore
