#pragma once
// Reads an animation controller from its JSON form. A controller with one layer may
// give its states at the top level; more layers go in "layers".
//
//   {
//     "defaultState": "Idle",
//     "states": [
//       {"name": "Idle", "length": 1.0, "loop": true},
//       {"name": "Intro", "length": 0.4, "speed": 1.0, "tracks": [
//         {"path": "Panel", "property": "anchoredPosition.y", "interpolation": "smooth",
//          "keys": [{"time": 0, "value": -300}, {"time": 0.4, "value": 0}]},
//         {"property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 0.2, "value": 1}]}
//       ]}
//     ]
//   }
//
//   {"layers": [{"name": "Base", "states": [...]}, {"name": "Face", "weight": 0.5, "states": [...]}]}
//
// A state's "length" defaults to its last key's time; "loop" to false, "speed" to 1. A
// track's "path" names a child chain below the animated object ("" or absent: the
// object itself); "property" is one of position, rotation (Euler degrees), scale,
// anchoredPosition, sizeDelta, alpha, color, optionally with one channel (".x", ".a");
// "interpolation" is linear (the default), step or smooth. A key's "value" is a number
// for one channel and an array otherwise; optional "in" and "out" give its slopes.
//
// Bad content logs one error naming `source` and the field, and that part is left out
// (a bad key drops its track, a bad track its state's track, a nameless or repeated
// state the state); the rest still loads.

#include <memory>
#include <string_view>

#include "engine/animation/AnimationControllerDefinition.h"
#include "engine/content/ContentValue.h"

namespace Engine {

std::shared_ptr<const AnimationControllerDefinition> ReadAnimationController(const ContentValue& document,
                                                                             std::string_view source);

}  // namespace Engine
