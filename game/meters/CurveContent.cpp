/*
 * Turns a content list into an animation curve, one key at a time. The first bad key is reported
 * and ends the read with false. `out` is assigned only after every key has passed, so a failed
 * read leaves the caller's curve as it was.
 */
#include "game/meters/CurveContent.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/ContentField.h"

namespace Engine {

bool ContentField<AnimationCurve>::Read(const ContentValue& value, AnimationCurve& out, ContentReader& reader) {
    if (!value.is_array()) {
        reader.Expected("a list of curve keys [time, value(, inTangent, outTangent)]", value);
        return false;
    }
    std::vector<Keyframe> keys;
    for (const ContentValue& key : value) {
        const bool shaped = key.is_array() && (key.size() == 2 || key.size() == 4);
        bool numbers = shaped;
        // Stops at the first entry that is not a number; a wrongly shaped key skips the loop. Past
        // this check a key has two or four numbers, so it fits `read`.
        for (std::size_t i = 0; numbers && i < key.size(); ++i) numbers = key[i].is_number();
        if (!numbers) {
            reader.Expected("a curve key [time, value] or [time, value, inTangent, outTangent]", key);
            return false;
        }
        // Each number within a float's range: one infinity spoils the whole curve.
        float read[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        for (std::size_t i = 0; i < key.size(); ++i) {
            if (!ContentField<float>::Read(key[i], read[i], reader)) return false;
        }
        Keyframe frame;
        frame.time = read[0];
        frame.value = read[1];
        // A two-number key keeps the tangents Keyframe starts with.
        if (key.size() == 4) {
            frame.inTangent = read[2];
            frame.outTangent = read[3];
        }
        keys.push_back(frame);
    }
    out = AnimationCurve(std::move(keys));
    return true;
}

}  // namespace Engine
