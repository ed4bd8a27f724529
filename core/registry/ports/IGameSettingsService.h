#pragma once
// What the game settings group and the core's own services ask of the settings fetch
// (the settings layer implements it), so the core reaches the current settings
// without depending on that layer. Reading may start a refetch; it never blocks.

#include <cstdint>
#include <memory>
#include <optional>

#include "core/network/ForceConnectionSettings.h"

namespace ZBGameSettings::GameSettings {
class GameSettings;
}

namespace ZBCore {

class IGameSettingsService {
public:
    virtual ~IGameSettingsService() = default;
    // The current settings document; never null once the service is initialised.
    // Hold it only as long as it is needed: newer settings replace it as a whole.
    virtual std::shared_ptr<const ZBGameSettings::GameSettings::GameSettings> GetGameSettings() = 0;
    // The settings' force-connection record, or nothing when they carry none.
    virtual std::optional<ForceConnectionSettings> GetForceConnectionSettings() = 0;
    // loadGameSettings.timeoutOnSubsequentBoots in ms, or nothing without the record.
    virtual std::optional<std::int64_t> GetLoadGameSettingsTimeout() = 0;
};

}  // namespace ZBCore
