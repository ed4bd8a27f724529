#pragma once
// One stored preference: a key holds exactly one of these.

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace Engine {

using PreferenceValue = std::variant<int, float, std::string>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;
// Changes since the last flush; an empty value marks a deleted key.
using PreferenceChanges = std::map<std::string, std::optional<PreferenceValue>, std::less<>>;

}  // namespace Engine
