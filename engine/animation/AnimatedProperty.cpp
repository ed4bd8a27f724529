/*
 * Translates between animated properties and their text names, and parses track targets such as
 * "position.y". One table serves both directions, so a name taken from it by ToString parses back
 * to the same property with all its channels.
 */
#include "engine/animation/AnimatedProperty.h"

#include <array>
#include <utility>

namespace Engine {

namespace {

// A new property needs a row here and a case in ChannelCount; without the row it prints as
// "unknown" and cannot be parsed.
constexpr std::array<std::pair<AnimatedProperty, std::string_view>, 7> kNames{{
    {AnimatedProperty::Position, "position"},
    {AnimatedProperty::Rotation, "rotation"},
    {AnimatedProperty::Scale, "scale"},
    {AnimatedProperty::AnchoredPosition, "anchoredPosition"},
    {AnimatedProperty::SizeDelta, "sizeDelta"},
    {AnimatedProperty::Alpha, "alpha"},
    {AnimatedProperty::Color, "color"},
}};

std::optional<int> ChannelIndex(AnimatedProperty property, std::string_view suffix) {
    if (suffix.size() != 1) return std::nullopt;
    const std::string_view letters = property == AnimatedProperty::Color ? "rgba" : "xyz";
    const auto at = letters.find(suffix.front());
    // "color.a" gives 3. "sizeDelta.z" is found at 2, but that property has just two channels, so
    // it is refused.
    if (at == std::string_view::npos || static_cast<int>(at) >= ChannelCount(property)) return std::nullopt;
    return static_cast<int>(at);
}

}  // namespace

int ChannelCount(AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::Position:
        case AnimatedProperty::Rotation:
        case AnimatedProperty::Scale:
            return 3;
        case AnimatedProperty::AnchoredPosition:
        case AnimatedProperty::SizeDelta:
            return 2;
        case AnimatedProperty::Alpha:
            return 1;
        case AnimatedProperty::Color:
            return 4;
    }
    return 0;
}

std::string_view ToString(AnimatedProperty property) {
    for (const auto& [value, name] : kNames) {
        if (value == property) return name;
    }
    return "unknown";
}

std::optional<PropertyChannels> ParsePropertyChannels(std::string_view text) {
    const auto dot = text.find('.');
    // Without a dot, substr gets npos as its count and takes the whole text.
    const std::string_view name = text.substr(0, dot);
    for (const auto& [property, propertyName] : kNames) {
        if (propertyName != name) continue;
        if (dot == std::string_view::npos) return PropertyChannels{property, 0, ChannelCount(property)};
        const auto channel = ChannelIndex(property, text.substr(dot + 1));
        // Alpha is accepted by its bare name alone; ChannelIndex would let "alpha.x" through as
        // channel 0, so it is turned down here.
        if (!channel || property == AnimatedProperty::Alpha) return std::nullopt;
        return PropertyChannels{property, *channel, 1};
    }
    return std::nullopt;
}

}  // namespace Engine
