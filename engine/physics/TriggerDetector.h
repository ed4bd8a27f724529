#pragma once
// Finds the pairs of colliders that started overlapping since the previous step.
//
// Design notes. Each step every collider's world shape and bounds are computed once;
// the bounds are sorted along the axis on which the colliders are spread widest (a
// stage runs along its path, not across it) and swept, so only pairs whose bounds
// overlap reach the exact shape test. A pair counts when at least one side is a
// trigger and the two are not on the same object or the same body. The pairs found
// are kept by the colliders' instance ids (creation order, stable), sorted; the new
// ones are those missing from the previous step's list, in that sorted order, so the
// same scene always produces the same events in the same order.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/Shapes.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;

class TriggerDetector {
public:
    struct Pair {
        Collider* first;  // the lower instance id
        Collider* second;
    };

    // The overlaps that began since the last call. `withBodies` looks up the colliders'
    // bodies (skip it when no Rigidbody exists). Valid until the next call.
    const std::vector<Pair>& Detect(const std::vector<Collider*>& colliders, bool withBodies);
    // Drops every pair of a collider that left the world, so meeting again counts anew.
    void Forget(const Collider& collider);
    std::size_t OverlapCount() const { return m_overlapping.size(); }

private:
    struct Entry {
        Collider* collider;
        std::int64_t id;
        Shape shape;
        Vector3 min;
        Vector3 max;
        const GameObject* object;
        bool trigger;
        bool bodyKnown;  // looked up only for pairs that get past the bounds
        const Rigidbody* body;
    };
    // Sorting these small keys moves much less than sorting the entries.
    struct SweepKey {
        float min;
        std::uint32_t index;
        std::int64_t id;
    };

    const Rigidbody* BodyOf(Entry& entry) const;
    using Key = std::pair<std::int64_t, std::int64_t>;
    struct Found {
        Key key;
        Pair pair;
    };

    std::vector<Entry> m_entries;
    std::vector<SweepKey> m_sweep;
    std::vector<Vector3> m_centers;
    std::vector<Found> m_found;
    std::vector<Key> m_overlapping;  // sorted
    std::vector<Key> m_nextOverlapping;
    std::vector<Pair> m_began;
    bool m_withBodies = false;
};

}  // namespace Engine
