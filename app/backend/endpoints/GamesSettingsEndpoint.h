#pragma once
// "games-settings": GET answers the game settings as the helper object "settings"
// (from the settings file, reread when it changes; see SettingsSource).

#include "app/backend/Endpoint.h"
#include "app/backend/SettingsSource.h"

namespace RefBackend {

class GamesSettingsEndpoint : public Endpoint {
public:
    explicit GamesSettingsEndpoint(SettingsSource& settings) : m_settings(settings) {}

    std::string_view Name() const override { return "games-settings"; }
    Answer Handle(const Call& call) override;

private:
    SettingsSource& m_settings;
};

}  // namespace RefBackend
