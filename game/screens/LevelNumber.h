#pragma once
// A label showing the player's level, counted from 1: the localised "StartScreen.Level"
// ("Level {0}") filled with CurrentLevel + m_levelOffset + 1.
//
// Content: {"type": "LevelNumber", "m_levelOffset": 0, "m_levelNumberText": {"ref": 2, "component": "Text"}}

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace ZBGameplay {

class LevelNumber : public Engine::Component {
public:
    static constexpr const char* LEVEL_STRING = "Level ";
    static constexpr const char* LEVEL_KEY = "StartScreen.Level";

    void Start() override;

    // "Level 1" for level 0 with no offset; `format` holds "{0}" where the number goes
    // (empty: LEVEL_STRING before the number).
    static std::string LevelLabel(int currentLevel, std::int32_t levelOffset, std::string_view format = {});

    std::int32_t m_levelOffset = 0;
    Engine::Ref<Engine::Text> m_levelNumberText;
};

}  // namespace ZBGameplay
