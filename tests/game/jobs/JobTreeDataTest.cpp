/*
 * Checks JobTreeData and JobNode on small hand-built trees, without loading any content. The
 * lookup and route tests only read a tree and compare ids, indices or node addresses. The editing
 * tests change one tree step by step, so each expectation there builds on the calls before it and
 * the steps can't be reordered. Node() gives a job three empty links unless a test passes its own,
 * and Tree() stores layers as given, without validation, which lets tests set up short link lists,
 * cycles and missing stages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/jobs/JobTreeData.h"
#include "tests/game/jobs/JobTreeFixtures.h"

namespace {

using JobTreeTest::LifeTree;
using JobTreeTest::Node;
using JobTreeTest::Tree;
using ZBGameplay::JobNode;
using ZBGameplay::JobTreeData;

// Turns a route into ids so that a failed comparison prints names instead of addresses. An empty
// route gives an empty list.
std::vector<std::string> Ids(const std::vector<const JobNode*>& route) {
    std::vector<std::string> ids;
    for (const JobNode* node : route) ids.push_back(node->ID());
    return ids;
}

TEST(JobTreeLookupTest, FindsTheFirstExactMatchWithItsIndices) {
    // "Jobs.Twin" sits in layers 1 and 2: the earlier layer wins.
    const JobTreeData tree = Tree({{Node("Jobs.Baby")}, {Node("Jobs.Kid"), Node("Jobs.Twin")}, {Node("Jobs.Twin")}});
    struct Case {
        const char* id;
        int layer;
        int node;
    };
    // The misses cover an empty id, a different letter case and an unknown name, so matching is
    // case-sensitive and an empty id finds nothing in this tree.
    for (const Case& c : {Case{"Jobs.Baby", 0, 0}, Case{"Jobs.Twin", 1, 1}, Case{"", -1, -1}, Case{"jobs.baby", -1, -1},
                          Case{"Jobs.Nobody", -1, -1}}) {
        SCOPED_TRACE(c.id);
        // Starts at 7, a value no case expects, so the checks prove that the call writes both
        // indices, even on a miss, where they become -1.
        int layer = 7;
        int node = 7;
        const JobNode* found = tree.FindNodeById(c.id, layer, node);
        EXPECT_EQ(layer, c.layer);
        EXPECT_EQ(node, c.node);
        if (c.layer < 0) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            // Compares addresses: the result must point at the node stored in the tree, not at a
            // copy.
            EXPECT_EQ(found, &tree.m_layers[static_cast<std::size_t>(c.layer)].nodes[static_cast<std::size_t>(c.node)]);
        }
    }
}

TEST(JobTreeRouteTest, RoutesRunFromTheRootDepthFirstInLinkOrder) {
    const JobTreeData tree = LifeTree();
    EXPECT_EQ(Ids(tree.GetRouteToJobNode("Jobs.Baby")), std::vector<std::string>{"Jobs.Baby"});
    // Jobs.Teen is reachable through link 0 (Jobs.Kid) and link 2 (Jobs.Brat): link 0 wins.
    EXPECT_EQ(Ids(tree.GetRouteToJobNode("Jobs.Teen")),
              (std::vector<std::string>{"Jobs.Baby", "Jobs.Kid", "Jobs.Teen"}));
    // Link 0 is followed down to Jobs.Adult, whose links 0 and 1 (Jobs.Saint and Jobs.Retiree) are
    // dead ends. They must not stay in the route when link 2 finally matches.
    EXPECT_EQ(Ids(tree.GetRouteToJobNode("Jobs.Miser")),
              (std::vector<std::string>{"Jobs.Baby", "Jobs.Kid", "Jobs.Teen", "Jobs.Adult", "Jobs.Miser"}));
    // The overload taking a node gives the same kind of route. Everything below Jobs.Kid is
    // searched before link 2 reaches Jobs.Brat, and none of it may remain in the result.
    EXPECT_EQ(Ids(tree.GetRouteToJobNode(tree.FindNodeById("Jobs.Brat"))),
              (std::vector<std::string>{"Jobs.Baby", "Jobs.Brat"}));
    EXPECT_TRUE(tree.GetRouteToJobNode("Jobs.Nobody").empty());
    // The cast selects the overload taking a node; a null node gives an empty route.
    EXPECT_TRUE(tree.GetRouteToJobNode(static_cast<const JobNode*>(nullptr)).empty());
    EXPECT_TRUE(JobTreeData{}.GetRouteToJobNode("Jobs.Baby").empty());
}

TEST(JobTreeRouteTest, AJobNoLinkReachesHasNoRoute) {
    // Jobs.Orphan is in layer 1, so a lookup by id would find it, but a route needs a chain of
    // links from the root.
    const JobTreeData tree = Tree({{Node("Jobs.Baby", {"Jobs.Kid", "", ""})}, {Node("Jobs.Kid"), Node("Jobs.Orphan")}});
    EXPECT_TRUE(tree.GetRouteToJobNode("Jobs.Orphan").empty());
}

TEST(JobTreeRouteTest, LinksBackIntoTheTreeEndTheSearch) {
    // Content that links a job back to an earlier one (or to itself) is a cycle the
    // search must not follow forever.
    const JobTreeData tree = Tree({{Node("Jobs.Baby", {"Jobs.Kid", "Jobs.Baby", ""})},
                                   {Node("Jobs.Kid", {"Jobs.Baby", "Jobs.Teen", ""}), Node("Jobs.Orphan")},
                                   {Node("Jobs.Teen", {"Jobs.Kid", "Jobs.Teen", "Jobs.Baby"})}});
    // Searching for a job that no link reaches forces the search through every link, including
    // each one that leads back.
    EXPECT_TRUE(tree.GetRouteToJobNode("Jobs.Orphan").empty());
    // Jobs.Kid's first link returns to the root. That branch must be given up without ending the
    // search, so that the second link still finds Jobs.Teen.
    EXPECT_EQ(Ids(tree.GetRouteToJobNode("Jobs.Teen")),
              (std::vector<std::string>{"Jobs.Baby", "Jobs.Kid", "Jobs.Teen"}));
}

TEST(JobTreeDataTest, AllJobsListsLayerByLayer) {
    const JobTreeData tree = Tree({{Node("Jobs.Baby")}, {Node("Jobs.B"), Node("Jobs.A")}, {Node("Jobs.C")}});
    // Jobs.B comes before Jobs.A: the list keeps the stored order and isn't sorted.
    EXPECT_EQ(tree.GetAllJobs(), (std::vector<std::string>{"Jobs.Baby", "Jobs.B", "Jobs.A", "Jobs.C"}));
    EXPECT_EQ(tree.numNodeLayers(), 3);
}

TEST(JobNodeTest, BranchCountIgnoresEmptyAndMissingLinks) {
    EXPECT_EQ(Node("a", {"x", "y", "z"}).BranchCount(), 3);
    EXPECT_EQ(Node("a", {"x", "", "z"}).BranchCount(), 2);
    EXPECT_EQ(Node("a", {"x"}).BranchCount(), 1);
    // Reading a slot beyond a short list gives an empty link instead of failing.
    EXPECT_EQ(Node("a", {"x"}).Connection(2), "");
    EXPECT_EQ(JobNode{}.connections.size(), JobNode::CONNECTION_COUNT);
}

TEST(JobTreeEditingTest, LinkingFromAShortLinkListStartsAFreshOne) {
    JobTreeData tree = Tree({{Node("Jobs.Baby", {"Jobs.Old", "Jobs.Older"})}, {Node("Jobs.Kid"), Node("Jobs.Old")}});
    // The arguments are source layer and node, target layer and node, then the link slot. The
    // source has two links instead of three, so its list is replaced by three empty ones before
    // slot 2 is set, and Jobs.Old and Jobs.Older are lost.
    tree.UpdateLinkConnection(0, 0, 1, 0, 2);
    EXPECT_EQ(tree.m_layers[0].nodes[0].connections, (std::vector<std::string>{"", "", "Jobs.Kid"}));
    // A full list keeps its other links.
    tree.UpdateLinkConnection(0, 0, 1, 1, 0);
    EXPECT_EQ(tree.m_layers[0].nodes[0].connections, (std::vector<std::string>{"Jobs.Old", "", "Jobs.Kid"}));
    // Removing a link empties its slot but keeps the list at three, so the other links keep their
    // indices.
    tree.RemoveLinkConnection(0, 0, 2);
    EXPECT_EQ(tree.m_layers[0].nodes[0].connections, (std::vector<std::string>{"Jobs.Old", "", ""}));
    // Nothing happens without a source or a target.
    JobTreeData::UpdateLinkConnection(nullptr, &tree.m_layers[1].nodes[0], 0);
    JobTreeData::UpdateLinkConnection(&tree.m_layers[1].nodes[0], nullptr, 0);
    EXPECT_EQ(tree.m_layers[1].nodes[0].BranchCount(), 0);
}

TEST(JobTreeEditingTest, NodesAreReachedMovedAddedAndRemovedByClampedIndices) {
    JobTreeData tree = Tree({{Node("Jobs.Baby")}, {Node("Jobs.A"), Node("Jobs.B"), Node("Jobs.C")}});
    // Both indices are clamped: layer 9 becomes 1 and node 9 becomes 2, the last job. Negative
    // values become 0.
    EXPECT_EQ(tree.GetNode(9, 9)->ID(), "Jobs.C");
    EXPECT_EQ(tree.GetNode(-3, -3)->ID(), "Jobs.Baby");

    // Here the node index comes before the layer index, for the source and again for the target,
    // unlike RemoveNode() and UpdateLinkConnection(), which take the layer first.
    tree.UpdateNodePosition(0, 1, 99, 1);  // A past the end: appended
    EXPECT_EQ(tree.GetAllJobs(), (std::vector<std::string>{"Jobs.Baby", "Jobs.B", "Jobs.C", "Jobs.A"}));
    tree.UpdateNodePosition(2, 1, -5, 0);  // A to the front of the first layer
    EXPECT_EQ(tree.GetAllJobs(), (std::vector<std::string>{"Jobs.A", "Jobs.Baby", "Jobs.B", "Jobs.C"}));

    tree.AddNewJob(1);
    ASSERT_EQ(tree.m_layers[1].nodes.size(), 3u);
    // A new job is appended with three empty links; its name is empty too, which is the last entry
    // in the list below.
    EXPECT_EQ(tree.m_layers[1].nodes.back().connections, std::vector<std::string>(3));
    tree.RemoveNode(1, 0);
    EXPECT_EQ(tree.GetAllJobs(), (std::vector<std::string>{"Jobs.A", "Jobs.Baby", "Jobs.C", ""}));
}

TEST(JobTreeEditingTest, ValidationKeepsOneNamedLayerPerStage) {
    JobTreeData tree = Tree({{Node("Jobs.Baby")}, {Node("Jobs.Kid")}});
    tree.m_layers[1].name = "Kids";
    // Two layers grow to five. The custom name "Kids" is replaced by the stage's own, existing
    // jobs stay and the added layers are empty.
    tree.OnValidate();
    ASSERT_EQ(tree.numNodeLayers(), 5);
    EXPECT_EQ(tree.m_layers[0].nodes.size(), 1u);
    EXPECT_TRUE(tree.m_layers[4].nodes.empty());
    std::vector<std::string> names;
    for (const auto& layer : tree.m_layers) names.push_back(layer.name);
    EXPECT_EQ(names, (std::vector<std::string>{"BABY", "CHILD", "TEEN", "ADULT", "PENSIONER"}));
}

}  // namespace
