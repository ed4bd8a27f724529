#pragma once
// Helpers for a system's list of the components it tracks, held as Refs so a
// destroyed component simply drops out.

#include <algorithm>
#include <vector>

#include "engine/scene/Ref.h"

namespace Engine::RefList {

// Adds `item` unless it is listed already; forgets destroyed entries on the way.
template <typename T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [](const Ref<T>& entry) { return !entry; });
    for (const Ref<T>& entry : list) {
        if (entry.Get() == &item) return;
    }
    list.emplace_back(&item);
}

// Removes `item` and every destroyed entry.
template <typename T>
void Remove(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [&](const Ref<T>& entry) { return !entry || entry.Get() == &item; });
}

// Live, active and enabled entries in creation order, into `out` (a caller's scratch
// list, so a walk every frame allocates nothing).
template <typename T>
void EnabledInto(const std::vector<Ref<T>>& list, std::vector<T*>& out) {
    out.clear();
    for (const Ref<T>& entry : list) {
        T* item = entry.Get();
        if (item && item->IsActiveAndEnabled()) out.push_back(item);
    }
    std::sort(out.begin(), out.end(), [](const T* a, const T* b) { return a->InstanceId() < b->InstanceId(); });
}

// Live, active and enabled entries in creation order.
template <typename T>
std::vector<T*> Enabled(const std::vector<Ref<T>>& list) {
    std::vector<T*> out;
    out.reserve(list.size());
    EnabledInto(list, out);
    return out;
}

}  // namespace Engine::RefList
