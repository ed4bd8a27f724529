#pragma once
// The job name under one life stage of the life-cycle display, from "TEMP_JOB_HISTORY".
// A history without an entry for the stage is logged and leaves the text as it is.
//
// Content: {"type": "LifeCycleModelText", "m_stageType": "ADULT", "m_jobText": {"ref": 4, "component": "Text"}}

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/config/StageType.h"

namespace ZBGameplay {

class LifeCycleModelText : public Engine::Component {
public:
    void Start() override;

    StageType m_stageType = StageType::BABY;
    Engine::Ref<Engine::Text> m_jobText;
};

}  // namespace ZBGameplay
