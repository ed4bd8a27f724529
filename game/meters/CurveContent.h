#pragma once
// Reads an editor curve from content: a list of keys, each [time, value] or
// [time, value, inTangent, outTangent].
//
//   "m_barScaleCurve": [[-1, 0.8], [0, 1], [1, 0.8]]

#include "engine/content/ContentFieldFwd.h"
#include "engine/math/AnimationCurve.h"

namespace Engine {

template <>
struct ContentField<AnimationCurve> {
    static bool Read(const ContentValue& value, AnimationCurve& out, ContentReader& reader);
};

}  // namespace Engine
