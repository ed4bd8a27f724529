/*
 * Models a creative as a tree: an XPromoCreative holds stages, and a Stage holds timers. All three
 * are full documents, so nested ones bind the header keys too. Kinds stay as the backend's text
 * here, and XPromoCreativeExtensions turns them into enums.
 */
#pragma once
// A cross-promotion creative ("xpromo_creative") with its stages and their timers.

#include <cstdint>
#include <string>

#include "backend/documents/ServerObjectDocument.h"

namespace ZBServer::Requests {

class Timer : public ServerObjectDocument {
public:
    // GetTimerValue looks for "close", "skip" or "duration" here, by exact match.
    std::string key;
    std::int32_t value = 0;

protected:
    void AddMappings() override {
        ServerObjectDocument::AddMappings();
        AddMapping("key", &Timer::key);
        AddMapping("value", &Timer::value);
    }
};

class Stage : public ServerObjectDocument {
public:
    std::string url;
    std::string assetType;
    // The array or a reference in it may be null, so test both before use, as GetTimerValue does.
    ServerArray<ServerRef<Timer>> timers;

protected:
    void AddMappings() override {
        ServerObjectDocument::AddMappings();
        AddMapping("url", &Stage::url);
        AddMapping("asset_type", &Stage::assetType);
        AddMapping("timers", &Stage::timers);
    }
};

class XPromoCreative : public ServerObjectDocument {
public:
    std::string name;
    std::string adType;
    std::string targetGameID;
    std::string orientation;
    ServerArray<ServerRef<Stage>> stages;

protected:
    void AddMappings() override {
        ServerObjectDocument::AddMappings();
        AddMapping("name", &XPromoCreative::name);
        AddMapping("ad_type", &XPromoCreative::adType);
        AddMapping("target_game_id", &XPromoCreative::targetGameID);
        AddMapping("orientation", &XPromoCreative::orientation);
        AddMapping("stages", &XPromoCreative::stages);
    }
};

}  // namespace ZBServer::Requests
