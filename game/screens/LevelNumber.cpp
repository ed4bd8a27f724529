/*
 * Turns the zero-based level and an offset from content into a label counted from 1, filled in
 * once when the component starts. With level 4 and offset 0 it reads "Level 5" when no format is
 * given.
 */
#include "game/screens/LevelNumber.h"

#include "core/localisation/LocalisedOr.h"
#include "core/utils/CompositeFormat.h"
#include "game/progress/GameProgressManager.h"

namespace ZBGameplay {

std::string LevelNumber::LevelLabel(int currentLevel, std::int32_t levelOffset, std::string_view format) {
    // In 64 bits: the offset comes from content and the level from the save.
    const std::int64_t shown = std::int64_t{currentLevel} + levelOffset + 1;
    if (format.empty()) return ZBCore::CompositeFormat("{0}{1}", {LEVEL_STRING, std::to_string(shown)});
    return ZBCore::CompositeFormat(format, {std::to_string(shown)});
}

void LevelNumber::Start() {
    if (!m_levelNumberText) return;
    // The empty fallback makes LevelLabel build the text from LEVEL_STRING when no localised
    // format comes back.
    const std::string format = ZBLocalisation::LocalisedOr(LEVEL_KEY, {});
    m_levelNumberText->SetText(LevelLabel(GameProgressManager::CurrentLevel(), m_levelOffset, format));
}

}  // namespace ZBGameplay
