#pragma once
// The next choice on the road ahead of the runner, as a player sees it: a gate pair
// whose answers are up (the gate that raises the morality is the good side), or a row
// of items (a good and a bad one side by side, or what is left of it). Sides are sideways offsets from the
// path in the runner's steering sense: positive to the left of the way the path runs,
// the value the runner's wanted offset must take to pass through that spot.

#include <cstdint>
#include <optional>
#include <vector>

#include "app/client/ComponentSorter.h"
#include "engine/paths/PathSpline.h"
#include "engine/scene/Ref.h"
#include "game/collectibles/Collectible.h"
#include "game/gates/GateGroupController.h"

namespace ZBGameplay {
class PlayerController;
}  // namespace ZBGameplay

namespace LifepathApp {

struct RoadChoice {
    // One decision per choice: the gate group's or the good item placeholder's id.
    std::int64_t id = 0;
    // Along the runner's facing; slightly negative while the runner passes it.
    float distanceAhead = 0.0f;
    std::optional<float> goodOffset;
    std::optional<float> badOffset;
};

// Choices no further ahead than this are considered.
inline constexpr float ROAD_LOOK_AHEAD = 30.0f;
// A choice stays the current one until the runner is this far past it.
inline constexpr float ROAD_PASSED_BEHIND = 1.0f;
// The good and the bad item of one row stand closer together than this.
inline constexpr float ROW_WIDTH = 5.0f;

// What the road holds that a choice can be made of: the gate pairs, the items and the
// paths they stand beside, as last scanned from the world (a scan walks every
// component, so it is done now and then, not at every look).
class RoadObjects {
public:
    void Scan(const Engine::World& world);

    std::vector<const ZBGameplay::GateGroupController*> Gates() const;
    std::vector<const ZBGameplay::Collectible*> Items() const;
    std::vector<const Engine::PathSpline*> Paths() const;

private:
    ComponentSorter<ZBGameplay::GateGroupController, ZBGameplay::Collectible, Engine::PathSpline> m_sorter;
    std::vector<Engine::Ref<ZBGameplay::GateGroupController>> m_gates;
    std::vector<Engine::Ref<ZBGameplay::Collectible>> m_items;
    std::vector<Engine::Ref<Engine::PathSpline>> m_paths;
};

// The nearest choice ahead of the runner among `road`, or none. Choices stand still,
// so the sides of `previous` are reused when it is still the nearest.
std::optional<RoadChoice> NextRoadChoice(const RoadObjects& road, const ZBGameplay::PlayerController& runner,
                                         const RoadChoice* previous = nullptr);

}  // namespace LifepathApp
