#pragma once
// The properties a clip can key, and how their values are laid out. A track keys one
// property, or some of its channels ("position.y", "color.a").
//
// Authored values are what an editor shows: rotation as Euler degrees (x, y, z).
// Evaluated values (a pose) hold rotation as a quaternion (x, y, z, w) instead.

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class AnimatedProperty {
    Position,          // the Transform's local position (x, y, z)
    Rotation,          // the Transform's local rotation (Euler degrees x, y, z)
    Scale,             // the Transform's local scale (x, y, z)
    AnchoredPosition,  // a RectTransform's anchored position (x, y)
    SizeDelta,         // a RectTransform's size delta (x, y)
    Alpha,             // a CanvasGroup's alpha
    Color,             // an Image's or a Text's colour (r, g, b, a)
};

// Channels of the authored value.
int ChannelCount(AnimatedProperty property);
std::string_view ToString(AnimatedProperty property);

// A property name with an optional channel suffix: "scale", "position.y", "color.a".
struct PropertyChannels {
    AnimatedProperty property = AnimatedProperty::Position;
    int firstChannel = 0;
    int channelCount = 0;
};
std::optional<PropertyChannels> ParsePropertyChannels(std::string_view text);

}  // namespace Engine
