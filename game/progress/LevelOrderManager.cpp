/*
 * Forwards level queries to one bound ILevelData source, which is either the LevelDataLocal beside
 * it or one handed in through SetLevelData. Each query goes through Source, which logs and yields
 * null when nothing is bound, so callers get an empty, zero or null answer instead of a crash.
 * Init has to run, or SetLevelData be called, before queries give real data. Binding a source also
 * passes it m_order.
 */
#include "game/progress/LevelOrderManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "game/progress/LevelDataLocal.h"

namespace ZBGameplay {
namespace {
constexpr std::string_view kTag = "LevelOrderManager";
}  // namespace

void LevelOrderManager::Init() {
    LevelDataLocal* local = GetComponent<LevelDataLocal>();
    if (!local) {
        // Returns before touching the binding, so a source bound earlier stays in use.
        Engine::Log::Error(
            kTag, "no LevelDataLocal beside the LevelOrderManager on \"" + Name() + "\": there are no levels to load");
        return;
    }
    SetLevelData(local);
    // These two must follow SetLevelData, which clears both; set earlier, they would be lost and
    // the local source would be read through the raw pointer.
    m_localData = local;
    m_boundToLocal = true;
}

ILevelData* LevelOrderManager::LevelData() const {
    // m_levelData is not cleared when the component dies, so a local source is read through the
    // Ref only.
    return m_boundToLocal ? m_localData.Get() : m_levelData;
}

// Null is accepted and unbinds the current source.
void LevelOrderManager::SetLevelData(ILevelData* levelData) {
    m_levelData = levelData;
    m_localData.Reset();
    m_boundToLocal = false;
    if (m_levelData) m_levelData->SetOrder(m_order);
}

ILevelData* LevelOrderManager::Source(const char* operation) const {
    ILevelData* source = LevelData();
    if (!source) Engine::Log::Error(kTag, fmt::format("{}: no level source is bound", operation));
    return source;
}

std::vector<std::string> LevelOrderManager::GetScenes(int level, int stage) const {
    ILevelData* source = Source("GetScenes");
    return source ? source->GetScenesInternal(level, stage) : std::vector<std::string>{};
}

int LevelOrderManager::GetLevelSize(int level) const {
    ILevelData* source = Source("GetLevelSize");
    return source ? source->GetLevelSizeInternal(level) : 0;
}

std::string LevelOrderManager::GetUniqueId(int level, int stage) const {
    ILevelData* source = Source("GetUniqueId");
    return source ? source->GetUniqueIdInternal(level, stage) : std::string{};
}

std::shared_ptr<GameRequests::Level> LevelOrderManager::GetLevel(int level, int stage) const {
    ILevelData* source = Source("GetLevel");
    return source ? source->GetLevel(level, stage) : nullptr;
}

int LevelOrderManager::GetlevelCount() const {
    ILevelData* source = Source("GetlevelCount");
    return source ? source->GetLevelCount() : 0;
}

int LevelOrderManager::LoopedLevelBuffer() const {
    ILevelData* source = Source("LoopedLevelBuffer");
    return source ? source->LoopedLevelBuffer() : 0;
}

std::vector<std::shared_ptr<GameRequests::Level>> LevelOrderManager::GetAllLevels() const {
    std::vector<std::shared_ptr<GameRequests::Level>> levels;
    const int count = GetlevelCount();
    // A negative count cast to size_t would become a huge reservation, so it is clamped to 0; the
    // loop then adds nothing.
    levels.reserve(static_cast<std::size_t>(std::max(count, 0)));
    // Takes stage 0 of each level, so the index in the result is the level index.
    for (int i = 0; i < count; ++i) levels.push_back(GetLevel(i, 0));
    return levels;
}

void LevelOrderManager::SetLevelDataFilter(FilterByClientId filter) {
    m_levelDataFilter = std::move(filter);
    if (ILevelData* source = LevelData()) source->ApplyDataFilter(m_levelDataFilter);
}

std::string LevelOrderManager::GetSenarioKey(int level, int stage) {
    return fmt::format("l{}s{}", level, stage);
}

}  // namespace ZBGameplay
