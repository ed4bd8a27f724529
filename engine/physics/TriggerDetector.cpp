#include "engine/physics/TriggerDetector.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Overlap.h"

namespace Engine {
namespace {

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

}  // namespace

const Rigidbody* TriggerDetector::BodyOf(Entry& entry) const {
    if (!entry.bodyKnown) {
        entry.body = m_withBodies ? entry.collider->AttachedRigidbody() : nullptr;
        entry.bodyKnown = true;
    }
    return entry.body;
}

const std::vector<TriggerDetector::Pair>& TriggerDetector::Detect(const std::vector<Collider*>& colliders,
                                                                  bool withBodies) {
    m_withBodies = withBodies;
    m_entries.clear();
    m_entries.reserve(colliders.size());
    m_centers.clear();
    for (Collider* collider : colliders) {
        Entry entry{collider, collider->InstanceId(),     collider->WorldShape(), {},
                    {},       &collider->GetGameObject(), collider->IsTrigger(),  false,
                    nullptr};
        const AxisAlignedBox bounds = BoundsOf(entry.shape);
        // A shape at a NaN place (a bad transform) overlaps nothing, and would break the sort.
        if (glm::any(glm::isnan(bounds.center)) || glm::any(glm::isnan(bounds.halfExtents))) continue;
        entry.min = bounds.Min();
        entry.max = bounds.Max();
        m_centers.push_back(bounds.center);
        m_entries.push_back(entry);
    }

    const int axis = SweepAxis(m_centers);
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    m_sweep.clear();
    for (std::uint32_t i = 0; i < m_entries.size(); ++i)
        m_sweep.push_back({m_entries[i].min[axis], i, m_entries[i].id});
    std::sort(m_sweep.begin(), m_sweep.end(),
              [](const SweepKey& a, const SweepKey& b) { return a.min != b.min ? a.min < b.min : a.id < b.id; });

    m_found.clear();
    for (std::size_t i = 0; i < m_sweep.size(); ++i) {
        Entry& a = m_entries[m_sweep[i].index];
        for (std::size_t j = i + 1; j < m_sweep.size() && m_sweep[j].min <= a.max[axis]; ++j) {
            Entry& b = m_entries[m_sweep[j].index];
            if (!a.trigger && !b.trigger) continue;
            if (a.min[u] > b.max[u] || b.min[u] > a.max[u] || a.min[v] > b.max[v] || b.min[v] > a.max[v]) continue;
            if (a.object == b.object) continue;  // parts of one thing
            if (const Rigidbody* body = BodyOf(a); body && body == BodyOf(b)) continue;
            if (!Overlaps(a.shape, b.shape)) continue;
            const bool aFirst = a.id < b.id;
            const Entry& first = aFirst ? a : b;
            const Entry& second = aFirst ? b : a;
            m_found.push_back({{first.id, second.id}, {first.collider, second.collider}});
        }
    }
    std::sort(m_found.begin(), m_found.end(), [](const Found& x, const Found& y) { return x.key < y.key; });

    // New pairs: found now, missing from the previous list (both sorted).
    m_began.clear();
    m_nextOverlapping.clear();
    auto previous = m_overlapping.begin();
    for (const Found& found : m_found) {
        while (previous != m_overlapping.end() && *previous < found.key) ++previous;
        if (previous == m_overlapping.end() || *previous != found.key) m_began.push_back(found.pair);
        m_nextOverlapping.push_back(found.key);
    }
    m_overlapping.swap(m_nextOverlapping);
    return m_began;
}

void TriggerDetector::Forget(const Collider& collider) {
    const std::int64_t id = collider.InstanceId();
    std::erase_if(m_overlapping, [id](const Key& key) { return key.first == id || key.second == id; });
}

}  // namespace Engine
