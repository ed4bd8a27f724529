#pragma once
// The text of a key in the device's language, or `fallback` when no text service
// exists (tests and tools that build screens without the start-up). Quiet: screens
// built before or without localisation keep their author's wording.

#include <string>
#include <string_view>

namespace ZBLocalisation {

std::string LocalisedOr(std::string_view key, std::string_view fallback);

}  // namespace ZBLocalisation
