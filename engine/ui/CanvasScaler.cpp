/*
 * Reports an unusable reference resolution when the scaler awakes; the stored value is left as it
 * is.
 */
#include "engine/ui/CanvasScaler.h"

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace Engine {

void CanvasScaler::Awake() {
    // Written as a negated test so that NaN is caught too.
    if (!(m_referenceResolution.x > 0.0f && m_referenceResolution.y > 0.0f)) {
        Log::Error("UI", fmt::format("CanvasScaler on \"{}\": reference resolution {} x {} has no area; the canvas "
                                     "is not scaled",
                                     Name(), m_referenceResolution.x, m_referenceResolution.y));
    }
}

}  // namespace Engine
