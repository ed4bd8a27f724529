#pragma once
// The job tree: one layer of jobs per life stage, each job linking to up to three jobs
// of the next stage (moral, neutral, immoral). A life cycle starts at the configured
// initial job of the first layer and follows one link per stage. Loaded once through
// GenericConfig (content/resources/JobTreeData.json) and read-only while the game runs;
// the editing operations serve the authoring tool. The tree must not contain a cycle.
//
// Content: {"m_layers": [{"name": "BABY", "nodes": [<JobNode>, ...]}, ...]}

#include <string>
#include <string_view>
#include <vector>

#include "game/config/GenericConfig.h"
#include "game/jobs/JobNode.h"

namespace ZBGameplay {

class JobTreeData : public GenericConfig<JobTreeData> {
public:
    static constexpr const char* TYPE_NAME = "JobTreeData";

    std::vector<NodeLayer> m_layers;  // in life-stage order

    int numNodeLayers() const { return static_cast<int>(m_layers.size()); }

    // The first node (layers in order, nodes in order) whose name equals `id` exactly;
    // null for an empty or unknown id, with both indices -1.
    const JobNode* FindNodeById(std::string_view id) const;
    const JobNode* FindNodeById(std::string_view id, int& layerIdx, int& nodeIdx) const;

    // The nodes from the root (the first node of the first layer) to the target, both
    // included, found depth-first trying links 0, 1, 2 in order; empty when the target
    // is not given or cannot be reached.
    std::vector<const JobNode*> GetRouteToJobNode(std::string_view id) const;
    std::vector<const JobNode*> GetRouteToJobNode(const JobNode* jobNode) const;
    // On success `route` holds the nodes from `currentNode` to `targetNode`.
    bool FindRouteToJobNodeRecursive(const JobNode* currentNode, const JobNode* targetNode,
                                     std::vector<const JobNode*>& route) const;

    // Every id, layer by layer, in node order.
    std::vector<std::string> GetAllJobs() const;
    // Whether the job was ever reached (the saved "JOBS_ENCOUNTERED").
    static bool JobIsUnlocked(const std::string& jobName);

    // ---- editing (authoring tool)

    // Resizes the layers to one per StageType, named after it ("BABY" ... "PENSIONER"),
    // when their number differs.
    void OnValidate();
    // The node at the clamped indices; null when that layer has no nodes.
    JobNode* GetNode(int layerIdx, int nodeIdx);
    // Moves a node to another place (clamped; appended when past the end).
    void UpdateNodePosition(int nodeIdx, int layerIdx, int newNodeIdx, int newLayerIdx);
    // Links `source`'s entry `connectionId` to `target`. A source with fewer than three
    // entries first gets three empty ones (its earlier links are lost).
    void UpdateLinkConnection(int srcLayerIdx, int srcNodeidx, int dstLayerIdx, int dstNodeidx, int connectionId);
    static void UpdateLinkConnection(JobNode* source, const JobNode* target, int connectionId);
    void RemoveLinkConnection(int srcLayerIdx, int srcNodeidx, int connectionId);
    // Appends a node with three empty links.
    void AddNewJob(int layerIdx);
    void RemoveNode(int layerIdx, int nodeIdx);
};

}  // namespace ZBGameplay
