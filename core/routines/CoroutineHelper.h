#pragma once
// The shared routine host: a scene singleton that runs routines for callers that are
// not components, or that may be destroyed before their routine ends. It lives for
// the process (kept across scene loads); reading Instance() creates it.
//
//   auto& host = *ZBCore::Utils::CoroutineHelper::Instance();
//   Engine::RoutineHandle fade = host.Run(ZBGameplay::CoroutineUtils::LerpFloat(...));
//   host.Stop(fade);

#include "core/singleton/MonoSingleton.h"
#include "engine/routine/Routine.h"

namespace ZBCore::Utils {

class CoroutineHelper : public MonoSingleton<CoroutineHelper> {
public:
    // Nothing to set up: the host only runs routines.
    void Init() override {}

    // Starts `routine` on the host (its first step runs now) and answers its handle.
    Engine::RoutineHandle Run(Engine::Routine routine);
    // Stops a routine started with Run; an ended or unknown handle is ignored.
    void Stop(Engine::RoutineHandle handle);
};

}  // namespace ZBCore::Utils
