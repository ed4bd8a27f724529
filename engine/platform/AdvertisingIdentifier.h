#pragma once
// The platform's advertising identifier: asked for asynchronously, answered on the
// main thread with the identifier, whether the user allows tracking, and an error
// text (empty when none). A device that limits tracking answers the all-zero
// identifier. The desktop has no such service: it answers "no identifier" (an empty
// identifier, tracking off, the error "no identifier"), unless a test or a platform
// layer sets the answer.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class World;

class AdvertisingIdentifier {
public:
    static constexpr std::string_view NO_IDENTIFIER = "no identifier";

    using Callback =
        std::function<void(const std::string& advertisingId, bool trackingEnabled, const std::string& error)>;

    // The world's service, made on first use.
    static AdvertisingIdentifier& Of(World& world);

    // Answers in the next frame, on the main thread (never inside this call).
    void Request(Callback callback);
    // What the platform answers from now on; nothing restores "no identifier".
    void SetAnswer(std::optional<std::string> advertisingId, bool trackingEnabled);
    int RequestCount() const { return m_requests; }

private:
    explicit AdvertisingIdentifier(World& world) : m_world(world) {}
    friend class AdvertisingIdentifierSystem;

    World& m_world;
    std::optional<std::string> m_identifier;
    bool m_trackingEnabled = false;
    int m_requests = 0;
};

}  // namespace Engine
