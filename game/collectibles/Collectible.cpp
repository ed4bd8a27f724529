#include "game/collectibles/Collectible.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <limits>
#include <numbers>

#include "engine/log/Log.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "game/config/ConfigParams.h"
#include "game/config/Tags.h"
#include "game/flow/PlayerManager.h"
#include "game/runner/PlayerController.h"
#include "toolkit/motion/CoroutineUtils.h"

namespace ZBGameplay {
namespace {

constexpr std::string_view kTag = "Collectible";

// Resting out of sight (see Collectible::LookAround).
constexpr float kItemReach = 3.0f;               // from its origin, at scale 1 (the models stand 2.5 high)
constexpr float kCameraSpeed = 30.0f;            // units a second; the cameras follow a runner doing 5
constexpr float kCameraTurn = 180.0f;            // degrees a second; they turn by at most a few
constexpr float kViewSlack = 1.0f;               // degrees, for rounding
constexpr double kLookAgainAfter = 0.5;          // seconds, while it bobs
constexpr double kRests[] = {0.5, 0.25, 0.125};  // seconds, the longest first
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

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
    const double now = GetWorld().Time().CurrentTimeAsDouble();
    if (m_bobbed && now >= m_lookAgain) LookAround(now);
    Engine::Transform& transform = GetTransform();
    const Engine::Transform* parent = transform.Parent();
    const auto parentVersion = [&] { return parent ? parent->PoseVersion() : 0u; };
    // Moved since its last bob, it bobs at once.
    if (now < m_restUntil && parent == m_placedUnder && parentVersion() == m_parentVersion &&
        transform.LocalPosition() == m_placed) {
        return;
    }
    m_restUntil = -std::numeric_limits<double>::infinity();
    const float time = GetWorld().Time().CurrentTime();
    const float phase = time + transform.Position().z * m_config.sinusoidalOffsetFactor;
    const float height =
        m_config.sinusoidalAmplitude * std::sin(2.0f * std::numbers::pi_v<float> * m_config.sinusoidalFreq * phase);
    transform.SetLocalPosition(Engine::Vec3::Up * height);
    m_placed = transform.LocalPosition();
    m_placedUnder = parent;
    m_parentVersion = parentVersion();
    m_bobbed = true;
}

// Most items of a stage lie behind the camera, which follows the runner from behind.
// Their bobbing is seen by no one, and moving their triggers costs a physics update
// each. So an item may rest for a while when that changes nothing anyone sees or meets:
// - Its height must move it up and down in the world alone, not along x or z (its
//   parent's up axis is the world's, as for every placeholder on the ground). Then its
//   depth, and with it the height it bobs to (a function of time and depth), stays what
//   it would be, and it stands exactly right again the first frame it bobs again.
// - It must stay out of the main camera's view for the whole rest, whatever the camera
//   does meanwhile within kCameraSpeed and kCameraTurn, counted from the pose the
//   camera had when it was last drawn. The cameras follow and blend smoothly; they cut
//   only to the first live one, when a stage starts and its items are new.
// - The runner, which the cameras look at from a few units away, is then far in front
//   of the item too, so it cannot meet it.
// A parent that moves wakes it at once.
void Collectible::LookAround(double now) {
    m_lookAgain = now + kLookAgainAfter;
    const Engine::Transform& transform = GetTransform();
    const Engine::Transform* parent = transform.Parent();
    if (parent) {
        const Engine::Vector4& up = parent->LocalToWorldMatrix()[1];
        if (up.x != 0.0f || up.z != 0.0f) return;
    }
    const Engine::Camera* camera = Engine::Camera::Main(GetWorld());
    if (!camera) return;
    // The half angle from the view's axis to a corner of the picture.
    const float aspect = camera->Aspect();
    const float view =
        std::atan(std::tan(camera->FieldOfView() * 0.5f * kRadiansPerDegree) * std::sqrt(1.0f + aspect * aspect)) +
        kViewSlack * kRadiansPerDegree;
    const Engine::Transform& eye = camera->GetTransform();
    const Engine::Vector3 toItem = transform.Position() - eye.Position();
    const float distance = glm::length(toItem);
    const Engine::Vector3 forward = eye.Forward();
    const float forwardLength = glm::length(forward);
    if (!(distance > 0.0f && forwardLength > 0.0f)) return;
    const float away = std::acos(std::clamp(glm::dot(toItem, forward) / (distance * forwardLength), -1.0f, 1.0f));
    const Engine::Vector3 scale = glm::abs(transform.LossyScale());
    const float reach = kItemReach * std::max({scale.x, scale.y, scale.z});
    // The camera's pose was drawn last frame, this frame's time step ago.
    const double since = GetWorld().Time().DeltaTime();
    for (const double rest : kRests) {
        const auto span = static_cast<float>(rest + since);
        const float within = reach + kCameraSpeed * span;
        if (!(distance > within)) continue;
        if (away - std::asin(within / distance) - kCameraTurn * kRadiansPerDegree * span > view) {
            m_restUntil = now + rest;
            m_lookAgain = m_restUntil;
            return;
        }
    }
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
