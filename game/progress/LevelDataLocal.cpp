/*
 * Turns a level and stage number into scene names, drawn from one of two authored lists chosen by
 * m_order. The order also decides how the scenes are picked: a single scene per level, one scene
 * out of the level's several, or all of them loaded as a chain of chunks. SetOrder, run by Awake
 * and again on a change of order, fits the loop buffer to the list in use. The scene lookups pass
 * that buffer to the list along with the level.
 */
#include "game/progress/LevelDataLocal.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace ZBGameplay {
namespace {
constexpr std::string_view kTag = "LevelDataLocal";

void AppendNamed(std::vector<std::string>& scenes, const SceneReference& scene) {
    // Start, inbetween and final scenes are optional: a reference that does not exist adds
    // nothing.
    if (scene.Exists()) scenes.push_back(scene.GetName());
}
}  // namespace

void LevelDataLocal::Awake() {
    SetOrder(m_order);
}

void LevelDataLocal::SetOrder(OrderType order) {
    m_order = order;
    ClampLoopedLevelBuffer();
}

void LevelDataLocal::ClampLoopedLevelBuffer() {
    // The count depends on m_order, which SetOrder therefore stores first. A buffer of 5 with a
    // list of 3 levels becomes 3; with no levels the outer max keeps it at 1 rather than 0.
    const int count = GetLevelCount();
    m_loopedLevelBuffer = std::clamp(m_loopedLevelBuffer, MIN_LOOPED_LEVEL_BUFFER, MAX_LOOPED_LEVEL_BUFFER);
    m_loopedLevelBuffer = std::max(MIN_LOOPED_LEVEL_BUFFER, std::min(m_loopedLevelBuffer, count));
}

std::vector<std::string> LevelDataLocal::GetScenesInternal(int level, int stage) {
    std::vector<std::string> scenes;
    switch (m_order) {
        case OrderType::LEVELS: {
            if (!m_simpleList) {
                Engine::Log::Error(kTag, "order LEVELS needs m_simpleList; no scenes to load");
                return scenes;
            }
            AppendNamed(scenes, m_simpleList->startScene);
            AppendNamed(scenes, m_simpleList->GetScene(level, m_loopedLevelBuffer));
            AppendNamed(scenes, m_simpleList->finalScene);
            return scenes;
        }
        case OrderType::LEVELS_WITH_STAGES: {
            if (!m_multiList) break;
            const std::vector<SceneReference> levelScenes = MultiLevelScenes(level);
            AppendNamed(scenes, m_multiList->startScene);
            if (stage >= 0 && static_cast<std::size_t>(stage) < levelScenes.size()) {
                AppendNamed(scenes, levelScenes[static_cast<std::size_t>(stage)]);
            } else {
                // Only the stage's own scene is left out then; the start and final scenes are
                // still returned.
                Engine::Log::Error(kTag, "level " + std::to_string(level) + " has no stage " + std::to_string(stage));
            }
            AppendNamed(scenes, m_multiList->finalScene);
            return scenes;
        }
        case OrderType::LEVELS_WITH_CHUNKS: {
            if (!m_multiList) break;
            const std::vector<SceneReference> levelScenes = MultiLevelScenes(level);
            AppendNamed(scenes, m_multiList->startScene);
            for (std::size_t i = 0; i < levelScenes.size(); ++i) {
                // The inbetween scene goes between neighbours only: chunks A, B and C give start,
                // A, inbetween, B, inbetween, C, final.
                if (i > 0) AppendNamed(scenes, m_multiList->inbetweenScene);
                AppendNamed(scenes, levelScenes[i]);
            }
            AppendNamed(scenes, m_multiList->finalScene);
            return scenes;
        }
        case OrderType::LEVELS_WITH_STAGE_WITH_CHUNKS:
            return scenes;
    }
    // Reached only through the breaks above, when a multi-list order finds no list set.
    Engine::Log::Error(kTag, "this order needs m_multiList; no scenes to load");
    return scenes;
}

int LevelDataLocal::GetLevelSizeInternal(int level) {
    // A size of 1 lets a single CompleteStage call finish the level, since the stage goes from 0
    // to 1 and meets it.
    if (m_order == OrderType::LEVELS) return 1;
    return static_cast<int>(MultiLevelScenes(level).size());
}

std::string LevelDataLocal::GetUniqueIdInternal(int level, int stage) {
    if (m_order == OrderType::LEVELS) {
        return m_simpleList ? m_simpleList->GetScene(level, m_loopedLevelBuffer).GetName() : std::string{};
    }
    if (m_order == OrderType::LEVELS_WITH_CHUNKS) {
        const std::vector<SceneReference> levelScenes = MultiLevelScenes(level);
        if (stage >= 0 && static_cast<std::size_t>(stage) < levelScenes.size()) {
            return levelScenes[static_cast<std::size_t>(stage)].GetName();
        }
    }
    return {};
}

std::shared_ptr<GameRequests::Level> LevelDataLocal::GetLevel(int, int) {
    Engine::Log::Error(kTag, "GetLevel is not implemented for local level lists: they carry no backend documents");
    return nullptr;
}

int LevelDataLocal::GetLevelCount() {
    // Counts the list that the current order uses; a missing list counts as 0 levels.
    if (m_order == OrderType::LEVELS) return m_simpleList ? m_simpleList->GetLevelCount() : 0;
    return m_multiList ? m_multiList->GetLevelCount() : 0;
}

void LevelDataLocal::ApplyDataFilter(const FilterByClientId&) {}

std::vector<SceneReference> LevelDataLocal::MultiLevelScenes(int level) const {
    return m_multiList ? m_multiList->GetScenes(level, m_loopedLevelBuffer) : std::vector<SceneReference>{};
}

}  // namespace ZBGameplay
