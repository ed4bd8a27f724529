/*
 * Looks the config up again on each call, so a missing asset is logged on each call too.
 */
#include "game/flow/LifeCycleConfig.h"

#include "engine/log/Log.h"
#include "game/config/ConfigParams.h"

namespace ZBGameplay {

int StagesPerLifeCycle() {
    const ConfigParams* config = ConfigParams::Instance();
    if (!config) {
        Engine::Log::Error("LifeCycle", "no ConfigParams asset: the life cycle has no stages");
        return 0;
    }
    return config->StagesPerLifeCycle();
}

}  // namespace ZBGameplay
