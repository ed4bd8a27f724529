#pragma once
// Registers the collectible assets and components, and the populators, for content.

namespace ZBGameplay {

void RegisterCollectibleTypes();

}  // namespace ZBGameplay
