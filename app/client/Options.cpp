#include "app/client/Options.h"

#include <CLI/CLI.hpp>

namespace LifepathApp {

std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
    CLI::App app{"lifepath: a one-finger runner about a whole life"};
    options.contentDir = LIFEPATH_CONTENT_DIR;
    app.add_flag("--headless", options.headless, "Run without a window (always, until the window backend exists)");
    app.add_option("--frames", options.frames, "Run this many frames of 1/60 s, then quit (0: until closed)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", options.dataDir, "Folder for saves and caches (default: the XDG data folder)");
    app.add_option("--seed", options.seed, "Seed of the gameplay random source");
    app.add_option("--content", options.contentDir, "Content folder")->check(CLI::ExistingDirectory);
    app.add_option("--scene", options.scene, "First scene to load");
    app.add_option("--log-level", options.logLevel, "Lowest log level shown: debug, info, warning or error")
        ->check(CLI::IsMember({"debug", "info", "warning", "error"}));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : 2;
    }
    return std::nullopt;
}

}  // namespace LifepathApp
