/*
 * Finds the nearest decision on the road, a gate pair or a row of items, and tells how far
 * sideways its good and bad sides lie. Scan collects the objects, and NextRoadChoice then lets
 * gates and items compete for a single nearest candidate. Only a candidate that differs from the
 * previous choice is measured against the paths. Scan has to run first, and again whenever new
 * objects should be noticed; objects gone or disabled since then are filtered out on reading.
 */
#include "app/client/RoadChoice.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <limits>
#include <optional>
#include <vector>

#include "app/client/SidewaysOffset.h"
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

// The runner's place and heading for one search, taken once so that all candidates are measured
// from the same spot.
struct RunnerFrame {
    Engine::Vector3 position;
    Engine::Vector3 forward;  // level, unit length
};

float Ahead(const RunnerFrame& runner, const Engine::Vector3& spot) {
    // Distance along the heading, negative behind the runner. With the runner at z 10 facing +z, a
    // spot at z 25 and 3 to the side gives 15; height does not count, as the heading is level.
    return glm::dot(spot - runner.position, runner.forward);
}

bool Considered(float ahead) {
    // The stretch just behind the runner is included, so a choice is held while it is being
    // passed.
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
        // Two gates with the same effect offer no better side, so the pair is skipped and
        // something farther on can be found.
        if (MoralEffect(*left) == MoralEffect(*right)) continue;
        const float ahead = Ahead(runner, group->GetTransform().Position());
        // The smallest distance wins, so a choice just passed, with its negative distance, stays
        // ahead of the next one until it leaves the range. On a tie the earlier find stays, which
        // puts gates before items.
        if (!Considered(ahead) || (best && best->distanceAhead <= ahead)) continue;
        // With weight 1 on both, a plain left gate has effect 1 and a hell gate on the right -1,
        // so left is good.
        const bool leftIsGood = MoralEffect(*left) > MoralEffect(*right);
        const ZBGameplay::GateController& good = leftIsGood ? *left : *right;
        const ZBGameplay::GateController& bad = leftIsGood ? *right : *left;
        best = Candidate{group->GetGameObject().InstanceId(), ahead, good.GetTransform().Position(),
                         bad.GetTransform().Position()};
    }
}

bool PlaceholderTagged(const ZBGameplay::Collectible& item, const char* tag) {
    // The tag sits on the item's parent, not on the item; an item without a parent is neither good
    // nor bad.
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
        // Starting at the row's width makes it the limit: a bad item that far away or farther is
        // no partner.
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
        // Noted before the distance test below, even if this good item loses it. Otherwise its
        // partner could later win as a lone bad item and hide the good side.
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
        // The id is now the bad item's own, so losing the good partner makes this a new choice and
        // its offset is measured afresh.
        best = Candidate{item->GetGameObject().InstanceId(), ahead, std::nullopt, spot};
    }
}

template <typename T>
std::vector<const T*> Live(const std::vector<Engine::Ref<T>>& refs) {
    std::vector<const T*> live;
    live.reserve(refs.size());
    for (const Engine::Ref<T>& ref : refs) {
        // A ref whose object is gone gives null here. The list holds plain pointers, so it is
        // meant for use right away, not for keeping.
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
    // Written as a negated comparison so that a NaN length is dropped along with zero and negative
    // ones.
    std::erase_if(paths, [](const Engine::PathSpline* path) { return !(path->Length() > 0.0f); });
    return paths;
}

std::optional<RoadChoice> NextRoadChoice(const RoadObjects& road, const ZBGameplay::PlayerController& runner,
                                         const RoadChoice* previous) {
    Engine::Vector3 forward = runner.GetTransform().Forward();
    forward.y = 0.0f;
    // A runner facing straight up or down has no level heading, and normalizing a zero vector
    // would give NaN distances.
    if (glm::length(forward) < 1e-4f) return std::nullopt;
    const RunnerFrame frame{runner.GetTransform().Position(), glm::normalize(forward)};
    std::optional<Candidate> best;
    ConsiderGates(road, frame, best);
    ConsiderItems(road, frame, best);
    if (!best) return std::nullopt;
    // The same choice keeps the offsets measured when it was first seen and only its distance is
    // refreshed, which saves measuring against the paths on each call.
    if (previous && previous->id == best->id) {
        RoadChoice again = *previous;
        again.distanceAhead = best->distanceAhead;
        return again;
    }

    const std::vector<const Engine::PathSpline*> paths = road.Paths();
    RoadChoice choice{best->id, best->distanceAhead, std::nullopt, std::nullopt};
    // A side without a spot stays empty, so a lone good or bad item gives only one offset.
    if (best->good) choice.goodOffset = SidewaysOffset(paths, *best->good);
    if (best->bad) choice.badOffset = SidewaysOffset(paths, *best->bad);
    return choice;
}

}  // namespace LifepathApp
