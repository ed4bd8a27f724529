#pragma once
// Finds the pairs of colliders that started overlapping since the previous step.
//
// Design notes. A stage is mostly still: gates, items and scenery stay where they were
// built while one runner moves. So the detector keeps every collider's world shape and
// bounds between steps and, each step, looks again only at the colliders whose
// transform changed (Transform::PoseVersion) or whose own settings did (Changed).
// A moved collider whose rotation and scale stayed is shifted, not rebuilt.
//
// The bounds stay sorted by their low end along the axis on which the colliders spread
// widest (a stage runs along its path, not across it); a moved collider slides to its
// new place in that order. Its candidates are the neighbours in the order whose bounds
// reach its own: forward while their low end is below its high end, backward no
// further than the widest ordinary collider, plus the few "wide" colliders longer than
// that, checked directly. A pair counts when at least one side is a trigger and the two
// are not on the same object or the same body; it then gets the exact shape test.
//
// Pairs between two colliders that did not move keep what they were; each collider
// knows the ones it overlaps. Most moving things bob in place far from anything else:
// such a collider gets some room around its bounds that no other key reaches into,
// and its key in the order is that room. While it stays inside, nothing can begin or
// end with it unless another key moves into the room, and that key's own query then
// finds it (and takes the room back), so it is not queried and its key stays put.
//
// The pairs a step finds are keyed by the colliders' instance ids (creation order,
// stable) and sorted; the new ones are those its colliders did not overlap before, in
// that sorted order, so the same scene always produces the same events in the same order.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/Shapes.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

class TriggerDetector {
public:
    struct Pair {
        Collider* first;  // the lower instance id
        Collider* second;
    };

    // An enabled collider joins; it is looked at from the next Detect.
    void Add(Collider& collider);
    // A collider leaves at once, and its pairs with it, so meeting again counts anew.
    void Remove(Collider& collider);
    // The collider's shape settings or trigger flag changed.
    void Changed(const Collider& collider);
    // A body came or went: which colliders share one may have changed anywhere.
    void BodiesChanged() { m_rebuild = true; }

    // The overlaps that began since the last call. `withBodies` looks up the colliders'
    // bodies (skip it when no Rigidbody exists). Valid until the next call.
    const std::vector<Pair>& Detect(bool withBodies);
    std::size_t OverlapCount() const { return m_pairCount; }
    // The collider's world bounds as the last Detect made them, when they are still what
    // its shape gives now (it has not moved or changed since, and the kept shape is the
    // one it would make); false otherwise.
    bool CurrentBounds(const Collider& collider, AxisAlignedBox& bounds) const;

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    // A roomy collider's transform as its bounds were made: while only its local
    // position changes, the world moves at most by the parent's linear part (taken
    // absolute) times that change, which says whether it is still in its room without
    // working out where exactly.
    struct Still {
        const Transform* parent;
        std::int64_t parentId;
        std::uint32_t parentVersion;
        Vector3 local;
        Quaternion rotation;
        Vector3 scale;
        Vector3 rows[3];  // |the parent's linear part|, by row
        Vector3 budget;   // how far along each world axis it may go and stay in its room
    };
    struct Entry {
        Collider* collider;
        const GameObject* object;
        std::int64_t id;
        Shape shape;
        Vector3 anchor;  // the collider's centre in world space when the shape was made
        Vector3 step;    // how far the anchor went at the last refresh
        Quaternion rotation;
        Vector3 scale;
        const Rigidbody* body;
        std::vector<Collider*> partners;  // the colliders it overlaps now
        std::uint32_t sweepSlot;
        bool trigger;
        bool bodyKnown;  // looked up only for pairs that get past the bounds
        bool parked;     // at a NaN place (a bad transform): overlaps nothing
        bool drifted;    // a capsule shifted since it was made: its bounds may be off by rounding
        bool wide;
        bool unsettled;  // moved, its key not yet slid to its place
        bool roomy;      // its key is a room around its bounds that no other key reaches into
        bool lazy;       // roomy, moved inside its room: shape and bounds not made anew yet
        Still still;
    };
    // What the per-step scan reads, apart from the rest, so it stays in few cache lines.
    struct Watch {
        const Transform* transform;
        std::uint32_t version;
        bool stale;  // the shape must be made anew (new, or its settings changed)
    };
    struct SweepKey {
        Vector3 min;  // what the order holds: the bounds, or a room around them
        Vector3 max;
        Vector3 boundsMin;  // the collider's own bounds
        Vector3 boundsMax;
        std::uint32_t entry;
    };
    using Key = std::pair<std::int64_t, std::int64_t>;
    struct Found {
        Key key;
        Pair pair;
    };

    void Rebuild();
    // Makes the shape and bounds anew; false when they stayed inside the collider's
    // room (its key is unchanged and it need not be queried).
    bool Refresh(std::uint32_t index, bool full);
    void SetWide(Entry& entry, std::uint32_t index, bool wide);
    void Slide(std::uint32_t slot);
    void SortSweep();
    void PackSweep();
    void Query(std::uint32_t index);
    void TryRoom(std::uint32_t index);
    void Remember(Entry& entry, const Transform& transform);
    bool StaysInRoom(const Entry& entry, const Transform& transform) const;
    void Test(Entry& a, const SweepKey& aKey, const SweepKey& bKey);
    const Rigidbody* BodyOf(Entry& entry) const;
    void Link(const Pair& pair);
    void Unlink(const Pair& pair);
    float KeyReach() const { return m_rooms ? 2.0f * m_reach : m_reach; }
    float Extent(const SweepKey& key) const { return key.boundsMax[m_axis] - key.boundsMin[m_axis]; }

    std::vector<Entry> m_entries;
    std::vector<Watch> m_watches;   // same index as m_entries
    std::vector<SweepKey> m_sweep;  // sorted by min[m_axis]; parked ones last; entry kNone once removed
    std::vector<std::uint32_t> m_wide;
    std::vector<std::uint32_t> m_moved;
    std::vector<std::uint32_t> m_shifted;  // moved, and its key's low end along the axis with it
    std::vector<std::uint32_t> m_still;    // moved, its low end along the axis not
    std::vector<Found> m_found;
    std::vector<Found> m_old;
    std::size_t m_pairCount = 0;
    std::vector<Pair> m_began;
    int m_axis = 0;
    float m_reach = 0.0f;  // the longest extent along the axis of a collider not wide (a room: up to twice that)
    std::size_t m_builtCount = 0;
    bool m_rebuild = true;
    bool m_rooms = false;      // rooms were given since the last rebuild
    bool m_packSweep = false;  // removed colliders left keys behind
    bool m_withBodies = false;
};

}  // namespace Engine
