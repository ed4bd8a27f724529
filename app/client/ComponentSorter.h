#pragma once
// Sorts a world's loaded components into the kinds a caller looks for, in one walk.
// Finding objects by type casts every component to every kind asked for; here the
// kind of each dynamic type is worked out once and remembered, so a walk costs one
// table look per component. Each list holds what World::FindObjectsOfType would
// return for its kind (loaded, active, creation order); a component of several kinds
// goes to the first of them.

#include <array>
#include <cstdint>
#include <functional>
#include <tuple>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/world/World.h"

namespace LifepathApp {

template <typename... Kinds>
class ComponentSorter {
    static_assert(sizeof...(Kinds) < 32, "one bit per kind");

public:
    using Sorted = std::tuple<std::vector<Kinds*>...>;

    Sorted Sort(const Engine::World& world) {
        Sorted sorted;
        for (Engine::Component* component : world.LoadedComponents()) {
            const std::uint32_t kind = KindOf(*component);
            if (kind != kNone) Put(sorted, *component, kind, std::index_sequence_for<Kinds...>{});
        }
        return sorted;
    }

private:
    static constexpr std::uint32_t kNone = sizeof...(Kinds);

    // Keyed by the type_info object: a type seen through two of them is only worked
    // out twice, never wrongly.
    std::uint32_t KindOf(Engine::Component& component) {
        const std::type_info* type = &typeid(component);
        // A walk meets a few dozen types thousands of times: a slot per recent type
        // answers most of them before the map is asked.
        RecentKind& recent = m_recent[(std::hash<const std::type_info*>{}(type) >> 3u) % kRecentSlots];
        if (recent.type == type) return recent.kind;
        std::uint32_t kind = kNone;
        if (const auto known = m_kinds.find(type); known != m_kinds.end()) {
            kind = known->second;
        } else {
            kind = FirstKind(component, std::index_sequence_for<Kinds...>{});
            m_kinds.emplace(type, kind);
        }
        recent = {type, kind};
        return kind;
    }

    template <std::size_t... I>
    static std::uint32_t FirstKind(Engine::Component& component, std::index_sequence<I...>) {
        std::uint32_t kind = kNone;
        // Folded left to right: the first kind that fits stays.
        ((kind == kNone && dynamic_cast<Kinds*>(&component) != nullptr ? kind = I : kind), ...);
        return kind;
    }

    template <std::size_t... I>
    static void Put(Sorted& sorted, Engine::Component& component, std::uint32_t kind, std::index_sequence<I...>) {
        // The kind was found with dynamic_cast for this very dynamic type.
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-static-cast-downcast)
        ((kind == I ? std::get<I>(sorted).push_back(static_cast<Kinds*>(&component)) : void()), ...);
    }

    struct RecentKind {
        const std::type_info* type = nullptr;
        std::uint32_t kind = kNone;
    };
    static constexpr std::size_t kRecentSlots = 64;
    std::array<RecentKind, kRecentSlots> m_recent{};
    std::unordered_map<const std::type_info*, std::uint32_t> m_kinds;
};

}  // namespace LifepathApp
