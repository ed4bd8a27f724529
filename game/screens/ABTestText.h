#pragma once
// A text that shows one of several wordings by the player's group in a client A/B
// test (the start screen's hint, say). The group is read once, when the text starts;
// a player without a group (or a group the list does not name) keeps the template's
// own text. A variant with a "key" shows that key's localised text, else its "text".
//
// Content: {"type": "ABTestText", "m_testID": "start_screen_hint", "m_text": {"ref": 6, "component": "Text"},
//           "m_variants": [{"groupID": "hint_drag", "text": "...", "key": "StartScreen.HintDrag"}, ...]}

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Text;
}

namespace ZBGameplay {

struct ABTestTextVariant {
    std::string groupID;
    std::string text;
    std::string key;
};

class ABTestText : public Engine::Component {
public:
    std::string m_testID;
    Engine::Ref<Engine::Text> m_text;
    std::vector<ABTestTextVariant> m_variants;

    void Start() override;
    // The group the text was chosen by; empty when the player has none.
    const std::string& GroupID() const { return m_groupID; }

private:
    std::string m_groupID;
};

}  // namespace ZBGameplay
