#pragma once
// How a job id reads on screen: the part after the first "." (the whole id without
// one), split into words at each capital that follows a lower-case letter or that
// starts a capitalised word, so runs of capitals stay together:
//   "Jobs.FireFighter" -> "Fire Fighter", "Jobs.TVHost" -> "TV Host".

#include <string>
#include <string_view>

namespace ZBGameplay {

std::string JobDisplayName(std::string_view jobId);

// The job's name in the player's language: the id is its localisation key; without a
// text service, JobDisplayName.
std::string LocalisedJobName(std::string_view jobId);

}  // namespace ZBGameplay
