#include "app/client/RoadChoice.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <limits>
#include <optional>
#include <vector>

#include "engine/paths/PathSample.h"
#include "engine/paths/PathSpline.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/world/World.h"
#include "game/collectibles/Collectible.h"
#include "game/config/Tags.h"
#include "game/gates/GateController.h"
#include "game/gates/GateGroupController.h"
#include "game/runner/PlayerController.h"

namespace LifepathApp {
namespace {

// Metres a point on a path may stray outside its box through rounding.
constexpr float BOUNDS_SLACK = 0.01f;

struct RunnerFrame {
    Engine::Vector3 position;
    Engine::Vector3 forward;  // level, unit length
};

// The spot's sideways offset from the path nearest to it (the chunks' paths are
// stitched end to end, so the nearest one is the one the spot stands beside).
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

float Ahead(const RunnerFrame& runner, const Engine::Vector3& spot) {
    return glm::dot(spot - runner.position, runner.forward);
}

bool Considered(float ahead) {
    return ahead > -ROAD_PASSED_BEHIND && ahead < ROAD_LOOK_AHEAD;
}

// What passing the gate does to the morality: its weight, negated for the hell gate.
float MoralEffect(const ZBGameplay::GateController& gate) {
    return gate.isHellGate() ? -gate.weight() : gate.weight();
}

// A choice found ahead, before its sides are measured against the paths.
struct Candidate {
    std::int64_t id = 0;
    float distanceAhead = 0.0f;
    std::optional<Engine::Vector3> good;
    std::optional<Engine::Vector3> bad;
};

void ConsiderGates(const RoadObjects& road, const RunnerFrame& runner, std::optional<Candidate>& best) {
    for (const ZBGameplay::GateGroupController* group : road.Gates()) {
        const ZBGameplay::GateController* left = group->leftGate();
        const ZBGameplay::GateController* right = group->rightGate();
        // A pair whose question is not up yet carries no answers to choose between.
        if (group->triggered() || !left || !right || !left->group() || !right->group()) continue;
        if (MoralEffect(*left) == MoralEffect(*right)) continue;
        const float ahead = Ahead(runner, group->GetTransform().Position());
        if (!Considered(ahead) || (best && best->distanceAhead <= ahead)) continue;
        const bool leftIsGood = MoralEffect(*left) > MoralEffect(*right);
        const ZBGameplay::GateController& good = leftIsGood ? *left : *right;
        const ZBGameplay::GateController& bad = leftIsGood ? *right : *left;
        best = Candidate{group->GetGameObject().InstanceId(), ahead, good.GetTransform().Position(),
                         bad.GetTransform().Position()};
    }
}

bool PlaceholderTagged(const ZBGameplay::Collectible& item, const char* tag) {
    const Engine::Transform* placeholder = item.GetTransform().Parent();
    return placeholder && placeholder->GetGameObject().CompareTag(tag);
}

// Rows of items: each good item with the bad one beside it (the nearest within a row's
// width), or a bad item whose good partner is gone.
void ConsiderItems(const RoadObjects& road, const RunnerFrame& runner, std::optional<Candidate>& best) {
    std::vector<const ZBGameplay::Collectible*> good;
    std::vector<const ZBGameplay::Collectible*> bad;
    for (const ZBGameplay::Collectible* item : road.Items()) {
        if (item->IsCollecting() || !Considered(Ahead(runner, item->GetTransform().Position()))) continue;
        if (PlaceholderTagged(*item, ZBGameplay::Tags::GOOD_COLLECTIBLE)) good.push_back(item);
        if (PlaceholderTagged(*item, ZBGameplay::Tags::BAD_COLLECTIBLE)) bad.push_back(item);
    }
    const auto partnerOf = [&bad](const Engine::Vector3& spot) -> const ZBGameplay::Collectible* {
        const ZBGameplay::Collectible* nearest = nullptr;
        float distance = ROW_WIDTH;
        for (const ZBGameplay::Collectible* item : bad) {
            const float d = glm::length(item->GetTransform().Position() - spot);
            if (d < distance) {
                distance = d;
                nearest = item;
            }
        }
        return nearest;
    };
    std::vector<const ZBGameplay::Collectible*> paired;
    for (const ZBGameplay::Collectible* item : good) {
        const Engine::Vector3 spot = item->GetTransform().Position();
        const ZBGameplay::Collectible* partner = partnerOf(spot);
        if (partner) paired.push_back(partner);
        const float ahead = Ahead(runner, spot);
        if (best && best->distanceAhead <= ahead) continue;
        best = Candidate{item->GetGameObject().InstanceId(), ahead, spot,
                         partner ? std::optional(partner->GetTransform().Position()) : std::nullopt};
    }
    for (const ZBGameplay::Collectible* item : bad) {
        if (std::find(paired.begin(), paired.end(), item) != paired.end()) continue;
        const Engine::Vector3 spot = item->GetTransform().Position();
        const float ahead = Ahead(runner, spot);
        if (best && best->distanceAhead <= ahead) continue;
        best = Candidate{item->GetGameObject().InstanceId(), ahead, std::nullopt, spot};
    }
}

template <typename T>
std::vector<const T*> Live(const std::vector<Engine::Ref<T>>& refs) {
    std::vector<const T*> live;
    live.reserve(refs.size());
    for (const Engine::Ref<T>& ref : refs) {
        if (const T* object = ref.Get(); object && object->IsActiveAndEnabled()) live.push_back(object);
    }
    return live;
}

}  // namespace

void RoadObjects::Scan(const Engine::World& world) {
    // One walk over the world's components for all three kinds.
    const auto [gates, items, paths] = m_sorter.Sort(world);
    m_gates.assign(gates.begin(), gates.end());
    m_items.assign(items.begin(), items.end());
    m_paths.assign(paths.begin(), paths.end());
}

std::vector<const ZBGameplay::GateGroupController*> RoadObjects::Gates() const {
    return Live(m_gates);
}
std::vector<const ZBGameplay::Collectible*> RoadObjects::Items() const {
    return Live(m_items);
}

std::vector<const Engine::PathSpline*> RoadObjects::Paths() const {
    std::vector<const Engine::PathSpline*> paths = Live(m_paths);
    std::erase_if(paths, [](const Engine::PathSpline* path) { return !(path->Length() > 0.0f); });
    return paths;
}

std::optional<RoadChoice> NextRoadChoice(const RoadObjects& road, const ZBGameplay::PlayerController& runner,
                                         const RoadChoice* previous) {
    Engine::Vector3 forward = runner.GetTransform().Forward();
    forward.y = 0.0f;
    if (glm::length(forward) < 1e-4f) return std::nullopt;
    const RunnerFrame frame{runner.GetTransform().Position(), glm::normalize(forward)};
    std::optional<Candidate> best;
    ConsiderGates(road, frame, best);
    ConsiderItems(road, frame, best);
    if (!best) return std::nullopt;
    if (previous && previous->id == best->id) {
        RoadChoice again = *previous;
        again.distanceAhead = best->distanceAhead;
        return again;
    }

    const std::vector<const Engine::PathSpline*> paths = road.Paths();
    RoadChoice choice{best->id, best->distanceAhead, std::nullopt, std::nullopt};
    if (best->good) choice.goodOffset = SidewaysOffset(paths, *best->good);
    if (best->bad) choice.badOffset = SidewaysOffset(paths, *best->bad);
    return choice;
}

}  // namespace LifepathApp
