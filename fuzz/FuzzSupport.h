#pragma once
// What every fuzz target needs: no log output, the input as text, and a way to report
// a broken property (what a writer wrote the reader could not read back, say).
//
// Built for libFuzzer, a broken property aborts, so libFuzzer keeps the input; built
// into the regression test (LIFEPATH_FUZZ_REGRESSION), it throws, so the test names
// the kept input and goes on with the others.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/log/LogText.h"

namespace FuzzSupport {

struct BrokenProperty : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Damaged input is logged at error level by design; millions of those lines would
// only slow the fuzzer down, so nothing is logged at all.
inline void SilenceLog() {
    Engine::Log::SetMinimumLevel(static_cast<Engine::LogLevel>(static_cast<int>(Engine::LogLevel::Error) + 1));
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

[[noreturn]] inline void Broken(std::string_view property, std::string_view detail = {}) {
    const std::string text = std::string(property) + (detail.empty() ? "" : ": " + Engine::EscapeLogText(detail));
#ifdef LIFEPATH_FUZZ_REGRESSION
    throw BrokenProperty(text);
#else
    std::fprintf(stderr, "fuzz: property broken: %s\n", text.c_str());
    std::abort();
#endif
}

inline void Expect(bool holds, std::string_view property, std::string_view detail = {}) {
    if (!holds) Broken(property, detail);
}

}  // namespace FuzzSupport
