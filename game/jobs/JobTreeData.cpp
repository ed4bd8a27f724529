/*
 * Searches and edits the layered job tree. Links are stored as ids, not pointers, so each step
 * along a link goes back through FindNodeById, and a link to an id that no node carries simply
 * leads nowhere. Route finding walks those links from the first node of the first layer. The
 * editing operations change the layer vectors in place, so node pointers obtained earlier must not
 * be kept across them.
 */
#include "game/jobs/JobTreeData.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "core/registry/Zemble.h"
#include "game/progress/BucketGameplay.h"

namespace ZBGameplay {
namespace {

constexpr std::array<const char*, 5> kStageNames = {"BABY", "CHILD", "TEEN", "ADULT", "PENSIONER"};

int ClampIndex(int index, std::size_t size) {
    // std::clamp needs its upper bound not to be below the lower one, which size 0 would break
    // with -1. The 0 returned then is no valid index, so callers test for an empty list first.
    if (size == 0) return 0;
    return std::clamp(index, 0, static_cast<int>(size) - 1);
}

}  // namespace

const JobNode* JobTreeData::FindNodeById(std::string_view id) const {
    int layerIdx = -1;
    int nodeIdx = -1;
    return FindNodeById(id, layerIdx, nodeIdx);
}

const JobNode* JobTreeData::FindNodeById(std::string_view id, int& layerIdx, int& nodeIdx) const {
    // Reset before any return, so a failed search leaves -1 in both whatever the caller passed in.
    layerIdx = -1;
    nodeIdx = -1;
    if (id.empty()) return nullptr;
    for (std::size_t l = 0; l < m_layers.size(); ++l) {
        const std::vector<JobNode>& nodes = m_layers[l].nodes;
        for (std::size_t n = 0; n < nodes.size(); ++n) {
            // The first match wins. If two nodes share a name, the later one is found neither by
            // id nor through a link.
            if (nodes[n].name != id) continue;
            layerIdx = static_cast<int>(l);
            nodeIdx = static_cast<int>(n);
            return &nodes[n];
        }
    }
    return nullptr;
}

std::vector<const JobNode*> JobTreeData::GetRouteToJobNode(std::string_view id) const {
    return GetRouteToJobNode(FindNodeById(id));
}

std::vector<const JobNode*> JobTreeData::GetRouteToJobNode(const JobNode* jobNode) const {
    std::vector<const JobNode*> route;
    // An unknown id arrives here as a null node from the overload above and ends as an empty
    // route.
    if (!jobNode || m_layers.empty() || m_layers.front().nodes.empty()) return route;
    if (!FindRouteToJobNodeRecursive(&m_layers.front().nodes.front(), jobNode, route)) route.clear();
    return route;
}

bool JobTreeData::FindRouteToJobNodeRecursive(const JobNode* currentNode, const JobNode* targetNode,
                                              std::vector<const JobNode*>& route) const {
    if (!currentNode || !targetNode) return false;
    // Depth first in link order with a stack of its own, and every node entered once:
    // a tree that links back into itself (content can say anything) or runs very deep
    // still ends, with the same first route an acyclic tree gives.
    struct Frame {
        const JobNode* node;
        int nextLink;
    };
    // The stack is the current path from the start, each frame remembering which link to try next.
    // If Baby links to Doctor and Artist and the target is Artist, Doctor is pushed, its links
    // lead nowhere, it is popped, and Baby's link 1 pushes Artist: the route is Baby, Artist.
    std::vector<Frame> path{{currentNode, 0}};
    std::unordered_set<const JobNode*> entered{currentNode};
    while (!path.empty()) {
        Frame& top = path.back();
        // Tested before any link is followed, so a target equal to the start gives a route of one
        // node. Comparing names as well lets a copy of a node serve as the target.
        if (top.node == targetNode || top.node->name == targetNode->name) {
            route.clear();
            for (const Frame& frame : path) route.push_back(frame.node);
            return true;
        }
        // All links tried: a dead end. The node stays in `entered`, so another parent linking to
        // it does not search it again.
        if (top.nextLink >= static_cast<int>(JobNode::CONNECTION_COUNT)) {
            path.pop_back();
            continue;
        }
        // The link counter must advance before the push below, because push_back may reallocate
        // the stack and leave `top` dangling.
        const JobNode* next = FindNodeById(top.node->Connection(top.nextLink++));
        if (next && entered.insert(next).second) path.push_back({next, 0});
    }
    return false;
}

std::vector<std::string> JobTreeData::GetAllJobs() const {
    std::vector<std::string> ids;
    for (const NodeLayer& layer : m_layers) {
        for (const JobNode& node : layer.nodes) ids.push_back(node.name);
    }
    return ids;
}

bool JobTreeData::JobIsUnlocked(const std::string& jobName) {
    const std::vector<std::string> encountered =
        ZBCore::Zemble::GetList<std::string>(std::string(BucketGameplay::JOBS_ENCOUNTERED));
    return std::find(encountered.begin(), encountered.end(), jobName) != encountered.end();
}

// ---- editing

void JobTreeData::OnValidate() {
    // Only a wrong layer count triggers the repair; with five layers, even oddly named ones are
    // kept. Otherwise existing layers keep their nodes but are renamed by position, missing ones
    // are added empty, and layers past the fifth are dropped with their nodes.
    if (m_layers.size() == kStageNames.size()) return;
    m_layers.resize(kStageNames.size());
    for (std::size_t i = 0; i < kStageNames.size(); ++i) m_layers[i].name = kStageNames[i];
}

JobNode* JobTreeData::GetNode(int layerIdx, int nodeIdx) {
    if (m_layers.empty()) return nullptr;
    std::vector<JobNode>& nodes = m_layers[static_cast<std::size_t>(ClampIndex(layerIdx, m_layers.size()))].nodes;
    if (nodes.empty()) return nullptr;
    return &nodes[static_cast<std::size_t>(ClampIndex(nodeIdx, nodes.size()))];
}

void JobTreeData::UpdateNodePosition(int nodeIdx, int layerIdx, int newNodeIdx, int newLayerIdx) {
    if (m_layers.empty()) return;
    if (layerIdx < 0 || layerIdx >= numNodeLayers()) return;
    std::vector<JobNode>& from = m_layers[static_cast<std::size_t>(layerIdx)].nodes;
    if (nodeIdx < 0 || nodeIdx >= static_cast<int>(from.size())) return;
    // The node is taken out before the destination is worked out, so within one layer newNodeIdx
    // counts positions after the removal: moving index 0 of A, B, C to 1 gives B, A, C.
    JobNode node = std::move(from[static_cast<std::size_t>(nodeIdx)]);
    from.erase(from.begin() + nodeIdx);
    std::vector<JobNode>& to = m_layers[static_cast<std::size_t>(ClampIndex(newLayerIdx, m_layers.size()))].nodes;
    const int at = std::max(newNodeIdx, 0);
    if (at >= static_cast<int>(to.size())) {
        to.push_back(std::move(node));
    } else {
        to.insert(to.begin() + at, std::move(node));
    }
}

void JobTreeData::UpdateLinkConnection(int srcLayerIdx, int srcNodeidx, int dstLayerIdx, int dstNodeidx,
                                       int connectionId) {
    // GetNode clamps, so out-of-range indices pick the nearest existing node instead of being
    // refused.
    JobNode* source = GetNode(srcLayerIdx, srcNodeidx);
    const JobNode* target = GetNode(dstLayerIdx, dstNodeidx);
    UpdateLinkConnection(source, target, connectionId);
}

void JobTreeData::UpdateLinkConnection(JobNode* source, const JobNode* target, int connectionId) {
    if (!source || !target) return;
    if (connectionId < 0 || connectionId >= static_cast<int>(JobNode::CONNECTION_COUNT)) return;
    if (source->connections.size() < JobNode::CONNECTION_COUNT) {
        source->connections.assign(JobNode::CONNECTION_COUNT, std::string());
    }
    // Stores the target's name, so renaming the target later does not update this link.
    source->connections[static_cast<std::size_t>(connectionId)] = target->name;
}

void JobTreeData::RemoveLinkConnection(int srcLayerIdx, int srcNodeidx, int connectionId) {
    JobNode* source = GetNode(srcLayerIdx, srcNodeidx);
    if (!source || connectionId < 0 || connectionId >= static_cast<int>(source->connections.size())) return;
    // The entry is emptied, not erased, because its position says whether it is the moral, neutral
    // or immoral link.
    source->connections[static_cast<std::size_t>(connectionId)].clear();
}

void JobTreeData::AddNewJob(int layerIdx) {
    if (layerIdx < 0 || layerIdx >= numNodeLayers()) return;
    m_layers[static_cast<std::size_t>(layerIdx)].nodes.push_back(JobNode{});
}

void JobTreeData::RemoveNode(int layerIdx, int nodeIdx) {
    if (layerIdx < 0 || layerIdx >= numNodeLayers()) return;
    std::vector<JobNode>& nodes = m_layers[static_cast<std::size_t>(layerIdx)].nodes;
    if (nodeIdx < 0 || nodeIdx >= static_cast<int>(nodes.size())) return;
    nodes.erase(nodes.begin() + nodeIdx);
}

}  // namespace ZBGameplay
