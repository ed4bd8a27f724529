/*
 * Names the four outcomes of a video under fixed integer values, with missing internet kept apart
 * from other failures.
 */
#pragma once

namespace ZBCore {

enum class VideoResult : int { Failed = 0, FailedNoInternet = 1, Skipped = 2, Finished = 3 };

}  // namespace ZBCore
