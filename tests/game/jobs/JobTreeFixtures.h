#pragma once
// Small job trees for tests: nodes by id and links, layers in order.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/jobs/JobTreeData.h"

namespace JobTreeTest {

inline ZBGameplay::JobNode Node(std::string id, std::vector<std::string> links = {"", "", ""}) {
    ZBGameplay::JobNode node;
    node.name = std::move(id);
    node.connections = std::move(links);
    return node;
}

inline ZBGameplay::JobTreeData Tree(std::initializer_list<std::vector<ZBGameplay::JobNode>> layers) {
    static const char* const names[] = {"BABY", "CHILD", "TEEN", "ADULT", "PENSIONER"};
    ZBGameplay::JobTreeData tree;
    std::size_t index = 0;
    for (const std::vector<ZBGameplay::JobNode>& nodes : layers) {
        tree.m_layers.push_back({index < 5 ? names[index] : "EXTRA", nodes});
        ++index;
    }
    return tree;
}

// One job per stage and a second one where noted:
//   Jobs.Baby -> [Jobs.Kid, "", Jobs.Brat]
//   Jobs.Kid  -> [Jobs.Teen, Jobs.Teen2, Jobs.Rebel]   Jobs.Brat -> [Jobs.Teen, "", Jobs.Rebel]
//   teens -> [Jobs.Adult, Jobs.Adult2, Jobs.Crook]
//   adults -> [Jobs.Saint, Jobs.Retiree, Jobs.Miser]
//   pensioners: no links
inline ZBGameplay::JobTreeData LifeTree() {
    const std::vector<std::string> toAdults = {"Jobs.Adult", "Jobs.Adult2", "Jobs.Crook"};
    const std::vector<std::string> toPensioners = {"Jobs.Saint", "Jobs.Retiree", "Jobs.Miser"};
    return Tree({
        {Node("Jobs.Baby", {"Jobs.Kid", "", "Jobs.Brat"})},
        {Node("Jobs.Kid", {"Jobs.Teen", "Jobs.Teen2", "Jobs.Rebel"}),
         Node("Jobs.Brat", {"Jobs.Teen", "", "Jobs.Rebel"})},
        {Node("Jobs.Teen", toAdults), Node("Jobs.Teen2", toAdults), Node("Jobs.Rebel", toAdults)},
        {Node("Jobs.Adult", toPensioners), Node("Jobs.Adult2", toPensioners), Node("Jobs.Crook", toPensioners)},
        {Node("Jobs.Saint"), Node("Jobs.Retiree"), Node("Jobs.Miser")},
    });
}

}  // namespace JobTreeTest
