/*
 * Reads the command line into Options, letting CLI11 check most values while it parses. The
 * content folder's default is set first, each flag is bound to its field, and after the parse come
 * the remaining steps: the rule between --screenshot and --frames, splitting the window size and
 * upper-casing the country. The caller has to end the process when a code comes back, since the
 * options may then be only partly filled.
 */
#include "app/client/Options.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "app/client/AutoplayStrategy.h"

namespace LifepathApp {

namespace {

constexpr int kSmallestWindow = 64;
constexpr int kLargestWindow = 8192;

// "720x1280" into its two numbers; false for anything else.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    int w = 0;
    int h = 0;
    char tail = 0;
    // The third conversion is there to catch leftovers: "720x1280" converts two items,
    // "720x1280px" converts three and "720" only one, so exactly two means a complete size.
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2) return false;
    if (w < kSmallestWindow || h < kSmallestWindow || w > kLargestWindow || h > kLargestWindow) return false;
    // Written only after the checks have passed, so refused text leaves the caller's size as it
    // was.
    width = w;
    height = h;
    return true;
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
    CLI::App app{"lifepath: a one-finger runner about a whole life"};
    // Set before the parse, because CLI11 leaves a bound field alone when its flag is absent;
    // --content then replaces it.
    options.contentDir = LIFEPATH_CONTENT_DIR;
    app.add_flag("--headless", options.headless,
                 "Run without a window (also when there is no display or no window can be opened)");
    CLI::Option* frames =
        app.add_option("--frames", options.frames,
                       "Run this many frames, then quit (0: until closed); headless frames are 1/60 s")
            ->check(CLI::NonNegativeNumber);
    std::string window;
    // The validator only judges the text, an empty answer meaning accepted; the numbers it reads
    // are dropped and taken again after the parse.
    app.add_option("--window", window, "Window size in pixels, WxH (default 720x1280)")
        ->check(CLI::Validator(
            [](std::string& text) {
                int width = 0;
                int height = 0;
                return ParseWindowSize(text, width, height)
                           ? std::string()
                           : "expected WxH with each side " + std::to_string(kSmallestWindow) + " to " +
                                 std::to_string(kLargestWindow) + ", e.g. 720x1280";
            },
            "WxH"));
    // needs() only asks that --frames is present, so "--frames 0" gets past it and is caught after
    // the parse.
    app.add_option("--screenshot", options.screenshot,
                   "Save the last of --frames frames as a PNG file (drawn offscreen when headless)")
        ->needs(frames);
    app.add_option("--data-dir", options.dataDir, "Folder for saves and caches (default: the XDG data folder)");
    app.add_option("--seed", options.seed, "Seed of the gameplay random source");
    app.add_option("--content", options.contentDir, "Content folder")->check(CLI::ExistingDirectory);
    app.add_option("--scene", options.scene, "First scene to load");
    app.add_option("--language", options.language,
                   "Language of the texts, as a language id (de, pt_BR, zh_Hant; default: from LC_ALL, "
                   "LC_MESSAGES or LANG, else en)");
    // The accepted names come from AUTOPLAY_STRATEGIES, so a strategy added there is taken here at
    // once, while the help text has to be extended by hand.
    app.add_option("--autoplay", options.autoplay,
                   "Let a bot play through the touch input: hold (follow the path), good, evil, random "
                   "(steer into good, bad or seeded random gates and items) or mixed (a seeded chance of the "
                   "good side, drawn per life)")
        ->check(
            CLI::IsMember(std::vector<std::string>(std::begin(AUTOPLAY_STRATEGIES), std::end(AUTOPLAY_STRATEGIES))));
    app.add_option("--lives", options.lives, "Quit once this many lives have ended (0: no limit)")
        ->check(CLI::NonNegativeNumber);
    CLI::Option* simulate =
        app.add_option("--simulate", options.simulate,
                       "Balance lab: play N whole lives headless (needs --autoplay) and report the jobs reached")
            ->check(CLI::PositiveNumber);
    // A typed 0 is refused; the field's 0, one process per core, is reached only by leaving the
    // flag out.
    app.add_option("--jobs", options.jobs, "Processes the lab plays its lives over (default: one per core)")
        ->check(CLI::PositiveNumber)
        ->needs(simulate);
    app.add_option("--report", options.report, "Folder for the lab's report.json, report.csv and jobtree.svg")
        ->needs(simulate);
    app.add_option("--log-level", options.logLevel, "Lowest log level shown: debug, info, warning or error")
        ->check(CLI::IsMember({"debug", "info", "warning", "error"}));
    app.add_option("--backend-url", options.backendUrl,
                   "Base address of the test backend, e.g. https://127.0.0.1:8443/ (the local reference backend)");
    app.add_option("--firehose-url", options.firehoseUrl,
                   "Address of the analytics record stream when the settings name none (default: the test "
                   "backend's /stream/records)");
    app.add_option("--backend-ca", options.backendCaFile,
                   "PEM certificate file the HTTP client trusts as an authority (the local backend's)")
        ->check(CLI::ExistingFile);
    app.add_option("--region", options.region,
                   "The device's country, two letters (default: the territory of LC_ALL, LC_MESSAGES or LANG)")
        ->check(CLI::Validator(
            [](std::string& text) {
                // The casts matter because isalpha is undefined for negative char values, which
                // bytes outside ASCII can be.
                const bool letters = text.size() == 2 && std::isalpha(static_cast<unsigned char>(text[0])) &&
                                     std::isalpha(static_cast<unsigned char>(text[1]));
                return letters ? std::string() : std::string("expected a two-letter country code, e.g. DE");
            },
            "CC"));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help also arrives as an exception; exit() prints the fitting text and gives 0 for it,
        // and nonzero codes are folded into 2.
        return app.exit(error) == 0 ? 0 : 2;
    }
    if (options.screenshot && options.frames == 0) {
        std::fprintf(stderr, "--screenshot needs --frames N with N at least 1\n");
        return 2;
    }
    // The validator has already accepted this text, so the result needs no check; without --window
    // the default size stays.
    if (!window.empty()) ParseWindowSize(window, options.windowWidth, options.windowHeight);
    if (options.region) {
        for (char& c : *options.region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return std::nullopt;
}

}  // namespace LifepathApp
