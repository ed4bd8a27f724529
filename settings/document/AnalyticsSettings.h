#pragma once
// The analytics records of the game settings: which events go to which providers,
// the structured-record stream, and the install-attribution tuning.

#include <cstdint>
#include <string>

#include "backend/documents/ServerObjectBase.h"

namespace ZBGameSettings::GameSettings {

using ZBServer::Requests::ServerArray;
using ZBServer::Requests::ServerObjectBase;
using ZBServer::Requests::ServerRef;

class AnalyticsSamplingSettings : public ServerObjectBase {
public:
    // One allow or deny list of events for some providers.
    class List : public ServerObjectBase {
    public:
        bool isWhiteList = false;
        ServerArray<std::string> providers;
        ServerArray<std::string> events;

    protected:
        void AddMappings() override;
    };

    ServerArray<std::string> orvaneMandatoryEvents;
    ServerArray<ServerRef<List>> samplingLists;

protected:
    void AddMappings() override;
};

class FirehoseSettings : public ServerObjectBase {
public:
    bool enabled = false;
    std::int32_t countToSend = 0;
    std::string apiEndPoint;

protected:
    void AddMappings() override;
};

class TenjinAttributionSettings : public ServerObjectBase {
public:
    std::int32_t attributionWindow = 0;
    std::string conversionMethod;
    ServerArray<float> conversionTable;
    float averageRVAdRevenue = 0.0f;
    float averageIntAdRevenue = 0.0f;

protected:
    void AddMappings() override;
};

}  // namespace ZBGameSettings::GameSettings
