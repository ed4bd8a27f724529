// One call to the reference backend while 0 or 1,000 idle TCP connections (connected,
// never a byte sent) are open. Run with --benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true so both sizes share the machine's noise.
// Goal: the call with 1,000 idle connections stays under 100 ms (it was 28.7 s with a
// fixed pool of one worker per core).

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/backend/ReferenceBackend.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"

namespace {

using namespace std::chrono_literals;

class Backend {
public:
    Backend() {
        m_folder = std::filesystem::temp_directory_path() / ("lifepath-bench-backend-" + std::to_string(::getpid()));
        RefBackend::BackendOptions options;
        options.dataDir = m_folder;
        options.seedFile = RefBackend::DefaultSeedFile();
        options.limits.readTimeout = 60s;  // idle connections stay for the whole run
        options.limits.idleTimeout = 60s;
        m_backend = std::make_unique<RefBackend::ReferenceBackend>(std::move(options));
        m_ready = m_backend->Start();
        m_http.SetCaFile(m_backend->CaFile());
    }
    ~Backend() {
        m_backend.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    bool Ready() const { return m_ready; }
    int Port() const { return m_backend->Port(); }

    // One anonymous call that the backend refuses at once: the time is the connection's.
    bool Call() {
        Engine::HttpRequest request;
        request.url = m_backend->BaseUrl() + "palvern/levels";
        request.timeout = 30s;
        std::optional<long> status;
        m_http.Send(std::move(request), [&](const Engine::HttpResponse& response) { status = response.statusCode; });
        while (!status) {
            m_http.WaitForCompleted(50ms);
            m_http.Poll();
        }
        return *status != 0;
    }

private:
    std::filesystem::path m_folder;
    std::unique_ptr<RefBackend::ReferenceBackend> m_backend;
    Engine::HttpClient m_http;
    bool m_ready = false;
};

std::vector<int> OpenIdle(int port, int count) {
    std::vector<int> fds;
    for (int i = 0; i < count; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) break;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            break;
        }
        fds.push_back(fd);
    }
    return fds;
}

void BM_CallWithIdleConnections(benchmark::State& state) {
    // Client and server ends of every idle connection live in this process.
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
    Backend backend;
    if (!backend.Ready()) {
        state.SkipWithError("the backend did not start");
        return;
    }
    const int wanted = static_cast<int>(state.range(0));
    const std::vector<int> idle = OpenIdle(backend.Port(), wanted);
    if (static_cast<int>(idle.size()) != wanted) {
        state.SkipWithError("could not open every idle connection (open-file limit?)");
    } else {
        for (auto _ : state) {
            if (!backend.Call()) state.SkipWithError("the call failed");
        }
    }
    for (const int fd : idle) ::close(fd);
}
BENCHMARK(BM_CallWithIdleConnections)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
