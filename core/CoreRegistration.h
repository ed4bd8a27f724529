#pragma once

namespace ZBCore {

// Registers the core's content types (the interface objects, the platform listener).
// Safe to call more than once.
void RegisterCoreTypes();

}  // namespace ZBCore
