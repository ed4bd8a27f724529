#pragma once
// The small records of the game settings about the app itself: its store links, the
// loading wait on later boots, the connection rule, the mutation history defaults,
// the locale product code and the web image cache.

#include <cstdint>
#include <string>

#include "backend/documents/ServerObjectBase.h"

namespace ZBGameSettings::GameSettings {

using ZBServer::Requests::ServerObjectBase;

class ForceConnectionSettings : public ServerObjectBase {
public:
    std::int32_t showAfterXBoots = 0;
    std::int32_t showAfterXSessions = 0;
    std::int32_t showAfterXGames = 0;
    bool enabled = false;

protected:
    void AddMappings() override;
};

class OrvaneSettings : public ServerObjectBase {
public:
    std::string productCodeForLocaleIOS;

protected:
    void AddMappings() override;
};

// The force-upgrade pop-up opens appstoreAndroidURL.
class Links : public ServerObjectBase {
public:
    std::string appstoreIOSURL;
    std::string appstoreAndroidURL;
    std::string publishingLink;
    std::string publishingBannerURI;

protected:
    void AddMappings() override;
};

class LoadGameSettings : public ServerObjectBase {
public:
    std::int64_t timeoutOnSubsequentBoots = 1000;  // ms the loading gate waits on later boots

protected:
    void AddMappings() override;
};

class MutationHistorySettings : public ServerObjectBase {
public:
    std::int32_t defaultTimeOut = 10;
    std::int32_t defaultPositiveMutationsCount = 10;

protected:
    void AddMappings() override;
};

class WebImageSettings : public ServerObjectBase {
public:
    std::int64_t imageCacheTimeout = 0;

protected:
    void AddMappings() override;
};

}  // namespace ZBGameSettings::GameSettings
