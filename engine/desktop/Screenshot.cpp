/*
 * Reads a renderer's current output back into a memory surface, makes it opaque and writes it as a
 * PNG, and separately proposes a dated file name that is still free. The two functions share no
 * state: a caller can take a name from one and hand it to the other.
 */
#include "engine/desktop/Screenshot.h"

#include <SDL_image.h>

#include <ctime>
#include <string>
#include <system_error>

#include "engine/desktop/SdlHandles.h"
#include "engine/log/Log.h"

namespace Engine::Desktop {

namespace {

constexpr std::string_view kTag = "Screenshot";

}  // namespace

bool SaveScreenshot(SDL_Renderer& renderer, const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(&renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        Log::Error(kTag, "cannot save " + file.string() + ": the renderer has no picture (" + SDL_GetError() + ")");
        return false;
    }
    // RGBA32 means the bytes R, G, B, A in memory on either byte order, which is why the loop
    // below finds alpha at byte 3 of each pixel.
    const SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        Log::Error(kTag, "cannot save " + file.string() + ": " + SDL_GetError());
        return false;
    }
    if (SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
        Log::Error(kTag, "cannot read the picture for " + file.string() + ": " + SDL_GetError());
        return false;
    }
    // The picture is opaque; dropping the alpha keeps viewers from showing holes.
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by the pitch, since a surface row may be longer than width * 4 bytes.
        Uint8* row = pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < width; ++x) row[x * 4 + 3] = 255;
    }

    std::error_code error;
    // The error is not examined here: if the folder could not be made, the save below fails and
    // logs it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        Log::Error(kTag, "cannot write " + file.string() + ": " + IMG_GetError());
        return false;
    }
    Log::Info(kTag, "saved " + file.string());
    return true;
}

std::filesystem::path NextScreenshotName(const std::filesystem::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path candidate = folder / ("lifepath-" + std::string(stamp) + ".png");
    std::error_code error;
    // A second picture within the same second gets "-2", the next "-3". If the lookup itself
    // fails, exists answers false and the loop ends with the current candidate.
    for (int number = 2; std::filesystem::exists(candidate, error); ++number) {
        candidate = folder / ("lifepath-" + std::string(stamp) + "-" + std::to_string(number) + ".png");
    }
    return candidate;
}

}  // namespace Engine::Desktop
