/*
 * Holds the key strings under which analytics records store their values, so the schemas share one
 * spelling. Most keys are plain constants, and several are reused by different records with a
 * different meaning in each. The numbered generic keys are built on demand by GenericKey, which
 * answers an unusable position with an empty string that the caller has to check.
 */
#pragma once
// The parameter keys the records of this game set, and the generic positions.

#include <string>
#include <string_view>

namespace ZBAnalytics::Params {

// Its meaning depends on the record: how a popup was closed, the system a player interacted with,
// or STARTED and ENDED for a session.
inline constexpr std::string_view APP_ACTION_CONTEXT = "app_action_context";
inline constexpr std::string_view APP_ACTION_ID = "app_action_id";
// Carries the popup type, the interaction's action or the progression item's name, depending on
// the record.
inline constexpr std::string_view APP_ACTION_TYPE = "app_action_type";
inline constexpr std::string_view APP_ACTION_VALUE = "app_action_value";
// Read back as a 32-bit integer by RewardAdOfferedSchema::OfferedCount, so a value stored as
// another type counts as 0 there.
inline constexpr std::string_view APP_AD_VALUE = "app_ad_value";
inline constexpr std::string_view APP_INSTALL_ID = "app_install_id";
inline constexpr std::string_view APP_SESSION_ID = "app_session_id";
inline constexpr std::string_view EVENT_INFO_CREATED = "event_info_created";
inline constexpr std::string_view EVENT_INFO_SUBMITTED = "event_info_submitted";
inline constexpr std::string_view EVENT_INFO_TIMEZONE_OFFSET = "event_info_timezone_offset";
inline constexpr std::string_view EVENT_INFO_TYPE = "event_info_type";
inline constexpr std::string_view EVENT_JOIN_ID = "event_join_id";
inline constexpr std::string_view GAME_ADVERTISER_ID = "game_advertiser_id";
inline constexpr std::string_view GAME_BOOT_COUNT = "game_boot_count";
inline constexpr std::string_view GAME_DEVICE_COUNTRY = "game_device_country";
inline constexpr std::string_view GAME_DEVICE_MODEL = "game_device_model";
inline constexpr std::string_view GAME_DEVICE_OS = "game_device_os";
inline constexpr std::string_view GAME_DEVICE_PLATFORM = "game_device_platform";
inline constexpr std::string_view GAME_DEVICE_PROCESSOR_TYPE = "game_device_processor_type";
inline constexpr std::string_view GAME_DEVICE_SCREEN_DPI = "game_device_screen_dpi";
inline constexpr std::string_view GAME_DEVICE_SCREEN_HEIGHT = "game_device_screen_height";
// The screen diagonal in inches, worked out from the width, height and DPI, and 0 when the DPI is
// 0.
inline constexpr std::string_view GAME_DEVICE_SCREEN_SIZE = "game_device_screen_size";
inline constexpr std::string_view GAME_DEVICE_SCREEN_WIDTH = "game_device_screen_width";
inline constexpr std::string_view GAME_DEVICE_SYSTEM_MEMORY = "game_device_system_memory";
// TABLET or MOBILE, decided from the screen size alone.
inline constexpr std::string_view GAME_DEVICE_TYPE = "game_device_type";
// Filled with the application's version; the operating system goes under GAME_DEVICE_OS.
inline constexpr std::string_view GAME_DEVICE_VERSION = "game_device_version";
inline constexpr std::string_view GAME_INFO_ID = "game_info_id";
inline constexpr std::string_view GAME_ITEM_CONTEXT = "game_item_context";
inline constexpr std::string_view GAME_ITEM_TYPE = "game_item_type";
inline constexpr std::string_view GAME_ITEM_VALUE = "game_item_value";
inline constexpr std::string_view GAME_LEVEL_VALUE = "game_level_value";
inline constexpr std::string_view GAME_PLAYER_ID = "game_player_id";
// One string with all the segment ids joined by commas, empty when there are none.
inline constexpr std::string_view GAME_SEGMENT_ID = "game_segment_id";
inline constexpr std::string_view GAME_SESSION_ID = "game_session_id";
inline constexpr std::string_view GAME_SETTINGS_DURATION = "game_settings_duration";
inline constexpr std::string_view GAME_STAGE_CONTEXT = "game_stage_context";
inline constexpr std::string_view GAME_STAGE_VALUE = "game_stage_value";
inline constexpr std::string_view GAME_VENDOR_ID = "game_vendor_id";
// Our own key: each record's unique id, so a record sent twice (a retry after a lost
// answer) is stored once.
inline constexpr std::string_view EVENT_INFO_ID = "event_info_id";

// "generic_<type word>_<position>"; positions 0 to 4 have keys, others none (empty).
inline std::string GenericKey(std::string_view typeWord, int position) {
    // For example, "int" with position 3 gives "generic_int_3", while -1 and 5 both give an empty
    // string.
    if (position < 0 || position > 4) return {};
    return "generic_" + std::string(typeWord) + "_" + std::to_string(position);
}

}  // namespace ZBAnalytics::Params
