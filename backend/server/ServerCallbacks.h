#pragma once
// Calling a caller's callback from the request queue: an empty callback is skipped,
// and whatever it throws is logged and swallowed, so a faulty caller never breaks
// the queue or the other callers of the same call.

#include <exception>
#include <string>
#include <string_view>

#include "engine/log/Log.h"

namespace ZBServer::Server {

template <typename Callback, typename Argument>
void InvokeCallerCallback(const Callback& callback, const Argument& argument, std::string_view kind,
                          std::string_view uri) {
    if (!callback) return;
    const auto report = [&](std::string_view what) {
        Engine::Log::Error("Server", "a " + std::string(kind) + " callback of " + std::string(uri) +
                                         " threw: " + std::string(what) + "; the queue carries on");
    };
    try {
        callback(argument);
    } catch (const std::exception& error) {
        report(error.what());
    } catch (...) {
        report("an exception that is not a std::exception");
    }
}

}  // namespace ZBServer::Server
