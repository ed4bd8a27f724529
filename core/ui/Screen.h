#pragma once
// The base component of every screen template. A screen is a full-canvas view that
// lives on the ScreenManager's stack; the game derives its screens from this.
//
//   {"name": "StartScreen", "components": [{"type": "RectTransform", ...}, {"type": "StartScreen"}]}
//
// OnBackPressed and OnBlackClicked are bound to a back button and to the dimmed
// background of a screen (UI actions of the same names); both pop the top screen.

#include "engine/scene/Component.h"

namespace ZBUserInterface {

class Screen : public Engine::Component {
public:
    virtual void OnBackPressed();
    virtual void OnBlackClicked();
};

}  // namespace ZBUserInterface
