#pragma once
// Value types the facade's analytics calls take.

#include <string>

#include "engine/json/JsonValue.h"

namespace ZBCore {

enum class ProgressPhase : int { LEVEL_PROGRESS = 0, FIGHT_WITH_BOSS = 1 };
enum class ProgressState : int { START = 0, COMPLETE = 1, FAIL = 2 };

// One named parameter of an analytics event.
struct Param {
    std::string name;
    Engine::Json::Value value;
};

}  // namespace ZBCore
