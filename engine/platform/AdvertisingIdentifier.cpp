/*
 * Keeps one service per World, wrapped in a WorldSystem that Of adds when it finds none, and
 * answers each request with a callback posted to the world, carrying values copied when the
 * request was made, so a later SetAnswer does not alter an answer already posted.
 */
#include "engine/platform/AdvertisingIdentifier.h"

#include <memory>

#include "engine/world/World.h"
#include "engine/world/WorldSystem.h"

namespace Engine {

class AdvertisingIdentifierSystem final : public WorldSystem {
public:
    explicit AdvertisingIdentifierSystem(World& world) : service(world) {}
    AdvertisingIdentifier service;
};

AdvertisingIdentifier& AdvertisingIdentifier::Of(World& world) {
    if (auto* system = world.GetSystem<AdvertisingIdentifierSystem>()) return system->service;
    return world.AddSystem(std::make_unique<AdvertisingIdentifierSystem>(world)).service;
}

void AdvertisingIdentifier::Request(Callback callback) {
    ++m_requests;
    if (!callback) return;
    const std::string identifier = m_identifier.value_or("");
    // Off while no identifier is set, so SetAnswer(nullopt, true) still answers tracking false
    // together with the error.
    const bool tracking = m_identifier && m_trackingEnabled;
    const std::string error = m_identifier ? std::string() : std::string(NO_IDENTIFIER);
    m_world.Post(
        [callback = std::move(callback), identifier, tracking, error] { callback(identifier, tracking, error); });
}

void AdvertisingIdentifier::SetAnswer(std::optional<std::string> advertisingId, bool trackingEnabled) {
    m_identifier = std::move(advertisingId);
    m_trackingEnabled = trackingEnabled;
}

}  // namespace Engine
