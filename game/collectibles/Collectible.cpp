#include "game/collectibles/Collectible.h"

#include <glm/common.hpp>
#include <numbers>

#include "engine/log/Log.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/world/World.h"
#include "game/config/ConfigParams.h"
#include "game/config/Tags.h"
#include "game/flow/PlayerManager.h"
#include "game/runner/PlayerController.h"
#include "toolkit/motion/CoroutineUtils.h"

namespace ZBGameplay {
namespace {

constexpr std::string_view kTag = "Collectible";

// Where the item flies to: the session's runner, else any runner in the scene.
Engine::Ref<Engine::Transform> FindRunner() {
    PlayerController* runner = PlayerManager::Exist() ? PlayerManager::Instance()->PlayerController() : nullptr;
    if (!runner) runner = Engine::Object::FindObjectOfType<PlayerController>();
    return runner ? Engine::Ref<Engine::Transform>(&runner->GetTransform()) : Engine::Ref<Engine::Transform>();
}

}  // namespace

void Collectible::Start() {
    if (const ConfigParams* params = ConfigParams::Instance()) m_config = params->collectibleConfig();
}

void Collectible::Update() {
    if (m_isCollecting) return;
    const float time = GetWorld().Time().CurrentTime();
    const float phase = time + GetTransform().Position().z * m_config.sinusoidalOffsetFactor;
    const float height =
        m_config.sinusoidalAmplitude * std::sin(2.0f * std::numbers::pi_v<float> * m_config.sinusoidalFreq * phase);
    GetTransform().SetLocalPosition(Engine::Vec3::Up * height);
}

bool Collectible::HasBadParent() const {
    const Engine::Transform* parent = GetTransform().Parent();
    return parent && parent->GetGameObject().CompareTag(Tags::BAD_COLLECTIBLE);
}

float Collectible::Weight() const {
    const Engine::Transform* parent = GetTransform().Parent();
    const bool good = parent && parent->GetGameObject().CompareTag(Tags::GOOD_COLLECTIBLE);
    return good ? m_config.goodCollectiblesWeight : m_config.badCollectiblesWeight;
}

void Collectible::Collect() {
    if (m_isCollecting) return;
    for (Engine::Collider* collider : GetComponentsInChildren<Engine::Collider>(true)) collider->SetEnabled(false);
    SpawnVFX();
    m_isCollecting = true;

    Engine::Transform& transform = GetTransform();
    const float duration = m_config.collectableCollectAnimTime;
    Engine::Ref<Engine::GameObject> self(&GetGameObject());
    StartCoroutine(CoroutineUtils::ScaleTo(
        transform, transform.LocalScale(), Engine::Vector3(0.0f), duration, ZBEase::Type::IN_QUAD, {},
        [self] {
            if (self) Engine::Object::Destroy(self.Get());
        },
        true, false));

    Engine::Ref<Engine::Transform> item(&transform);
    Engine::Ref<Engine::Transform> runner = FindRunner();
    StartCoroutine(CoroutineUtils::LerpFloat(
        0.0f, 1.0f, duration,
        [item, runner](float value) {
            if (!item || !runner) return;
            item->SetPosition(glm::mix(item->Position(), runner->Position(), value));
        },
        {}, ZBEase::Type::IN_QUAD, true, false));
}

void Collectible::SpawnVFX() {
    const ConfigParams* params = ConfigParams::Instance();
    if (!params) return;
    const bool bad = HasBadParent();
    const Engine::TemplateRef& effect = bad ? params->vfx.collectablePickUpBad : params->vfx.collectablePickUp;
    if (!effect) {
        Engine::Log::Warning(kTag, bad ? "no pick-up effect set (vfx.collectablePickUpBad)"
                                       : "no pick-up effect set (vfx.collectablePickUp)");
        return;
    }
    Engine::GameObject* spawned =
        GetWorld().Instantiate(effect, GetTransform().Position(), Engine::IdentityRotation(), nullptr);
    if (spawned) Engine::Object::Destroy(spawned, VFX_DESTROY_DELAY);
}

}  // namespace ZBGameplay
