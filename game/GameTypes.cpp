#include "game/GameTypes.h"

#include "game/config/ConfigTypes.h"

namespace ZBGameplay {

void RegisterGameTypes() { RegisterConfigTypes(); }

}  // namespace ZBGameplay
