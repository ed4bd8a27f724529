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
        for (std::size_t i = 0; numbers && i < key.size(); ++i) numbers = key[i].is_number();
        if (!numbers) {
            reader.Expected("a curve key [time, value] or [time, value, inTangent, outTangent]", key);
            return false;
        }
        Keyframe frame;
        frame.time = key[0].get<float>();
        frame.value = key[1].get<float>();
        if (key.size() == 4) {
            frame.inTangent = key[2].get<float>();
            frame.outTangent = key[3].get<float>();
        }
        keys.push_back(frame);
    }
    out = AnimationCurve(std::move(keys));
    return true;
}

}  // namespace Engine
