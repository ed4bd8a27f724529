/*
 * Forwards starting and stopping to the singleton's own component coroutines, so callers share its
 * lifetime.
 */
#include "core/routines/CoroutineHelper.h"

#include <utility>

namespace ZBCore::Utils {

Engine::RoutineHandle CoroutineHelper::Run(Engine::Routine routine) {
    return StartCoroutine(std::move(routine));
}

void CoroutineHelper::Stop(Engine::RoutineHandle handle) {
    StopCoroutine(handle);
}

}  // namespace ZBCore::Utils
