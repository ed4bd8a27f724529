#pragma once
// 64-bit integers and booleans in the device's plain preference store (the active
// world's platform store, not the save buckets). A 64-bit value is kept as its decimal
// text; a boolean as the integer 1 or 0. Without a store (no platform) reads answer
// the default and writes are dropped, each logged.

#include <cstdint>
#include <string_view>

namespace Engine {
class PreferenceStore;
}

namespace ZBGameplay {

class PlayerPrefsExtension {
public:
    PlayerPrefsExtension() = delete;

    // The default for an empty or missing entry; 0 for text that is not a 64-bit integer.
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);
    static void SetLong(std::string_view key, std::int64_t value);
    // True exactly when the stored integer is 1; the default when there is none.
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetBool(std::string_view key, bool value);

    // The active world's preference store, or null (logged, naming `operation`).
    static Engine::PreferenceStore* Store(const char* operation);
};

}  // namespace ZBGameplay
