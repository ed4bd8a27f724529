#pragma once
// What the colour and alpha routines write to, without naming the engine's UI and
// render types: any type with a colour (GetColor()/Color() and SetColor(colour)),
// a renderer that hands out its material (GetMaterial(), as a reference or pointer),
// and any type with an alpha (GetAlpha()/Alpha() and SetAlpha(alpha)). A target that
// is a scene object is watched through Ref<T>, so a routine on the shared host stops
// quietly when its target is destroyed; a plain object (a material) must outlive
// the routine.

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/math/MathTypes.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace ZBGameplay {

template <typename T>
concept ColourTarget = requires(T& target, const Engine::Color& colour) {
    target.SetColor(colour);
    requires requires {
        { target.GetColor() } -> std::convertible_to<Engine::Color>;
    } || requires {
        { target.Color() } -> std::convertible_to<Engine::Color>;
    };
};

template <typename T>
concept AlphaTarget = requires(T& target, float alpha) {
    target.SetAlpha(alpha);
};

template <typename T>
using MaterialTypeOf = std::remove_cvref_t<std::remove_pointer_t<decltype(std::declval<T&>().GetMaterial())>>;

template <typename T>
concept MaterialOwner = requires(T& renderer) {
    renderer.GetMaterial();
}
&&ColourTarget<MaterialTypeOf<T>>;

// Reads, writes and watches one colour.
struct ColourAccess {
    std::function<bool()> alive;
    std::function<Engine::Color()> read;
    std::function<void(const Engine::Color&)> write;
};

// Writes and watches one alpha.
struct AlphaAccess {
    std::function<bool()> alive;
    std::function<void(float)> write;
};

namespace MotionTargets {

template <ColourTarget T>
Engine::Color ReadColour(T& target) {
    if constexpr (requires { target.GetColor(); }) {
        return target.GetColor();
    } else {
        return target.Color();
    }
}

// A pointer to `target` that reads as null once a scene target is destroyed.
template <typename T>
std::function<T*()> Watch(T& target) {
    if constexpr (std::is_base_of_v<Engine::Object, T>) {
        return [ref = Engine::Ref<T>(target)] { return ref.Get(); };
    } else {
        return [pointer = &target] { return pointer; };
    }
}

template <MaterialOwner R>
auto* MaterialOf(R& renderer) {
    if constexpr (std::is_pointer_v<decltype(renderer.GetMaterial())>) {
        return renderer.GetMaterial();
    } else {
        return &renderer.GetMaterial();
    }
}

template <ColourTarget T>
ColourAccess ColourOf(T& target) {
    auto watch = Watch(target);
    return {[watch] { return watch() != nullptr; }, [watch] { return ReadColour(*watch()); },
            [watch](const Engine::Color& colour) { watch()->SetColor(colour); }};
}

// The material the renderer hands out now, kept: the routine writes that instance.
template <MaterialOwner R>
ColourAccess MaterialTakenFrom(R& renderer) {
    auto watch = Watch(renderer);
    auto* material = MaterialOf(renderer);
    return {[watch, material] { return watch() != nullptr && material != nullptr; },
            [material] { return ReadColour(*material); },
            [material](const Engine::Color& colour) { material->SetColor(colour); }};
}

// The renderer's material, asked for again at every read and write.
template <MaterialOwner R>
ColourAccess MaterialFetchedFrom(R& renderer) {
    auto watch = Watch(renderer);
    return {[watch] { return watch() != nullptr && MaterialOf(*watch()) != nullptr; },
            [watch] { return ReadColour(*MaterialOf(*watch())); },
            [watch](const Engine::Color& colour) { MaterialOf(*watch())->SetColor(colour); }};
}

template <AlphaTarget T>
AlphaAccess AlphaOf(T& target) {
    auto watch = Watch(target);
    return {[watch] { return watch() != nullptr; }, [watch](float alpha) { watch()->SetAlpha(alpha); }};
}

}  // namespace MotionTargets
}  // namespace ZBGameplay
