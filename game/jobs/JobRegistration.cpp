/*
 * Describes the job tree's records to the content system from the inside out: a node, a layer
 * holding nodes, then the tree holding layers. The field strings are the keys content must use.
 */
#include "game/jobs/JobRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/jobs/JobTreeData.h"

namespace ZBGameplay {

void RegisterJobTypes() {
    Engine::RegisterRecord<JobNode>("JobNode")
        .Field("name", &JobNode::name)
        .Field("sprite", &JobNode::sprite)
        .Field("characterModel", &JobNode::characterModel)
        .Field("connections", &JobNode::connections);
    Engine::RegisterRecord<NodeLayer>("NodeLayer").Field("name", &NodeLayer::name).Field("nodes", &NodeLayer::nodes);
    Engine::RegisterRecord<JobTreeData>("JobTreeData").Field("m_layers", &JobTreeData::m_layers);
}

}  // namespace ZBGameplay
