#pragma once
// The desktop backend as the game's Frontend. The executable reaches it through the
// desktop module's C entry points (DesktopModule.cpp); tests and benchmarks that link
// the backend call OpenFrontend directly and reach the backend itself through
// Backend().

#include <memory>
#include <string>

#include "engine/desktop/DesktopBackend.h"
#include "engine/platform/Frontend.h"

namespace Engine::Desktop {

class DesktopFrontend final : public Frontend {
public:
    explicit DesktopFrontend(std::unique_ptr<DesktopBackend> backend);

    void Attach(World& world) override;
    bool PumpEvents(World& world) override;
    double FrameSeconds() override;
    void Draw(World& world) override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    void Present() override;
    bool Offscreen() const override;

    DesktopBackend& Backend() { return *m_backend; }

private:
    std::unique_ptr<DesktopBackend> m_backend;
};

// An Engine::FrontendFactory.
std::unique_ptr<Frontend> OpenFrontend(const FrontendSettings& settings, std::string& error);

}  // namespace Engine::Desktop
