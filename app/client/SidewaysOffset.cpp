#include "app/client/SidewaysOffset.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/paths/PathSample.h"

namespace LifepathApp {
namespace {

// Metres a point on a path may stray outside its box through rounding.
constexpr float BOUNDS_SLACK = 0.01f;

}  // namespace

std::optional<float> SidewaysOffset(const std::vector<const Engine::PathSpline*>& paths, const Engine::Vector3& spot) {
    // The curve lies in its box (but for a little rounding), so no point of a path is
    // nearer than its box less the slack. Paths are searched by that bound, nearest
    // first, and the search stops at the first bound no nearer than the best so far.
    // The answer is the one a search of them all in list order gives: the first path
    // at the least distance.
    struct Candidate {
        float bound = 0.0f;
        std::size_t index = 0;
    };
    std::vector<Candidate> order;
    order.reserve(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        float bound = -std::numeric_limits<float>::infinity();  // no box: always searched
        if (const std::optional<Engine::PathSpline::Bounds> box = paths[i]->WorldBounds()) {
            const Engine::Vector3 outside = glm::max(glm::max(box->min - spot, spot - box->max), Engine::Vector3(0.0f));
            const float reach = glm::length(outside) - BOUNDS_SLACK;
            if (!std::isnan(reach)) bound = reach;
        }
        order.push_back({bound, i});
    }
    std::sort(order.begin(), order.end(), [](const Candidate& a, const Candidate& b) {
        return a.bound < b.bound || (a.bound == b.bound && a.index < b.index);
    });
    float nearest = std::numeric_limits<float>::max();
    std::size_t best = paths.size();
    std::optional<float> offset;
    for (const Candidate& candidate : order) {
        if (candidate.bound >= nearest) break;
        const Engine::PathSpline* path = paths[candidate.index];
        const Engine::PathSample sample = path->GetSampleAtRelativePosition(path->GetNearestRelativePosition(spot));
        const Engine::Vector3 delta = spot - sample.m_position;
        const float distance = glm::length(delta);
        if (distance > nearest || (distance == nearest && candidate.index > best)) continue;
        nearest = distance;
        best = candidate.index;
        offset = glm::dot(delta, -sample.Right());  // the follower's offset runs to the left
    }
    return offset;
}

}  // namespace LifepathApp
