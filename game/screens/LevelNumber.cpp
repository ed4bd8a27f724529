#include "game/screens/LevelNumber.h"

#include "core/utils/CompositeFormat.h"
#include "game/progress/GameProgressManager.h"

namespace ZBGameplay {

std::string LevelNumber::LevelLabel(int currentLevel, std::int32_t levelOffset) {
    return ZBCore::CompositeFormat("{0}{1}", {LEVEL_STRING, std::to_string(currentLevel + levelOffset + 1)});
}

void LevelNumber::Start() {
    if (m_levelNumberText) m_levelNumberText->SetText(LevelLabel(GameProgressManager::CurrentLevel(), m_levelOffset));
}

}  // namespace ZBGameplay
