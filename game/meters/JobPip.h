#pragma once
// One icon of the life-cycle strip, one per life stage: the job held in that stage
// ("JOB_HISTORY"), highlighted for the stage being played. It refreshes its icon on
// every LevelGeneratedEvent.
//
// Content: {"type": "JobPip", "m_icon": {"ref": 2, "component": "Image"},
//           "m_highlight": {"ref": 3, "component": "Image"}, "m_pipStageType": "CHILD"}

#include <string>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/config/StageType.h"

namespace ZBGameplay {

class JobPip : public Engine::Component {
public:
    void Awake() override;
    void Start() override;

    // Highlighted when the current stage type is this pip's.
    void UpdateHighlight();
    // The sprite of the history's job at this stage, else of the last job shown; the
    // icon shows once it has a job.
    void SetIconSprite();

    const std::string& JobNodeId() const { return m_jobNode; }

    Engine::Ref<Engine::Image> m_icon;
    Engine::Ref<Engine::Image> m_highlight;
    StageType m_pipStageType = StageType::BABY;

private:
    void OnLevelGenerated();

    std::string m_jobNode;
    Engine::Subscription m_onLevelGenerated;
};

}  // namespace ZBGameplay
