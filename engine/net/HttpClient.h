#pragma once
// The platform's HTTP client, on libcurl. Calls run on a worker thread of the client,
// so sending never blocks the caller; finished calls wait in a queue until the owner
// calls Poll() (once per frame, on the main thread), which runs their completions
// there. TLS peer and host verification are always on; redirects are not followed
// (a 3xx answer comes back as it is).
//
// Send, Cancel, Poll and the settings belong to the owning thread. Destroying the
// client abandons the calls in flight: their completions never run. It waits a quarter
// second at most, even while curl is stuck in a name look-up (the worker then ends alone).
//
// All calls share one name and connection cache. A host whose name did not resolve is
// remembered for a short while: calls to it meanwhile fail at once with the same error,
// without a look-up, and the first call after that tries again.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace Engine {

class HttpClient {
public:
    using RequestId = std::uint64_t;
    using Completion = std::function<void(const HttpResponse&)>;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // How long a failed name look-up is remembered.
    static constexpr std::chrono::seconds kUnresolvedMemory{30};

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Trusts the certificate authorities in this PEM file in place of the system's
    // bundle file (the system's certificate folder stays trusted). Applies to calls
    // sent afterwards; an empty path returns to the system bundle.
    void SetCaFile(std::filesystem::path path);
    const std::filesystem::path& CaFile() const;
    // The clock the remembered look-up failures are timed by (steady_clock by default).
    void SetClock(Clock clock);

    // Starts the call. The completion runs in a later Poll(), exactly once, unless the
    // call is cancelled or the client destroyed first. Never fails here: an unusable
    // request completes with status 0 and an error text.
    RequestId Send(HttpRequest request, Completion completion);
    // Stops the call; its completion never runs. False when the id is unknown or its
    // completion already ran.
    bool Cancel(RequestId id);

    // Runs the completions of every call that finished since the last Poll, in the
    // order they finished. A completion that throws is logged and the rest still run.
    // Returns how many ran.
    std::size_t Poll();
    // Calls sent whose completion has not run yet.
    std::size_t PendingCount() const;
    // Blocks until a finished call waits for Poll() or the time is up; true when one
    // waits. For tools and tests: a frame never waits here.
    bool WaitForCompleted(std::chrono::milliseconds timeout);

private:
    struct Worker;
    struct Unresolved {
        std::string error;
        std::chrono::steady_clock::time_point until;
    };
    // The remembered failure for the request's host, or null (forgetting expired ones).
    const Unresolved* RememberedFailure(const HttpRequest& request);

    std::shared_ptr<Worker> m_worker;  // shared with the worker thread
    std::thread m_thread;
    std::filesystem::path m_caFile;
    RequestId m_nextId = 1;
    std::unordered_map<RequestId, Completion> m_completions;
    Clock m_clock;
    std::unordered_map<std::string, Unresolved> m_unresolved;  // by lower-case host name
};

}  // namespace Engine
