#pragma once
// Loads the desktop frontend's module (lifepath-desktop.so) from the folder of the
// running executable, by absolute path: never from a search path, so a library planted
// in the working folder or in LD_LIBRARY_PATH is not picked up in its place. A module
// once loaded stays loaded for the process (the sound and window libraries it brings
// start threads of their own), so the factory may be called again later.
//
//   std::string error;
//   if (Engine::FrontendFactory open = Engine::DesktopModule::Load(error)) {
//       std::unique_ptr<Engine::Frontend> frontend = open(settings, error);
//   }

#include <filesystem>
#include <string>

#include "engine/platform/Frontend.h"

namespace Engine::DesktopModule {

// The module's file name, next to the executable.
inline constexpr const char* kFileName = "lifepath-desktop.so";
// The one C name the module exports: a function answering its EntryPoints.
inline constexpr const char* kEntrySymbol = "lifepath_desktop_entry";
// Raised whenever Frontend, FrontendSettings or EntryPoints change shape, so a module
// left over from an older build is refused instead of called.
inline constexpr int kVersion = 1;

struct EntryPoints {
    int version = 0;  // stays the first member whatever else changes
    FrontendFactory open = nullptr;
};
using EntryFunction = const EntryPoints* (*)();

// The module's factory, or null with `error` saying in one line what failed (no
// module, a broken one, one of another version).
FrontendFactory Load(std::string& error);
// The same from an explicit file (tests); `file` must be an absolute path.
FrontendFactory LoadFrom(const std::filesystem::path& file, std::string& error);
// The folder of the running executable; empty when it cannot be read.
std::filesystem::path ExecutableFolder();

}  // namespace Engine::DesktopModule
