#include "app/backend/BackendOptions.h"

namespace RefBackend {

std::filesystem::path DefaultSeedFile() {
    return LIFEPATH_BACKEND_SEED_FILE;
}

}  // namespace RefBackend
