#include "engine/physics/TriggerDetector.h"

#include <algorithm>
#include <cassert>
#include <glm/common.hpp>
#include <glm/vector_relational.hpp>
#include <limits>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/physics/Collider.h"
#include "engine/physics/Overlap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

constexpr float kParked = std::numeric_limits<float>::infinity();
// Above this share of moved colliders, sorting the whole order again beats sliding.
constexpr std::size_t kSortShare = 16;
// The extent below which this share of the colliders lies bounds the backward reach;
// the longer ones are "wide".
constexpr double kReachQuantile = 0.99;
// A bound on the relative rounding in a collider's anchor and bounds, many times over.
constexpr float kRounding = 2e-5f;

// The axis along which the colliders' centres spread widest.
int SweepAxis(const std::vector<Vector3>& centers) {
    if (centers.empty()) return 0;
    Vector3 mean(0.0f);
    for (const Vector3& c : centers) mean += c;
    mean /= static_cast<float>(centers.size());
    Vector3 spread(0.0f);
    for (const Vector3& c : centers) spread += (c - mean) * (c - mean);
    if (spread.y > spread.x && spread.y >= spread.z) return 1;
    if (spread.z > spread.x && spread.z > spread.y) return 2;
    return 0;
}

// The shape carried from one centre to another; its rotation and scale stayed. Sphere
// and box centres are the collider's centre itself, so they come out exactly as a
// rebuilt shape would.
AxisAlignedBox Shift(Shape& shape, const Vector3& from, const Vector3& to) {
    return std::visit(
        [&](auto& s) -> AxisAlignedBox {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, Capsule>) {
                const Vector3 delta = to - from;
                s.pointA += delta;
                s.pointB += delta;
                return BoundsOf(s);
            } else {
                AxisAlignedBox bounds = BoundsOf(s);
                s.center = to;
                bounds.center = to;
                return bounds;
            }
        },
        shape);
}

}  // namespace

// ---- membership

void TriggerDetector::Add(Collider& collider) {
    assert(collider.m_detectorSlot == kNone && "TriggerDetector::Add: collider added twice");
    const auto index = static_cast<std::uint32_t>(m_entries.size());
    const auto slot = static_cast<std::uint32_t>(m_sweep.size());
    Entry entry{};
    entry.collider = &collider;
    entry.object = &collider.GetGameObject();
    entry.id = collider.InstanceId();
    entry.sweepSlot = slot;
    entry.parked = true;
    m_entries.push_back(entry);
    m_watches.push_back({&collider.GetTransform(), 0, true});
    m_sweep.push_back({Vector3(kParked), Vector3(kParked), Vector3(kParked), Vector3(kParked), index});
    collider.m_detectorSlot = index;
}

void TriggerDetector::Remove(Collider& collider) {
    const std::uint32_t index = collider.m_detectorSlot;
    if (index == kNone) return;
    Entry& entry = m_entries[index];
    for (Collider* partner : entry.partners) std::erase(m_entries[partner->m_detectorSlot].partners, &collider);
    m_pairCount -= entry.partners.size();
    collider.m_detectorSlot = kNone;

    SetWide(entry, index, false);
    // Its key stays, in order, until the next Detect packs the keys: leaving a whole
    // scene stays linear.
    m_sweep[entry.sweepSlot].entry = kNone;
    m_packSweep = true;

    // The last entry takes the freed place.
    const auto last = static_cast<std::uint32_t>(m_entries.size() - 1);
    if (index != last) {
        m_entries[index] = std::move(m_entries[last]);
        m_watches[index] = m_watches[last];
        Entry& moved = m_entries[index];
        m_sweep[moved.sweepSlot].entry = index;
        moved.collider->m_detectorSlot = index;
        if (moved.wide) std::replace(m_wide.begin(), m_wide.end(), last, index);
    }
    m_entries.pop_back();
    m_watches.pop_back();
}

void TriggerDetector::Changed(const Collider& collider) {
    if (collider.m_detectorSlot != kNone) m_watches[collider.m_detectorSlot].stale = true;
}

bool TriggerDetector::CurrentBounds(const Collider& collider, AxisAlignedBox& bounds) const {
    const std::uint32_t index = collider.m_detectorSlot;
    if (index == kNone) return false;
    const Watch& watch = m_watches[index];
    const Entry& entry = m_entries[index];
    if (watch.stale || entry.parked || entry.drifted || entry.lazy || watch.transform->PoseVersion() != watch.version)
        return false;
    bounds = BoundsOf(entry.shape);
    return true;
}

// ---- shapes and order

bool TriggerDetector::Refresh(std::uint32_t index, bool full) {
    Entry& entry = m_entries[index];
    Watch& watch = m_watches[index];
    const Transform& transform = *watch.transform;
    const Vector3 anchor = transform.TransformPoint(entry.collider->Center());
    const Quaternion rotation = transform.Rotation();
    const Vector3 scale = transform.LossyScale();
    const bool translated =
        !full && !watch.stale && !entry.parked && rotation == entry.rotation && scale == entry.scale;
    entry.lazy = false;
    AxisAlignedBox bounds;
    if (translated) {
        bounds = Shift(entry.shape, entry.anchor, anchor);
        entry.drifted = entry.drifted || std::holds_alternative<Capsule>(entry.shape);
    } else {
        entry.drifted = false;
        entry.shape = entry.collider->WorldShape();
        entry.rotation = rotation;
        entry.scale = scale;
        entry.trigger = entry.collider->IsTrigger();
        bounds = BoundsOf(entry.shape);
    }
    entry.step = anchor - entry.anchor;
    entry.anchor = anchor;
    entry.bodyKnown = false;
    watch.version = transform.PoseVersion();
    watch.stale = false;

    // A shape at a NaN place (a bad transform) overlaps nothing, and would break the order.
    entry.parked = glm::any(glm::isnan(bounds.center)) || glm::any(glm::isnan(bounds.halfExtents));
    SweepKey& key = m_sweep[entry.sweepSlot];
    key.boundsMin = entry.parked ? Vector3(kParked) : bounds.Min();
    key.boundsMax = entry.parked ? Vector3(kParked) : bounds.Max();
    // Written so that NaN bounds fall out of the room.
    if (entry.roomy && !full && glm::all(glm::greaterThanEqual(key.boundsMin, key.min)) &&
        glm::all(glm::lessThanEqual(key.boundsMax, key.max))) {
        Remember(entry, transform);
        return false;
    }
    entry.roomy = false;
    key.min = key.boundsMin;
    key.max = key.boundsMax;
    return true;
}

void TriggerDetector::SetWide(Entry& entry, std::uint32_t index, bool wide) {
    if (entry.wide == wide) return;
    entry.wide = wide;
    if (wide) {
        m_wide.push_back(index);
    } else {
        std::erase(m_wide, index);
    }
}

void TriggerDetector::SortSweep() {
    const int axis = m_axis;
    std::sort(m_sweep.begin(), m_sweep.end(), [&](const SweepKey& a, const SweepKey& b) {
        if (a.min[axis] != b.min[axis]) return a.min[axis] < b.min[axis];
        return m_entries[a.entry].id < m_entries[b.entry].id;
    });
    for (std::size_t slot = 0; slot < m_sweep.size(); ++slot) {
        m_entries[m_sweep[slot].entry].sweepSlot = static_cast<std::uint32_t>(slot);
    }
}

// Moves a changed key to its place among the keys that are in order ("settled"); keys
// still waiting for their own slide may be passed freely, so after every changed key
// has slid the whole order is sorted again.
void TriggerDetector::Slide(std::uint32_t index) {
    const int axis = m_axis;
    Entry& entry = m_entries[index];
    std::uint32_t slot = entry.sweepSlot;
    const float at = m_sweep[slot].min[axis];
    const auto waiting = [&](const SweepKey& key) { return m_entries[key.entry].unsettled; };
    const auto swap = [&](std::uint32_t a, std::uint32_t b) {
        std::swap(m_sweep[a], m_sweep[b]);
        m_entries[m_sweep[a].entry].sweepSlot = a;
        m_entries[m_sweep[b].entry].sweepSlot = b;
    };
    std::uint32_t below = slot;
    while (below > 0 && waiting(m_sweep[below - 1])) --below;
    if (below > 0 && m_sweep[below - 1].min[axis] > at) {
        while (slot > 0 && (waiting(m_sweep[slot - 1]) || m_sweep[slot - 1].min[axis] > at)) {
            swap(slot - 1, slot);
            --slot;
        }
    } else {
        while (slot + 1 < m_sweep.size() && (waiting(m_sweep[slot + 1]) || m_sweep[slot + 1].min[axis] < at)) {
            swap(slot, slot + 1);
            ++slot;
        }
    }
    entry.unsettled = false;
}

void TriggerDetector::Rebuild() {
    m_rebuild = false;
    m_rooms = false;  // every key is made anew as its collider's bounds
    m_moved.clear();
    std::vector<Vector3> centers;
    centers.reserve(m_entries.size());
    for (std::uint32_t i = 0; i < m_entries.size(); ++i) {
        Refresh(i, true);
        m_moved.push_back(i);
        const SweepKey& key = m_sweep[m_entries[i].sweepSlot];
        if (!m_entries[i].parked) centers.push_back((key.min + key.max) * 0.5f);
    }
    m_axis = SweepAxis(centers);
    SortSweep();

    std::vector<float> extents;
    extents.reserve(m_sweep.size());
    for (const SweepKey& key : m_sweep) {
        if (!m_entries[key.entry].parked) extents.push_back(Extent(key));
    }
    m_reach = 0.0f;
    if (!extents.empty()) {
        const auto at = static_cast<std::size_t>(kReachQuantile * static_cast<double>(extents.size() - 1));
        std::nth_element(extents.begin(), extents.begin() + static_cast<std::ptrdiff_t>(at), extents.end());
        m_reach = extents[at];
    }
    m_wide.clear();
    for (std::uint32_t i = 0; i < m_entries.size(); ++i) {
        Entry& entry = m_entries[i];
        entry.wide = false;
        SetWide(entry, i, !entry.parked && Extent(m_sweep[entry.sweepSlot]) > m_reach);
    }
    m_builtCount = m_entries.size();
}

// ---- pairs

void TriggerDetector::Link(const Pair& pair) {
    m_entries[pair.first->m_detectorSlot].partners.push_back(pair.second);
    m_entries[pair.second->m_detectorSlot].partners.push_back(pair.first);
    ++m_pairCount;
}

void TriggerDetector::Unlink(const Pair& pair) {
    std::erase(m_entries[pair.first->m_detectorSlot].partners, pair.second);
    std::erase(m_entries[pair.second->m_detectorSlot].partners, pair.first);
    --m_pairCount;
}

const Rigidbody* TriggerDetector::BodyOf(Entry& entry) const {
    if (!entry.bodyKnown) {
        entry.body = m_withBodies ? entry.collider->AttachedRigidbody() : nullptr;
        entry.bodyKnown = true;
    }
    return entry.body;
}

void TriggerDetector::Test(Entry& a, const SweepKey& aKey, const SweepKey& bKey) {
    Entry& b = m_entries[bKey.entry];
    if (&a == &b || b.parked) return;
    // The querying collider's key is its bounds; the other's may be its room.
    if (aKey.min.x > bKey.max.x || bKey.min.x > aKey.max.x || aKey.min.y > bKey.max.y || bKey.min.y > aKey.max.y ||
        aKey.min.z > bKey.max.z || bKey.min.z > aKey.max.z) {
        return;
    }
    if (b.lazy) {
        // Still inside its room (StaysInRoom): its key stays while its shape catches up.
        [[maybe_unused]] const bool left = Refresh(bKey.entry, false);
        assert(!left && "TriggerDetector: a collider left its room unseen");
    }
    b.roomy = false;  // someone came into its room: it is queried again when it moves
    if (!a.trigger && !b.trigger) return;
    if (aKey.min.x > bKey.boundsMax.x || bKey.boundsMin.x > aKey.max.x || aKey.min.y > bKey.boundsMax.y ||
        bKey.boundsMin.y > aKey.max.y || aKey.min.z > bKey.boundsMax.z || bKey.boundsMin.z > aKey.max.z) {
        return;
    }
    if (a.object == b.object) return;  // parts of one thing
    if (const Rigidbody* body = BodyOf(a); body && body == BodyOf(b)) return;
    if (!Overlaps(a.shape, b.shape)) return;
    const bool aFirst = a.id < b.id;
    const Entry& first = aFirst ? a : b;
    const Entry& second = aFirst ? b : a;
    m_found.push_back({{first.id, second.id}, {first.collider, second.collider}});
}

void TriggerDetector::Query(std::uint32_t index) {
    const int axis = m_axis;
    Entry& entry = m_entries[index];
    const std::uint32_t slot = entry.sweepSlot;
    const SweepKey key = m_sweep[slot];
    const float low = key.min[axis];
    const float high = key.max[axis];
    for (std::size_t s = slot + 1; s < m_sweep.size() && m_sweep[s].min[axis] <= high; ++s) {
        Test(entry, key, m_sweep[s]);
    }
    // No key but the wide ones reaches further than m_reach above its low end, or twice
    // that once there are rooms.
    const float horizon = low - KeyReach();
    for (std::size_t s = slot; s-- > 0 && m_sweep[s].min[axis] >= horizon;) {
        if (m_sweep[s].max[axis] >= low) Test(entry, key, m_sweep[s]);
    }
    for (const std::uint32_t wide : m_wide) {
        if (wide != index) Test(entry, key, m_sweep[m_entries[wide].sweepSlot]);
    }
}

// Gives a collider that moved in place room around its bounds when no other key reaches
// into it: along the axes it last moved on (a bobbing item needs none sideways, where a
// neighbour may be close), none where it did not. The room is at most half of m_reach
// wider on each side, so the key stays within twice m_reach along the axis.
void TriggerDetector::TryRoom(std::uint32_t index) {
    const int axis = m_axis;
    Entry& entry = m_entries[index];
    if (entry.parked || entry.wide || entry.roomy || !entry.partners.empty()) return;
    const std::uint32_t slot = entry.sweepSlot;
    SweepKey& key = m_sweep[slot];
    const Vector3 size = key.boundsMax - key.boundsMin;
    const float most = 0.5f * std::min(std::max({size.x, size.y, size.z}), m_reach);
    // At least a little everywhere, more than StaysInRoom leaves for rounding.
    const Vector3 far = glm::max(glm::abs(key.boundsMin), glm::abs(key.boundsMax));
    const Vector3 least = 5.0f * kRounding * (Vector3(1.0f) + far);
    const Vector3 margin =
        glm::max(least, glm::mix(Vector3(0.0f), Vector3(most), glm::notEqual(entry.step, Vector3(0.0f))));
    const Vector3 min = key.boundsMin - margin;
    const Vector3 max = key.boundsMax + margin;
    const auto reaches = [&](const SweepKey& other) {
        return !glm::any(glm::lessThan(other.max, min)) && !glm::any(glm::greaterThan(other.min, max));
    };
    for (std::size_t s = slot + 1; s < m_sweep.size() && m_sweep[s].min[axis] <= max[axis]; ++s) {
        if (reaches(m_sweep[s])) return;
    }
    const float horizon = min[axis] - KeyReach();
    for (std::size_t s = slot; s-- > 0 && m_sweep[s].min[axis] >= horizon;) {
        if (reaches(m_sweep[s])) return;
    }
    for (const std::uint32_t wide : m_wide) {
        if (reaches(m_sweep[m_entries[wide].sweepSlot])) return;
    }
    key.min = min;
    key.max = max;
    entry.roomy = true;
    m_rooms = true;
    Remember(entry, *m_watches[index].transform);
    entry.unsettled = true;
    Slide(index);
}

void TriggerDetector::Remember(Entry& entry, const Transform& transform) {
    Still& still = entry.still;
    const Transform* parent = transform.Parent();
    still.parent = parent;
    still.parentId = parent ? parent->GetGameObject().InstanceId() : 0;
    still.parentVersion = parent ? parent->PoseVersion() : 0;
    still.local = transform.LocalPosition();
    still.rotation = transform.LocalRotation();
    still.scale = transform.LocalScale();
    // How far the anchor may go before its bounds could leave the room, less what
    // rounding in making the anchor and the bounds (then and now) may add.
    const SweepKey& key = m_sweep[entry.sweepSlot];
    const Vector3 spare = glm::min(key.boundsMin - key.min, key.max - key.boundsMax);
    const Vector3 far = glm::max(glm::abs(key.boundsMin), glm::abs(key.boundsMax));
    const Vector3 local = glm::abs(still.local);
    if (parent) {
        const Matrix4& m = parent->LocalToWorldMatrix();
        for (int row = 0; row < 3; ++row) still.rows[row] = glm::abs(Vector3(m[0][row], m[1][row], m[2][row]));
    } else {
        for (int row = 0; row < 3; ++row) {
            still.rows[row] = Vector3(0.0f);
            still.rows[row][row] = 1.0f;
        }
    }
    for (int row = 0; row < 3; ++row) {
        still.budget[row] = spare[row] - kRounding * (1.0f + far[row] + 2.0f * glm::dot(still.rows[row], local));
    }
}

bool TriggerDetector::StaysInRoom(const Entry& entry, const Transform& transform) const {
    const Still& still = entry.still;
    const Transform* parent = transform.Parent();
    if (parent != still.parent) return false;
    if (parent &&
        (parent->PoseVersion() != still.parentVersion || parent->GetGameObject().InstanceId() != still.parentId))
        return false;
    if (transform.LocalRotation() != still.rotation || transform.LocalScale() != still.scale) return false;
    const Vector3 change = glm::abs(transform.LocalPosition() - still.local);
    const Vector3 move(glm::dot(still.rows[0], change), glm::dot(still.rows[1], change),
                       glm::dot(still.rows[2], change));
    // Written so that NaN falls out of the room.
    return glm::all(glm::lessThanEqual(move * (1.0f + kRounding), still.budget));
}

void TriggerDetector::PackSweep() {
    m_packSweep = false;
    std::erase_if(m_sweep, [](const SweepKey& key) { return key.entry == kNone; });
    for (std::size_t slot = 0; slot < m_sweep.size(); ++slot) {
        m_entries[m_sweep[slot].entry].sweepSlot = static_cast<std::uint32_t>(slot);
    }
}

const std::vector<TriggerDetector::Pair>& TriggerDetector::Detect(bool withBodies) {
    if (m_packSweep) PackSweep();
    const std::size_t count = m_entries.size();
    const bool regrown = count > 2 * m_builtCount + 16 || 2 * count + 16 < m_builtCount;
    m_still.clear();
    if (m_rebuild || regrown || withBodies != m_withBodies || m_wide.size() > 8 + count / 16) {
        m_withBodies = withBodies;
        Rebuild();
    } else {
        m_moved.clear();
        m_shifted.clear();
        const int axis = m_axis;
        for (std::uint32_t i = 0; i < count; ++i) {
            const Watch& watch = m_watches[i];
            if (!watch.stale && watch.transform->PoseVersion() == watch.version) continue;
            Entry& entry = m_entries[i];
            if (!watch.stale && entry.roomy && StaysInRoom(entry, *watch.transform)) {
                // Asked again at its next change, still against the pose it was made at.
                m_watches[i].version = watch.transform->PoseVersion();
                entry.lazy = true;
                continue;
            }
            const float before = m_sweep[m_entries[i].sweepSlot].min[axis];
            if (!Refresh(i, false)) continue;
            m_moved.push_back(i);
            // Bobbing and sideways moves leave the low end along the axis where it was,
            // and with it the key's place in the order.
            if (m_sweep[m_entries[i].sweepSlot].min[axis] != before) {
                m_shifted.push_back(i);
            } else {
                m_still.push_back(i);
            }
        }
        for (const std::uint32_t i : m_moved) {
            Entry& entry = m_entries[i];
            SetWide(entry, i, !entry.parked && Extent(m_sweep[entry.sweepSlot]) > m_reach);
        }
        if (m_shifted.size() > 32 && m_shifted.size() * kSortShare > count) {
            SortSweep();
        } else {
            for (const std::uint32_t i : m_shifted) m_entries[i].unsettled = true;
            for (const std::uint32_t i : m_shifted) Slide(i);
        }
    }

    m_found.clear();
    for (const std::uint32_t i : m_moved) {
        if (!m_entries[i].parked) Query(i);
    }
    const auto byKey = [](const Found& x, const Found& y) { return x.key < y.key; };
    const auto sameKey = [](const Found& x, const Found& y) { return x.key == y.key; };
    std::sort(m_found.begin(), m_found.end(), byKey);
    m_found.erase(std::unique(m_found.begin(), m_found.end(), sameKey), m_found.end());

    // What the moved colliders overlapped before (a pair of two moved ones shows twice).
    m_old.clear();
    for (const std::uint32_t i : m_moved) {
        const Entry& entry = m_entries[i];
        for (Collider* partner : entry.partners) {
            const Entry& other = m_entries[partner->m_detectorSlot];
            const bool first = entry.id < other.id;
            m_old.push_back({first ? Key{entry.id, other.id} : Key{other.id, entry.id},
                             first ? Pair{entry.collider, partner} : Pair{partner, entry.collider}});
        }
    }
    std::sort(m_old.begin(), m_old.end(), byKey);
    m_old.erase(std::unique(m_old.begin(), m_old.end(), sameKey), m_old.end());

    // Both sorted: the new pairs are found and not old; the ended ones old and not found.
    m_began.clear();
    auto old = m_old.begin();
    for (const Found& found : m_found) {
        for (; old != m_old.end() && old->key < found.key; ++old) Unlink(old->pair);
        if (old != m_old.end() && old->key == found.key) {
            ++old;
            continue;
        }
        Link(found.pair);
        m_began.push_back(found.pair);
    }
    for (; old != m_old.end(); ++old) Unlink(old->pair);

    // Only those that moved in place are likely to stay in a room; the runner never does.
    for (const std::uint32_t i : m_still) TryRoom(i);
    return m_began;
}

}  // namespace Engine
