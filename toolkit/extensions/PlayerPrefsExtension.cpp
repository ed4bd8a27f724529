/*
 * Reads and writes typed values through the active world's preference store, which is looked up
 * again on each call through Store, so nothing is cached when the world changes. The getters and
 * setters differ only in how they encode the value.
 */
#include "toolkit/extensions/PlayerPrefsExtension.h"

#include <charconv>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/world/Platform.h"
#include "engine/world/World.h"

namespace ZBGameplay {

Engine::PreferenceStore* PlayerPrefsExtension::Store(const char* operation) {
    Engine::World* world = Engine::World::Active();
    Engine::Platform* platform = world ? world->Platform() : nullptr;
    if (platform && platform->preferences) return platform->preferences;
    Engine::Log::Error("PlayerPrefsExtension", std::string(operation) + ": no preference store (no platform)");
    return nullptr;
}

std::int64_t PlayerPrefsExtension::GetLong(std::string_view key, std::int64_t defaultValue) {
    Engine::PreferenceStore* store = Store("GetLong");
    if (!store) return defaultValue;
    const std::string text = store->GetString(key);
    if (text.empty()) return defaultValue;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing has to use up the whole text: "12abc" stops at the a and gives 0, not 12, and a
    // number too large for 64 bits also gives 0, not the default.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

void PlayerPrefsExtension::SetLong(std::string_view key, std::int64_t value) {
    if (Engine::PreferenceStore* store = Store("SetLong")) store->SetString(key, std::to_string(value));
}

bool PlayerPrefsExtension::GetBool(std::string_view key, bool defaultValue) {
    Engine::PreferenceStore* store = Store("GetBool");
    if (!store) return defaultValue;
    // The default goes in as 1 or 0 to survive the comparison; a stored 2 reads as false.
    return store->GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PlayerPrefsExtension::SetBool(std::string_view key, bool value) {
    if (Engine::PreferenceStore* store = Store("SetBool")) store->SetInt(key, value ? 1 : 0);
}

}  // namespace ZBGameplay
