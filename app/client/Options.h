#pragma once
// The game's command line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace LifepathApp {

struct Options {
    bool headless = false;
    // Frames to run before quitting; 0 runs until the game is closed or interrupted.
    int frames = 0;
    // The window's size in pixels (--window WxH); portrait by default.
    int windowWidth = 720;
    int windowHeight = 1280;
    // Where to save a picture of the last frame (needs --frames); drawn offscreen when
    // there is no window.
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> dataDir;
    std::uint64_t seed = 0;
    std::filesystem::path contentDir;
    std::string scene = "Main";
    std::string logLevel = "warning";
    // The device language (--language ID, "de", "pt_BR"); empty: from the environment.
    std::string language;
    // The bot that plays through the pointer input ("hold", "good", "evil", "random");
    // empty: none.
    std::string autoplay;
    // Lives to play before quitting (the heaven or hell sequence of the last one has
    // played); 0: no limit.
    int lives = 0;
    // The test backend's base address (the local reference backend) and the
    // certificate authority file the HTTP client trusts for it.
    std::optional<std::string> backendUrl;
    std::optional<std::string> firehoseUrl;
    // The balance lab (--simulate N): lives to play, processes to play them over (0: one
    // per core) and the folder for the report files.
    int simulate = 0;
    int jobs = 0;
    std::optional<std::filesystem::path> report;
    // The save lives in memory only (the lab's worlds leave nothing on disk).
    bool inMemorySave = false;
    std::optional<std::filesystem::path> backendCaFile;
    // The device's country code (--region CC) instead of the locale's territory.
    std::optional<std::string> region;
};

// Parses argv. Answers an exit code when the process should end at once (--help: 0,
// a bad flag: 2), otherwise nullopt with `options` filled.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

}  // namespace LifepathApp
