// The desktop module's entry point, looked up by name by Engine::DesktopModule.
// Also linked into the static backend, where nothing calls it.

#include "engine/platform/DesktopModule.h"

#include "engine/desktop/DesktopFrontend.h"

extern "C" __attribute__((visibility("default"))) const Engine::DesktopModule::EntryPoints* lifepath_desktop_entry() {
    static constexpr Engine::DesktopModule::EntryPoints kEntryPoints{Engine::DesktopModule::kVersion,
                                                                     &Engine::Desktop::OpenFrontend};
    return &kEntryPoints;
}
