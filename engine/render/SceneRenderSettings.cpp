/*
 * Overwrites the world's whole settings record, making the RenderWorld first if none exists.
 */
#include "engine/render/SceneRenderSettings.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"

namespace Engine {

void SceneRenderSettings::Apply() {
    RenderWorld::Of(GetWorld()).SetSettings(m_settings);
}

}  // namespace Engine
