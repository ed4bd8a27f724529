#include "engine/platform/DesktopModule.h"

#include <dlfcn.h>

#include <system_error>

namespace Engine::DesktopModule {
namespace {

std::string LastDlError() {
    const char* message = dlerror();
    return message ? message : "unknown error";
}

}  // namespace

std::filesystem::path ExecutableFolder() {
    std::error_code failed;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed || !self.is_absolute()) return {};
    return self.parent_path();
}

FrontendFactory LoadFrom(const std::filesystem::path& file, std::string& error) {
    // A relative name would make dlopen search; only an absolute path is taken.
    if (!file.is_absolute()) {
        error = "the desktop module path " + file.string() + " is not absolute";
        return nullptr;
    }
    std::error_code failed;
    if (!std::filesystem::is_regular_file(file, failed)) {
        error = "the desktop module " + file.string() + " is missing";
        return nullptr;
    }
    // RTLD_NOW: a module with a missing symbol fails here, not halfway through a frame.
    // Never closed (see the header).
    void* const handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = "cannot load the desktop module: " + LastDlError();
        return nullptr;
    }
    // POSIX hands symbols out as void*; turning one into a function pointer is how
    // dlsym is meant to be used.
    const auto entry = reinterpret_cast<EntryFunction>(dlsym(handle, kEntrySymbol));
    const EntryPoints* const points = entry ? entry() : nullptr;
    if (!points) {
        error = "the desktop module " + file.string() + " has no entry point";
        return nullptr;
    }
    if (points->version != kVersion || !points->open) {
        error = "the desktop module " + file.string() + " is of version " + std::to_string(points->version) + ", not " +
                std::to_string(kVersion) + " (rebuild it)";
        return nullptr;
    }
    return points->open;
}

FrontendFactory Load(std::string& error) {
    const std::filesystem::path folder = ExecutableFolder();
    if (folder.empty()) {
        error = "cannot find the executable's folder to load the desktop module from";
        return nullptr;
    }
    return LoadFrom(folder / kFileName, error);
}

}  // namespace Engine::DesktopModule
