#pragma once
// The records this game sends. Each sets its own keys; the common ones come from the
// record manager.

#include <cstdint>
#include <string>
#include <vector>

#include "core/analytics/AnalyticsTypes.h"
#include "core/analytics/schemas/AnalyticsParams.h"
#include "core/analytics/schemas/BaseSchema.h"

namespace ZBAnalytics {

// Open while a pop-up is shown; its pop-up type is its join key.
class PlayerPopupSchema : public OpenSchema {
public:
    explicit PlayerPopupSchema(std::string popupType = {});
    void SetCloseType(std::string closeType);
    void SetValue(std::int32_t value) { Set(Params::APP_ACTION_VALUE, value); }
    void SetAppActionID(std::string id) { Set(Params::APP_ACTION_ID, std::move(id)); }
    bool HasSetCloseType() const { return !m_closeType.empty(); }
    std::string GetUniqueKeyForJoin() const override { return m_popupType; }

private:
    std::string m_popupType;
    std::string m_closeType;
};

// Counts the reward ads offered until it is sent.
class RewardAdOfferedSchema : public OpenSchema {
public:
    RewardAdOfferedSchema();
    std::int32_t OfferedCount() const;
    void SetOfferedCount(std::int32_t count) { Set(Params::APP_AD_VALUE, count); }
    bool RequiresJoinKey() const override { return false; }
    std::string GetUniqueKeyForJoin() const override { return EventName(); }
};

class GameLevelProgressSchema : public ClosedSchema {
public:
    GameLevelProgressSchema(std::int32_t level, std::int32_t stage, ZBCore::ProgressState progressState);
};

// A record of any name with up to five generic values of each type. Its join key is
// the one set, else its event name.
class GenericEvent : public OpenSchema {
public:
    GenericEvent() : OpenSchema(std::string()) {}
    void SetUniqueKeyForJoin(std::string key) { m_joinKey = std::move(key); }
    void SetIntParam(int index, std::int32_t value);
    void SetFloatParam(int index, float value);
    void SetBoolParam(int index, bool value);
    void SetStringParam(int index, std::string value);
    std::string GetUniqueKeyForJoin() const override { return m_joinKey.empty() ? EventName() : m_joinKey; }

private:
    void SetGeneric(std::string_view typeWord, int index, Engine::Json::Value value);
    std::string m_joinKey;
};

class PlayerInteractionSchema : public ClosedSchema {
public:
    PlayerInteractionSchema(std::string systemInteractWith, std::string interactionAction, std::int32_t value);
};

class GameItemSchema : public ClosedSchema {
public:
    GameItemSchema(std::string itemID, std::int32_t quantity, std::string context);
};

class SessionSchema : public ClosedSchema {
public:
    enum class State { STARTED, ENDED };
    explicit SessionSchema(State state);
};

class PlayerInstallSchema : public ClosedSchema {
public:
    PlayerInstallSchema();
};

// What the device says about itself, for the new player's record.
struct DeviceDescription {
    std::string model;
    std::string os;
    std::string processorType;
    float dpi = 0.0f;
    std::int32_t screenWidth = 0;   // pixels
    std::int32_t screenHeight = 0;  // pixels
    std::int32_t systemMemoryMB = 0;
};

class PlayerCreatedSchema : public ClosedSchema {
public:
    PlayerCreatedSchema(const std::string& countryCode, const std::vector<std::string>& segmentIDs,
                        const DeviceDescription& device = {});
    // Inches; 0 without a DPI.
    static float ScreenSize(std::int32_t width, std::int32_t height, float dpi);
};

class AdvertisingIDSchema : public ClosedSchema {
public:
    explicit AdvertisingIDSchema(std::string id);
};

class GameLoadedSchema : public ClosedSchema {
public:
    GameLoadedSchema(float settingsDuration, std::int32_t bootCount);
};

class ProgressionSchema : public ClosedSchema {
public:
    explicit ProgressionSchema(std::string itemName);
    void SetDescription(std::string description) { Set(Params::APP_ACTION_CONTEXT, std::move(description)); }
    void SetValue(std::int32_t value) { Set(Params::APP_ACTION_VALUE, value); }
};

}  // namespace ZBAnalytics
