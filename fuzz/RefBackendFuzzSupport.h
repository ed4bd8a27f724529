#pragma once
// What the reference backend's fuzz targets need: a fresh backend without its HTTPS
// server (an in-memory database with the seed levels of the source tree) per input.

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/backend/BackendCore.h"
#include "app/backend/BackendOptions.h"
#include "app/backend/LevelSeed.h"
#include "fuzz/FuzzSupport.h"

namespace FuzzSupport {

inline constexpr std::int64_t kFuzzNow = 1'700'000'000'000;

inline const std::string& ShippedSeedText() {
    static const std::string text = [] {
        std::ifstream in(RefBackend::DefaultSeedFile(), std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }();
    return text;
}

// Null only when SQLite cannot open a database in memory.
inline std::unique_ptr<RefBackend::BackendCore> MakeBackend(bool withSeedLevels) {
    std::unique_ptr<RefBackend::Database> database = RefBackend::Database::OpenInMemory();
    if (!database) return nullptr;
    auto core = std::make_unique<RefBackend::BackendCore>(std::move(database));
    if (withSeedLevels) {
        RefBackend::SyncLevelSeedText(ShippedSeedText(), "levels.json", core->Storage(), core->Documents(), kFuzzNow);
    }
    return core;
}

}  // namespace FuzzSupport
