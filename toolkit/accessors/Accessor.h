#pragma once
// Accessor<T1, T2>: the base of a scene singleton T1 that owns an ordered list of T2
// and a saved position in it. Positions past the end loop over the whole list (or only
// its last m_loopLastX items), or clamp to the last item, or are taken as given.
//
//   class LevelThemes : public ZBGameplay::Accessor<LevelThemes, std::string> {
//       std::string SetIndexSaveKey() override { return "level_theme"; }
//   };
//   LevelThemes::Instance()->IncrementIndex(1);
//   const std::string* theme = LevelThemes::Instance()->GetCurrent();
//
// The position is saved as an integer: with m_useBuckets under the bucket key
// m_saveKey and sub-key m_saveSubKey (facade), otherwise in the plain preference store
// under m_saveKey followed by m_saveSubKey. Subclasses that override Init call the
// base's first.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/registry/Zemble.h"
#include "core/singleton/MonoSingleton.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/world/World.h"
#include "toolkit/extensions/PlayerPrefsExtension.h"

namespace ZBGameplay {

template <typename T1, typename T2>
class Accessor : public ZBCore::MonoSingleton<T1> {
public:
    // Takes the save key, sub-key and store choice from the overridables.
    void Init() override {
        m_saveKey = SetIndexSaveKey();
        m_saveSubKey = SetIndexSaveSubKey();
        m_useBuckets = UseBuckets();
    }

    void SetList(std::vector<T2> list) { m_list = std::move(list); }
    template <std::size_t N>
    void SetList(const T2 (&array)[N]) {
        m_list.assign(std::begin(array), std::end(array));
    }
    void Add(const std::vector<T2>& list) { m_list.insert(m_list.end(), list.begin(), list.end()); }
    void Add(const T2& item) { m_list.push_back(item); }
    // Removes the first occurrence of each item of `list`.
    void Remove(const std::vector<T2>& list) {
        for (const T2& item : list) Remove(item);
    }
    // Removes the first occurrence of `item`.
    void Remove(const T2& item) {
        const auto found = std::find(m_list.begin(), m_list.end(), item);
        if (found != m_list.end()) m_list.erase(found);
    }

    // A uniformly random item (the world's gameplay random source); null when empty.
    const T2* GetRandom() const {
        if (m_list.empty()) return nullptr;
        Engine::World* world = Engine::World::Active();
        const int pick = world ? world->Random().Range(0, static_cast<int>(m_list.size())) : 0;
        return &m_list[static_cast<std::size_t>(pick)];
    }

    // The saved position, `defaultValue` when none is saved.
    int GetIndex(int defaultValue) const {
        if (m_useBuckets) return ZBCore::Zemble::GetInt(m_saveKey, defaultValue, m_saveSubKey);
        Engine::PreferenceStore* store = PlayerPrefsExtension::Store("Accessor::GetIndex");
        return store ? store->GetInt(m_saveKey + m_saveSubKey, defaultValue) : defaultValue;
    }
    void SetIndex(int value) {
        if (m_useBuckets) {
            ZBCore::Zemble::SetInt(m_saveKey, value, m_saveSubKey);
        } else if (Engine::PreferenceStore* store = PlayerPrefsExtension::Store("Accessor::SetIndex")) {
            store->SetInt(m_saveKey + m_saveSubKey, value);
        }
    }
    // Saves the saved position (default 0) + `increment`.
    void IncrementIndex(int increment) { SetIndex(GetIndex(0) + increment); }
    // The item at the saved position (default 0); null where Get gives none.
    const T2* GetCurrent() const { return Get(GetIndex(0)); }
    const std::vector<T2>& GetList() const { return m_list; }

    // The item for a position, by the looping and clamping rules; null when the list is
    // empty or the position (taken as given) is outside it.
    const T2* Get(int index) const {
        const int position = Position(index);
        if (position < 0 || position >= static_cast<int>(m_list.size())) return nullptr;
        return &m_list[static_cast<std::size_t>(position)];
    }

    // Where Get(index) reads, or -1 for an empty list.
    int Position(int index) const {
        const int n = static_cast<int>(m_list.size());
        if (n == 0) return -1;
        if (m_loop) {
            int position = index;
            if (m_loopLastX == -1 || m_loopLastX < 1) {
                if (m_loopLastX != -1) {
                    Engine::Log::Error("Accessor", "m_loopLastX " + std::to_string(m_loopLastX) +
                                                       " is not valid (use -1 or at least 1): looping the whole list");
                }
                position = index % n;
            } else if (position > n - 1) {
                // Back by whole loops of the last X items.
                const int loops = (position - (n - 1) + m_loopLastX - 1) / m_loopLastX;
                position -= loops * m_loopLastX;
            }
            return std::clamp(position, 0, n - 1);
        }
        if (m_clamp) return std::min(index, n - 1);
        return index;
    }

    bool m_clamp = false;
    bool m_loop = true;
    std::int32_t m_loopLastX = -1;
    std::string m_saveKey;
    std::string m_saveSubKey;
    bool m_useBuckets = false;

protected:
    virtual std::string SetIndexSaveKey() { return {}; }
    virtual std::string SetIndexSaveSubKey() { return {}; }
    virtual bool UseBuckets() { return false; }

    std::vector<T2> m_list;
};

}  // namespace ZBGameplay
