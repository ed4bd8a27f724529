#pragma once
// One life stage of the life-cycle display: the character model of the job held in
// that stage of the life just lived ("TEMP_JOB_HISTORY"), or the runner's placeholder
// model when the job has none, placed under this object on the layer "Character".
//
// The placeholder is a template of its own (m_placeholderModel), since a live runner's
// child cannot be copied.
//
// Content: {"type": "LifeCycleModelSpawn", "m_modelStageType": "TEEN",
//           "m_placeholderModel": {"resource": "Prefabs/Screens/LifeCycle/PlaceholderModel"}}

#include <string>

#include "engine/content/TemplateRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/config/StageType.h"

namespace ZBGameplay {

class LifeCycleModelSpawn : public Engine::Component {
public:
    void Start() override;

    StageType m_modelStageType = StageType::BABY;
    // Shown for a stage whose job has no character model, or no job in the history.
    Engine::TemplateRef m_placeholderModel;

    // The id of the job shown; empty when the history has no entry for the stage.
    const std::string& JobNodeId() const { return m_jobNode; }
    Engine::GameObject* SpawnedModel() const { return m_spawnedModel.Get(); }

private:
    std::string m_jobNode;
    Engine::Ref<Engine::GameObject> m_spawnedModel;
};

}  // namespace ZBGameplay
