#pragma once
// MonoSingleton<T>: the base of a scene singleton, a component of which one instance
// is live at a time and reachable from anywhere through T::Instance().
//
//   class SimpleBank : public ZBCore::MonoSingleton<SimpleBank> {
//       void Init() override { /* load the balance */ }
//   };
//   SimpleBank::Instance()->Add(10);
//
// An instance is adopted when it wakes while none is live, or when Instance() finds
// or creates it. Adoption keeps it across scene loads (when PerisistBetweenScenes()
// says so) and calls Init() once. Instance() with none live adopts the first loaded
// T (on an object that is switched on), else creates an object named after the type
// with a T. A T that wakes while another is live is a duplicate: it logs a warning and
// destroys itself (the component, not its object, which may carry other things).
// When the instance is destroyed the static is cleared, so a later Instance() makes
// a fresh one and every new world (every test) starts clean.
//
// Subclasses that override Awake or OnDestroy call the base's version first.

#include <typeinfo>

#include "core/singleton/MonoSingletonSupport.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/world/World.h"

namespace ZBCore {

template <typename T>
class MonoSingleton : public Engine::Component {
public:
    // The live instance; adopts or creates one when none is live. While the
    // application quits it answers what is live (possibly null) and creates nothing.
    static T* Instance();
    // Whether an instance is live now.
    static bool Exist() { return static_cast<bool>(s_instance); }

    // One-time set-up of the subclass, called when this instance is adopted.
    virtual void Init() {}
    // The subclass's statement that its instance survives scene loads.
    virtual bool PerisistBetweenScenes() const { return true; }

    // True when Instance() created this instance because none was loaded.
    bool isTemporaryInstance = false;

protected:
    MonoSingleton() = default;

    void Awake() override;
    void OnDestroy() override;

private:
    static void Adopt(T& instance);

    // NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): the one instance of each singleton
    inline static Engine::Ref<T> s_instance;
    inline static bool s_isInitialized = false;
    inline static bool s_isCreating = false;  // Instance() is adding a T to a new object
    // NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)
};

template <typename T>
T* MonoSingleton<T>::Instance() {
    if (T* live = s_instance.Get()) return live;
    if (SingletonSupport::IsQuitting()) return nullptr;
    Engine::World& world = *SingletonSupport::ActiveWorld();

    for (T* loaded : world.FindObjectsOfType<T>(true)) {
        if (!SingletonSupport::IsCandidate(*loaded)) continue;
        Adopt(*loaded);
        return loaded;
    }

    Engine::GameObject& object = world.CreateGameObject(SingletonSupport::ObjectNameFor(typeid(T)));
    s_isCreating = true;
    T& created = object.AddComponent<T>();  // its Awake adopts it
    s_isCreating = false;
    if (!s_instance) {
        created.isTemporaryInstance = true;
        Adopt(created);
    }
    return s_instance.Get();
}

template <typename T>
void MonoSingleton<T>::Awake() {
    if (T* live = s_instance.Get()) {
        if (live != this) {
            SingletonSupport::ReportDuplicate(*this, *live);
            Engine::Object::Destroy(this);
        }
        return;
    }
    if (SingletonSupport::IsQuitting()) return;
    isTemporaryInstance = s_isCreating;
    Adopt(static_cast<T&>(*this));
}

template <typename T>
void MonoSingleton<T>::OnDestroy() {
    if (s_instance.Get() != this) return;
    s_instance.Reset();
    s_isInitialized = false;
}

template <typename T>
void MonoSingleton<T>::Adopt(T& instance) {
    s_instance = Engine::Ref<T>(&instance);
    s_isInitialized = false;
    if (instance.PerisistBetweenScenes()) Engine::Object::DontDestroyOnLoad(&instance);
    instance.Init();
    s_isInitialized = true;
}

}  // namespace ZBCore
