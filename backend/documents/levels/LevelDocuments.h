#pragma once
// The game's own backend document types.

namespace GameRequests {

// Registers both under their backend type names; the game does this before the
// built-in types so its names win.
void RegisterLevelDocuments();

}  // namespace GameRequests
