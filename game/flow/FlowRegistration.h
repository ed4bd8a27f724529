#pragma once

namespace ZBGameplay {

// Registers the session managers for content. Safe to call more than once.
void RegisterFlowTypes();

}  // namespace ZBGameplay
