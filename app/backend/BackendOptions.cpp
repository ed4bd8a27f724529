/*
 * Returns the default seed and settings paths, which are fixed at compile time.
 */
#include "app/backend/BackendOptions.h"

namespace RefBackend {

std::filesystem::path DefaultSeedFile() {
    return LIFEPATH_BACKEND_SEED_FILE;
}

std::filesystem::path DefaultSettingsFile() {
    return LIFEPATH_BACKEND_SETTINGS_FILE;
}

}  // namespace RefBackend
