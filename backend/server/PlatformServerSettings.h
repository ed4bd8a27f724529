#pragma once
// The request queue's settings for a running game: the platform's data folder,
// preferences, HTTP client and crash reporter, the base addresses from the
// configuration asset "Configs/ServerEnvironments", and the command line's
// "backend-url" (a whole test address, the local reference backend) when given.

#include <functional>
#include <string>

#include "backend/server/Server.h"

namespace Engine {
struct Platform;
}

namespace ZBServer::Server {

// `vendorId` answers the vendor id for crash reports; may be empty.
ServerSettings PlatformServerSettings(const Engine::Platform& platform, std::function<std::string()> vendorId);

}  // namespace ZBServer::Server
