/*
 * Builds the analytics records: the constructors give the base schema an event name and set the
 * record's starting values under keys from Params. Popup, rewarded ad and generic records can also
 * be changed after construction through their setters. Values that need working out, such as the
 * screen size, device type and joined segment list, are derived here, so callers pass only raw
 * data.
 */
#include "core/analytics/schemas/AnalyticsSchemas.h"

#include <cmath>

#include "core/CoreVersion.h"

namespace ZBAnalytics {
namespace {
// Shared by the install and player-created records, so both report the same platform.
constexpr std::string_view kPlatform = "android";

// Turns the state into the word stored in the record; these words are data, so changing one
// changes what is reported.
std::string StateName(ZBCore::ProgressState state) {
    switch (state) {
        case ZBCore::ProgressState::START:
            return "start";
        case ZBCore::ProgressState::COMPLETE:
            return "complete";
        case ZBCore::ProgressState::FAIL:
            return "fail";
    }
    // Reached only by a number cast to the enum that matches none of its named values; it is then
    // reported as a start.
    return "start";
}
}  // namespace

PlayerPopupSchema::PlayerPopupSchema(std::string popupType)
    : OpenSchema("player_popup"), m_popupType(std::move(popupType)) {
    // Reads the member because the parameter has already been moved from in the initialiser list.
    Set(Params::APP_ACTION_TYPE, m_popupType);
}

void PlayerPopupSchema::SetCloseType(std::string closeType) {
    m_closeType = std::move(closeType);
    Set(Params::APP_ACTION_CONTEXT, m_closeType);
}

RewardAdOfferedSchema::RewardAdOfferedSchema() : OpenSchema("ad_reward_offered") {
    // Starts the count at 0, so a record for which no offer was counted still has a value.
    SetOfferedCount(0);
}

// Reads the count back from the record's own parameters instead of a separate member. A missing
// key or a value that is not a 32-bit integer gives 0.
std::int32_t RewardAdOfferedSchema::OfferedCount() const {
    const Engine::Json::Value* value = Find(Params::APP_AD_VALUE);
    const std::int32_t* count = value ? value->Get<std::int32_t>() : nullptr;
    return count ? *count : 0;
}

GameLevelProgressSchema::GameLevelProgressSchema(std::int32_t level, std::int32_t stage,
                                                 ZBCore::ProgressState progressState)
    : ClosedSchema("game_level_progress") {
    Set(Params::GAME_LEVEL_VALUE, level);
    Set(Params::GAME_STAGE_VALUE, stage);
    Set(Params::GAME_STAGE_CONTEXT, StateName(progressState));
}

// The typed setters below all end here, each with its own type word, so the same index can be used
// once per type: int 2 and string 2 have different keys.
void GenericEvent::SetGeneric(std::string_view typeWord, int index, Engine::Json::Value value) {
    // A position without a key has nowhere to go: the value is left out.
    const std::string key = Params::GenericKey(typeWord, index);
    if (!key.empty()) Set(key, std::move(value));
}

void GenericEvent::SetIntParam(int index, std::int32_t value) {
    SetGeneric("int", index, value);
}
void GenericEvent::SetFloatParam(int index, float value) {
    SetGeneric("float", index, value);
}
void GenericEvent::SetBoolParam(int index, bool value) {
    SetGeneric("bool", index, value);
}
void GenericEvent::SetStringParam(int index, std::string value) {
    SetGeneric("string", index, std::move(value));
}

PlayerInteractionSchema::PlayerInteractionSchema(std::string systemInteractWith, std::string interactionAction,
                                                 std::int32_t value)
    : ClosedSchema("player_interaction") {
    Set(Params::APP_ACTION_CONTEXT, std::move(systemInteractWith));
    Set(Params::APP_ACTION_TYPE, std::move(interactionAction));
    Set(Params::APP_ACTION_VALUE, value);
}

GameItemSchema::GameItemSchema(std::string itemID, std::int32_t quantity, std::string context)
    : ClosedSchema("game_item") {
    Set(Params::GAME_ITEM_CONTEXT, std::move(context));
    Set(Params::GAME_ITEM_TYPE, std::move(itemID));
    Set(Params::GAME_ITEM_VALUE, quantity);
}

SessionSchema::SessionSchema(State state) : ClosedSchema("app_session") {
    // Any state other than STARTED is written as ENDED.
    Set(Params::APP_ACTION_CONTEXT, state == State::STARTED ? "STARTED" : "ENDED");
}

PlayerInstallSchema::PlayerInstallSchema() : ClosedSchema("player_install") {
    Set(Params::GAME_DEVICE_PLATFORM, kPlatform);
    Set(Params::GAME_DEVICE_VERSION, ZBCore::APPLICATION_VERSION);
}

// Diagonal in inches: pixels by Pythagoras, divided by the DPI. 1080 x 2340 at 400 DPI is about
// 2577 pixels, so about 6.44 inches.
float PlayerCreatedSchema::ScreenSize(std::int32_t width, std::int32_t height, float dpi) {
    // Avoids dividing by zero when the DPI is unknown; the 0 then makes the device a MOBILE below.
    if (dpi == 0.0f) return 0.0f;
    // The squares are taken in double because a 32-bit integer product would overflow from a side
    // of 46341 pixels.
    const double w = width;
    const double h = height;
    return static_cast<float>(std::sqrt(w * w + h * h) / dpi);
}

PlayerCreatedSchema::PlayerCreatedSchema(const std::string& countryCode, const std::vector<std::string>& segmentIDs,
                                         const DeviceDescription& device)
    : ClosedSchema("player_created") {
    Set(Params::GAME_DEVICE_PLATFORM, kPlatform);
    Set(Params::GAME_DEVICE_VERSION, ZBCore::APPLICATION_VERSION);
    Set(Params::GAME_DEVICE_MODEL, device.model);
    Set(Params::GAME_DEVICE_OS, device.os);
    Set(Params::GAME_DEVICE_SCREEN_DPI, device.dpi);
    Set(Params::GAME_DEVICE_SCREEN_HEIGHT, device.screenHeight);
    Set(Params::GAME_DEVICE_SCREEN_WIDTH, device.screenWidth);
    Set(Params::GAME_DEVICE_SYSTEM_MEMORY, device.systemMemoryMB);
    Set(Params::GAME_DEVICE_PROCESSOR_TYPE, device.processorType);
    // An empty country code leaves the key out altogether, while the segment key below is set even
    // when the list is empty.
    if (!countryCode.empty()) Set(Params::GAME_DEVICE_COUNTRY, countryCode);
    std::string segments;
    for (const std::string& id : segmentIDs) {
        // The comma goes in only once there is text before it, so "a" and "b" become "a,b" with
        // none at the ends.
        if (!segments.empty()) segments += ",";
        segments += id;
    }
    Set(Params::GAME_SEGMENT_ID, segments);
    const float size = ScreenSize(device.screenWidth, device.screenHeight, device.dpi);
    Set(Params::GAME_DEVICE_SCREEN_SIZE, size);
    // Exactly 6.75 inches still counts as MOBILE. The 6.44 inch example above is a MOBILE; the
    // same pixels at 320 DPI give about 8.05 inches, a TABLET.
    Set(Params::GAME_DEVICE_TYPE, size > 6.75f ? "TABLET" : "MOBILE");
}

AdvertisingIDSchema::AdvertisingIDSchema(std::string id) : ClosedSchema("hashed_ad_id") {
    Set(Params::GAME_ADVERTISER_ID, std::move(id));
}

GameLoadedSchema::GameLoadedSchema(float settingsDuration, std::int32_t bootCount) : ClosedSchema("game_loaded") {
    Set(Params::GAME_SETTINGS_DURATION, settingsDuration);
    Set(Params::GAME_BOOT_COUNT, bootCount);
}

ProgressionSchema::ProgressionSchema(std::string itemName) : ClosedSchema("progression") {
    Set(Params::APP_ACTION_TYPE, std::move(itemName));
}

}  // namespace ZBAnalytics
