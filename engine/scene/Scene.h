#pragma once
// A scene: a named set of objects loaded together, owned by the world. The scene owns
// its objects (children included); unloading it destroys them at the end of the frame.
// Objects kept across loads live in the world's persistent scene.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class World;

class Scene {
public:
    class ConstructKey {
        ConstructKey() = default;
        friend class World;
    };
    Scene(ConstructKey, World& world, std::string name, bool persistent);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_name; }
    World& GetWorld() const { return m_world; }
    // False once an unload was asked for (its objects go at the end of the frame).
    bool IsLoaded() const { return !m_unloading; }
    // The scene of objects kept across scene loads (DontDestroyOnLoad).
    bool IsPersistent() const { return m_persistent; }
    // Unique per world, in load order.
    std::int64_t Handle() const { return m_handle; }

    // Objects without a parent, in creation order.
    std::vector<GameObject*> RootObjects() const;
    std::size_t ObjectCount() const { return m_objects.size(); }

private:
    friend class World;
    friend class Lifecycle;

    World& m_world;
    std::string m_name;
    bool m_persistent;
    bool m_unloading = false;
    std::int64_t m_handle = 0;
    std::vector<std::unique_ptr<GameObject>> m_objects;
};

}  // namespace Engine
