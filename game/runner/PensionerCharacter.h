#pragma once
// Marks the model of a life's last stage; says on which side (heaven or hell) a neutral
// life ends.

#include "engine/scene/Component.h"

namespace ZBGameplay {

class PensionerCharacter : public Engine::Component {
public:
    bool IsHellSide() const { return m_isHellSide; }
    void SetIsHellSide(bool hellSide) { m_isHellSide = hellSide; }

private:
    friend void RegisterRunnerTypes();

    bool m_isHellSide = false;
};

}  // namespace ZBGameplay
