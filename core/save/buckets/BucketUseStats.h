/*
 * Names the keys of the play statistics and hands them to the save code through the BucketBase
 * overrides. The type noted beside a key is a convention between its readers and writers, as the
 * constants themselves are plain text.
 */
#pragma once
// Save bucket of play statistics: session and boot counts, install and session times, versions.

#include <string_view>

#include "core/save/BucketBase.h"

namespace ZBCore {

class BucketUseStats : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_USE_STATS";
    static constexpr std::string_view SESSION_COUNT = "stats_session_count";                              // int
    static constexpr std::string_view BOOT_COUNT = "stats_boot_count";                                    // int
    // Counted apart from the overall session count, so the two keys can hold different values once
    // the version changes.
    static constexpr std::string_view SESSION_COUNT_THIS_VERSION = "stats_session_count_this_version";    // int
    static constexpr std::string_view BOOT_COUNT_THIS_VERSION = "stats_boot_count_this_version";          // int
    static constexpr std::string_view TOTAL_NUMBER_OF_PLAYS = "total_number_of_plays";                    // int
    static constexpr std::string_view INTERSTITIALS_WATCHED = "interstitials_watched";                    // int
    // Times are noted as long, unlike the int counters.
    static constexpr std::string_view INSTALL_TIME = "stats_install_time";                                // long
    static constexpr std::string_view SESSION_FINISHED_TIME_STAMP = "stats_session_finished_time_stamp";  // long
    static constexpr std::string_view ACCUMULATIVE_SESSION_TIME = "accumulative_session_time";            // long
    static constexpr std::string_view CURRENT_INSTALL_VERSION = "current_install_version";                // text
    static constexpr std::string_view ORIGINAL_INSTALL_VERSION = "original_install_version";              // text

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    // The view points at a string literal, so it stays valid for the whole run.
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace ZBCore
