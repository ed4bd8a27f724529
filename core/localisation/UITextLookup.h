#pragma once
// Localises the UI text on its object from a key set in content. The text is looked
// up when the component is created and whenever SetText gives a new key; without a
// localisation service the template's own text stays.
//
// Content: {"type": "UITextLookup", "m_stringKey": "StartScreen.TapToPlay"}

#include <array>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace ZBLocalisation {

class IUITextLookupDelegate {
public:
    virtual ~IUITextLookupDelegate() = default;
    virtual void OnTextLocalised() = 0;
};

class UITextLookup : public Engine::Component {
public:
    static constexpr std::array<std::string_view, 1> SUPPORTED_TEXT_COMPONENTS = {"Text"};

    void Awake() override;

    void SetText(const std::string& key);
    // Told after each text it puts in place; null: none. Not owned: a listener that
    // goes away first clears it.
    void SetDelegate(IUITextLookupDelegate* listener) { m_delegate = listener; }
    void LookupText();
    void SetLocalisedText(const std::string& value);

    std::string m_stringKey;
    std::string m_prevStringKey;

private:
    IUITextLookupDelegate* m_delegate = nullptr;
};

}  // namespace ZBLocalisation
