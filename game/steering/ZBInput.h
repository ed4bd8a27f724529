#pragma once
// The game's view of the fingers through the core's input gate (which holds input back
// while an advertisement or a blocking pop-up is up). Answers false before start-up.

namespace ZBGameplay {

class ZBInput {
public:
    ZBInput() = delete;

    static bool GetMouseButtonDown(int fingerIndex);
    static bool GetMouseButton(int fingerIndex);
    static bool GetMouseButtonUp(int fingerIndex);
};

}  // namespace ZBGameplay
