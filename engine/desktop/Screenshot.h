#pragma once
// Saves what a renderer has drawn so far (call it before presenting the frame) as a
// PNG file. Failures are logged and answer false; a missing folder is made.

#include <SDL.h>

#include <filesystem>

namespace Engine::Desktop {

bool SaveScreenshot(SDL_Renderer& renderer, const std::filesystem::path& file);

// A file name for a screenshot taken now in `folder`: lifepath-YYYYMMDD-HHMMSS.png,
// with a number added when that name is taken.
std::filesystem::path NextScreenshotName(const std::filesystem::path& folder);

}  // namespace Engine::Desktop
