/*
 * Read-only helpers of a job node that accept a link list of any length.
 */
#include "game/jobs/JobNode.h"

#include <algorithm>

#include "core/localisation/LocalisedOr.h"
#include "game/screens/JobDisplayName.h"

namespace ZBGameplay {
namespace {
const std::string kNoLink;
}

std::string JobNode::LocalisedName() const {
    return LocalisedJobName(name);
}

const std::string& JobNode::Connection(int index) const {
    // Content may list fewer than three links, so the bound is the list's real size: with one
    // entry, index 2 gives the empty id.
    if (index < 0 || index >= static_cast<int>(connections.size())) return kNoLink;
    return connections[static_cast<std::size_t>(index)];
}

int JobNode::BranchCount() const {
    return static_cast<int>(
        std::count_if(connections.begin(), connections.end(), [](const std::string& id) { return !id.empty(); }));
}

}  // namespace ZBGameplay
