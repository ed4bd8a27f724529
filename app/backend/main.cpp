// lifepath-backend: the local reference backend. Prints one line when it is ready:
//   lifepath-backend listening port=<port> ca=<certificate file>
// (the certificate path is the rest of the line), then serves until SIGINT or SIGTERM.

#include <pthread.h>
#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/backend/ReferenceBackend.h"
#include "engine/log/Log.h"
#include "engine/log/LogText.h"

namespace {

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "lifepath-backend";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "lifepath-backend";
    }
    return std::filesystem::current_path() / "lifepath-backend-data";
}

// Every connection is a descriptor; the usual soft limit (1024) would turn clients
// away long before the connection threads run out.
void RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) {
        Engine::Log::Warning("Backend", "cannot raise the open-file limit; many clients at once may be refused");
    }
}

int Run(int argc, char** argv) {
    CLI::App app{"lifepath-backend: the local reference backend of lifepath (HTTPS on 127.0.0.1 only)"};
    RefBackend::BackendOptions options;
    options.dataDir = DefaultDataDir();
    options.seedFile = RefBackend::DefaultSeedFile();
    std::vector<std::string> faultTexts;
    bool verbose = false;
    app.add_option("--port", options.port, "Port on 127.0.0.1; 0 picks a free one")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    app.add_option("--data-dir", options.dataDir, "Folder of the database and the certificate")->capture_default_str();
    app.add_option("--seed", options.seedFile, "JSON file of the levels to serve; \"\" keeps what the database holds")
        ->capture_default_str();
    app.add_option(
        "--fault", faultTexts,
        "A fault as JSON, repeatable, e.g. '{\"kind\":\"status\",\"status\":503,\"count\":2}'. Kinds: status, "
        "condition, delay, drop, malformed, truncated; fields endpoint, count (-1: until cleared), status, "
        "http_status, message, delay_ms. Also settable with POST /admin/faults.");
    app.add_flag("--verbose", verbose, "Print every call on stderr");
    CLI11_PARSE(app, argc, argv);

    for (const std::string& text : faultTexts) {
        std::string error;
        auto fault = RefBackend::ParseFaultText(text, error);
        if (!fault) {
            std::cerr << "lifepath-backend: --fault " << Engine::SafeLogText(text) << ": " << Engine::SafeLogText(error)
                      << "\n";
            return 2;
        }
        options.faults.push_back(std::move(*fault));
    }
    if (verbose) Engine::Log::SetConsoleLevel(Engine::LogLevel::Info);

    // The server's threads inherit this mask, so the stop signals reach sigwait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    RaiseDescriptorLimit();
    RefBackend::ReferenceBackend backend(std::move(options));
    if (!backend.Start()) {
        std::cerr << "lifepath-backend: could not start (see the lines above)\n";
        return 1;
    }
    std::printf("lifepath-backend listening port=%d ca=%s\n", backend.Port(), backend.CaFile().c_str());
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    backend.Stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A failure nobody handled (a data folder that cannot be made, say) ends with one
    // line rather than an abort.
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "lifepath-backend: " << error.what() << "\n";
        return 1;
    }
}
