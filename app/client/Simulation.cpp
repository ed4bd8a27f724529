/*
 * Forks worker processes that each play a share of the lives and write one text line per life into
 * a pipe of their own. The parent polls the pipes, cuts the bytes back into lines, parses each
 * into a record and adds it to a single report. Workers share no memory with the parent after the
 * fork, so a life reaches the report only through its line. The pipes are read to their end before
 * the workers are waited for, and the exit code is settled last, from the workers' exit states and
 * the number of lives counted.
 */
#include "app/client/Simulation.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/client/AutoplayBot.h"
#include "app/client/BalanceReport.h"
#include "app/client/GameHost.h"
#include "app/client/LifeRecord.h"
#include "engine/log/Log.h"
#include "engine/net/Reachability.h"
#include "engine/world/World.h"

namespace LifepathApp {
namespace {

// A fixed step, not measured time, moves each world on, so the speed of the machine does not
// change a life.
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kProgressEverySeconds = 1.0;

// Gives back the code it is handed, so a caller can report and return in one statement. The
// default 2 stands for unusable options or content; failed pipes, forks and lost lives pass 1.
int Fail(const std::string& message, int code = 2) {
    std::fprintf(stderr, "lifepath: %s\n", message.c_str());
    return code;
}

// The mixing is one to one over 64 bits: different inputs give different outputs, and neighbours
// such as 1 and 2 land far apart. The unsigned arithmetic wraps on purpose.
std::uint64_t SplitMix64(std::uint64_t value) {
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30u)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27u)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31u);
}

// A pipe may take only part of the text at once, so writing goes on from `done`. An interrupted
// call is repeated; other errors give false.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// One life in a fresh world: the bot plays from the start screen until the heaven or
// hell sequence has played.
LifeRecord PlayLife(const Options& base, int life, const std::filesystem::path& folder) {
    Options options = base;
    options.headless = true;
    options.screenshot.reset();
    options.seed = LifeSeed(base.seed, life);
    options.dataDir = folder;
    options.inMemorySave = true;
    // The lab is about the job tree, not the backend: its lives send nothing, and no
    // life waits on a name look-up of the live server when its world ends.
    const Engine::ScopedReachabilityOverride offline(false);
    std::string error;
    LifeRecord lost;
    lost.index = life;
    // A life whose host does not start gives back a record with only its index set, and the share
    // carries on with the next life.
    const std::unique_ptr<GameHost> host = GameHost::Start(options, error);
    if (!host) {
        std::fprintf(stderr, "lifepath: life %d: %s\n", life, error.c_str());
        return lost;
    }
    Engine::World& world = host->World();
    LifeRecorder recorder(life);
    // The seed is mixed once more, so the bot does not start from the same number as the world.
    AutoplayBot bot(MakeAutoplayStrategy(options.autoplay, SplitMix64(options.seed)));
    // At 60 frames a second the cap of 40000 frames is about 667 seconds of game time; a life cut
    // off there still yields a record.
    for (int frame = 0; frame < SIMULATED_LIFE_MOST_FRAMES && !recorder.Done(); ++frame) {
        bot.BeforeFrame(world);
        world.Tick(kFrameSeconds);
    }
    LifeRecord record = recorder.Record();
    world.Quit();
    return record;
}

// A child process's share: lives first, first + step, ... each written as one line.
[[noreturn]] void PlayShare(const Options& options, int first, int step, int fd, const std::filesystem::path& folder) {
    int code = 0;
    // With first 1, step 4 and 10 lives in all, this share is lives 1, 5 and 9.
    for (int life = first; life < options.simulate; life += step) {
        if (!WriteAll(fd, PlayLife(options, life, folder).ToLine() + "\n")) {
            code = 1;
            break;
        }
    }
    ::close(fd);
    // _exit skips the flushing of stdio buffers and the exit handlers inherited from the parent,
    // so the buffers are written out by hand first.
    std::fflush(nullptr);
    ::_exit(code);
}

// The parent's view of one worker. `fd` is the read end of its pipe and turns -1 once that is
// closed.
struct Child {
    pid_t pid = -1;
    int fd = -1;
    std::string pending;  // a line not yet ended
};

}  // namespace

// For one run seed, different lives get different seeds, since each mixing step is one to one.
std::uint64_t LifeSeed(std::uint64_t seed, int life) {
    return SplitMix64(seed ^ SplitMix64(static_cast<std::uint64_t>(life) + 1u));
}

int RunSimulation(const Options& options) {
    if (options.autoplay.empty()) return Fail("--simulate needs --autoplay mixed|random|good|evil|hold");
    std::string error;
    std::vector<TreeLayer> tree = ReadJobTree(options.contentDir, error);
    if (tree.empty()) return Fail(error);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // At least one life is needed here, as the upper bound may not fall below 1. No process is
    // left without a life: 3 lives on 8 cores start 3 processes.
    const int processes = std::clamp(options.jobs > 0 ? options.jobs : static_cast<int>(cores), 1, options.simulate);

    std::error_code code;
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path(code) / ("lifepath-simulate-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch, code);
    if (code) return Fail("cannot make the scratch folder " + scratch.string() + ": " + code.message());

    std::fflush(nullptr);  // nothing buffered is written twice by the children
    std::vector<Child> children;
    for (int k = 0; k < processes; ++k) {
        int ends[2];
        if (::pipe(ends) != 0) return Fail(std::string("cannot open a pipe: ") + std::strerror(errno), 1);
        const pid_t pid = ::fork();
        if (pid < 0) return Fail(std::string("cannot start a process: ") + std::strerror(errno), 1);
        if (pid == 0) {
            ::close(ends[0]);
            // The fork also copied the read ends of the earlier workers' pipes. While a copy
            // stayed open, those workers would not notice on writing that the parent had gone.
            for (const Child& other : children) ::close(other.fd);
            PlayShare(options, k, processes, ends[1], scratch / std::to_string(k));
        }
        ::close(ends[1]);
        // The parent's write end is closed before the next fork, so no later worker inherits it.
        // The worker then holds the only one, and its exit brings the end of file.
        children.push_back({pid, ends[0], {}});
    }

    BalanceReport report(std::move(tree), options.autoplay, options.seed);
    const auto started = std::chrono::steady_clock::now();
    auto lastProgress = started;
    int received = 0;
    bool broken = false;
    auto progress = [&](bool last) {
        const auto now = std::chrono::steady_clock::now();
        if (!last && std::chrono::duration<double>(now - lastProgress).count() < kProgressEverySeconds) return;
        lastProgress = now;
        const double seconds = std::chrono::duration<double>(now - started).count();
        std::fprintf(stderr, "simulate: %d/%d lives, %.1f s, %.1f lives/s over %d processes\n", received,
                     options.simulate, seconds, seconds > 0.0 ? received / seconds : 0.0, processes);
    };
    std::size_t open = children.size();
    while (open > 0) {
        // Both lists are rebuilt each round and run in step: waiting[i] belongs to owners[i]. The
        // pointers hold because `children` no longer grows.
        std::vector<pollfd> waiting;
        std::vector<Child*> owners;
        for (Child& child : children) {
            if (child.fd < 0) continue;
            waiting.push_back({child.fd, POLLIN, 0});
            owners.push_back(&child);
        }
        // The half-second timeout lets the progress line move on while no life ends. After an
        // interruption the revents are still 0, so the loop below passes over every pipe.
        if (::poll(waiting.data(), waiting.size(), 500) < 0 && errno != EINTR) break;
        for (std::size_t i = 0; i < waiting.size(); ++i) {
            if ((waiting[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
            Child& child = *owners[i];
            char buffer[4096];
            const ssize_t got = ::read(child.fd, buffer, sizeof(buffer));
            if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            // End of file or a read error retires the pipe. A line left unfinished in `pending` is
            // dropped and shows up as a missing life in the final count.
            if (got <= 0) {
                ::close(child.fd);
                child.fd = -1;
                --open;
                continue;
            }
            child.pending.append(buffer, static_cast<std::size_t>(got));
            // One read may bring several lines or a piece of one: "a\nb\nc" yields a and b, and c
            // waits for the next read.
            for (std::size_t end; (end = child.pending.find('\n')) != std::string::npos;) {
                const std::string line = child.pending.substr(0, end);
                child.pending.erase(0, end + 1);
                std::string why;
                if (const std::optional<LifeRecord> record = LifeRecord::FromLine(line, why)) {
                    report.Add(*record);
                    ++received;
                } else {
                    std::fprintf(stderr, "lifepath: a process sent %s: \"%.80s\"\n", why.c_str(), line.c_str());
                    broken = true;
                }
            }
        }
        progress(false);
    }
    // Waiting comes after the reading, because a worker blocked on a full pipe would never exit.
    for (const Child& child : children) {
        int status = 0;
        while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) broken = true;
    }
    std::filesystem::remove_all(scratch, code);
    progress(true);

    // The table is printed even when lives were lost; only the exit code and the message on stderr
    // tell of it.
    std::fputs(report.Text().c_str(), stdout);
    std::fflush(stdout);
    if (options.report && !report.Write(*options.report, error)) return Fail(error);
    if (broken || report.Lives() != options.simulate) {
        return Fail(std::to_string(options.simulate - report.Lives()) + " of " + std::to_string(options.simulate) +
                        " lives were lost (a process failed)",
                    1);
    }
    return 0;
}

}  // namespace LifepathApp
