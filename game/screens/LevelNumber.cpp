#include "game/screens/LevelNumber.h"

#include "core/utils/CompositeFormat.h"
#include "game/progress/GameProgressManager.h"

namespace ZBGameplay {

std::string LevelNumber::LevelLabel(int currentLevel, std::int32_t levelOffset) {
    // In 64 bits: the offset comes from content and the level from the save.
    const std::int64_t shown = std::int64_t{currentLevel} + levelOffset + 1;
    return ZBCore::CompositeFormat("{0}{1}", {LEVEL_STRING, std::to_string(shown)});
}

void LevelNumber::Start() {
    if (m_levelNumberText) m_levelNumberText->SetText(LevelLabel(GameProgressManager::CurrentLevel(), m_levelOffset));
}

}  // namespace ZBGameplay
