#pragma once
// A scene named in authored data (level lists). Only the name is kept: scenes are
// loaded by name through the world.
//
// Content: {"m_name": "StageBaby"}

#include <string>

namespace ZBGameplay {

struct SceneReference {
    std::string m_name;

    const std::string& GetName() const { return m_name; }
    // True when a name is given.
    bool Exists() const { return !m_name.empty(); }
};

}  // namespace ZBGameplay
