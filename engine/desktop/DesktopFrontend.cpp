/*
 * Passes each Frontend call on to the DesktopBackend it owns, and turns a failed open into an
 * error text. OpenFrontend wraps only a backend that opened, so the forwarding methods use the
 * pointer without a null check.
 */
#include "engine/desktop/DesktopFrontend.h"

#include <utility>

namespace Engine::Desktop {

DesktopFrontend::DesktopFrontend(std::unique_ptr<DesktopBackend> backend) : m_backend(std::move(backend)) {}

void DesktopFrontend::Attach(World& world) {
    m_backend->Attach(world);
}

bool DesktopFrontend::PumpEvents(World& world) {
    return m_backend->PumpEvents(world).quitRequested;
}

double DesktopFrontend::FrameSeconds() {
    return m_backend->FrameSeconds();
}

void DesktopFrontend::Draw(World& world) {
    m_backend->Draw(world);
}

bool DesktopFrontend::SaveScreenshot(const std::filesystem::path& file) {
    return m_backend->SaveScreenshot(file);
}

void DesktopFrontend::Present() {
    m_backend->Present();
}

bool DesktopFrontend::Offscreen() const {
    return m_backend->Offscreen();
}

std::unique_ptr<Frontend> OpenFrontend(const FrontendSettings& settings, std::string& error) {
    // Open logs the line saying why when it fails.
    std::unique_ptr<DesktopBackend> backend = DesktopBackend::Open(settings);
    if (!backend) {
        // Written only on failure; after a success the caller's string is unchanged.
        error = settings.offscreen ? "no offscreen picture could be opened" : "no window could be opened";
        return nullptr;
    }
    return std::make_unique<DesktopFrontend>(std::move(backend));
}

}  // namespace Engine::Desktop
