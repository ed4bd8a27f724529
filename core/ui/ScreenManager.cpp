/*
 * Builds screens under the root canvas and keeps them in a stack whose last entry is the top. Push
 * and replace calls go through MakeScreen, which takes a prepared copy when there is one, then
 * edit m_screenStack and end in Swap; PopScreen does the same without making anything. Screens
 * leaving the stack are gathered in m_screensToDestory and destroyed by Swap after the visible
 * screen has changed. Entries are references that read as null once their object is gone, so
 * lookups step over stale ones. SetRootCanvas has to come before the first push.
 */
#include "core/ui/ScreenManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>

#include "core/ui/Screen.h"
#include "engine/content/Resources.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/world/World.h"

namespace ZBUserInterface {
namespace {
constexpr std::string_view kTag = "ScreenManager";
}  // namespace

void ScreenManager::Init() {}

// Affects screens made from now on; those already on the stack are not moved to the new canvas.
void ScreenManager::SetRootCanvas(Engine::Canvas* canvas) {
    m_canvas = canvas;
    m_canvasScaler = canvas ? canvas->GetComponent<Engine::CanvasScaler>() : nullptr;
}

Engine::Canvas* ScreenManager::GetCanvas() const {
    return m_canvas.Get();
}

Engine::Vector2 ScreenManager::GetCanvasRefResolution() const {
    const Engine::CanvasScaler* scaler = m_canvasScaler.Get();
    return scaler ? scaler->ReferenceResolution() : Engine::Vector2(0.0f);
}

Engine::Vector2 ScreenManager::GetCanvasResolution() const {
    const Engine::Canvas* canvas = m_canvas.Get();
    return canvas ? canvas->CanvasSize() : Engine::Vector2(0.0f);
}

Engine::TemplateRef ScreenManager::LoadScreenTemplate(std::string_view screenDir) {
    // Resources logs the path when it does not resolve.
    return Engine::Resources::LoadTemplate(screenDir);
}

// Every failure is found here, before the caller touches the stack, so a null result leaves the
// old screen showing.
Screen* ScreenManager::MakeScreen(const Engine::TemplateRef& screen) {
    Engine::Canvas* canvas = m_canvas.Get();
    if (!canvas) {
        Engine::Log::Error(
            kTag, fmt::format("no root canvas: cannot show screen \"{}\" (call SetRootCanvas first)", screen.Path()));
        return nullptr;
    }
    if (!screen) {
        Engine::Log::Error(kTag, fmt::format("screen template not found: {}", screen.Path()));
        return nullptr;
    }
    if (Screen* prepared = TakePrepared(screen.Path())) {
        // Under the canvas it becomes active: it wakes now, as a new instance would.
        prepared->GetTransform().SetParent(&canvas->GetTransform(), false);
        return prepared;
    }
    return InstantiateScreen(screen, canvas->GetTransform(), "; it is not shown");
}

// Shared by shown screens, models and prepared screens. The parent decides whether the new
// instance wakes: under an inactive holder it stays dormant.
Screen* ScreenManager::InstantiateScreen(const Engine::TemplateRef& screen, Engine::Transform& parent,
                                         std::string_view noScreenConsequence) {
    Engine::GameObject* instance = GetWorld().Instantiate(screen, &parent);
    if (!instance) return nullptr;
    Screen* made = instance->GetComponent<Screen>();
    if (!made) {
        Engine::Log::Error(kTag,
                           fmt::format("template {} has no Screen component{}", screen.Path(), noScreenConsequence));
        // The instance is already in the scene, so it is removed here; made is null and is
        // returned as the failure.
        Engine::Object::Destroy(instance);
    }
    return made;
}

// Counts entries, stale ones included, so PopTop can still return null after this passes. Where
// asserts are compiled out, the false result makes the caller return null.
bool ScreenManager::RequireNonEmpty(const char* operation) const {
    if (!m_screenStack.empty()) return true;
    Engine::Log::Error(kTag, fmt::format("{}: the stack is empty", operation));
    assert(false && "ScreenManager: popping or replacing on an empty stack (the stack is empty)");
    return false;
}

Screen* ScreenManager::PopTop() {
    // Entries whose object went some other way (a scene unload) are skipped.
    while (!m_screenStack.empty()) {
        // The reference is copied before pop_back, which destroys the entry it came from.
        Engine::Ref<Screen> top = m_screenStack.back();
        m_screenStack.pop_back();
        if (top) return top.Get();
    }
    return nullptr;
}

// Looks past stale entries as PopTop does, but leaves them in the stack.
Screen* ScreenManager::GetCurrentScreen() const {
    for (auto it = m_screenStack.rbegin(); it != m_screenStack.rend(); ++it) {
        if (Screen* screen = it->Get()) return screen;
    }
    return nullptr;
}

void ScreenManager::QueueForDestruction(Screen* screen) {
    if (screen) m_screensToDestory.emplace_back(screen);
}

Screen* ScreenManager::PushScreen(std::string_view screenDir, bool pushBehind) {
    return PushScreen(LoadScreenTemplate(screenDir), pushBehind);
}

Screen* ScreenManager::PushScreen(const Engine::TemplateRef& screen, bool pushBehind) {
    Screen* made = MakeScreen(screen);
    if (!made) return nullptr;
    Screen* previous = GetCurrentScreen();
    m_screenStack.emplace_back(made);
    // Taking the previous screen's sibling index puts the new one behind it: with the previous at
    // 2 and the new one at 5, the new one moves to 2.
    if (pushBehind && previous) made->GetTransform().SetSiblingIndex(previous->GetTransform().SiblingIndex());
    Swap(previous, made);
    return made;
}

Screen* ScreenManager::ReplaceScreen(std::string_view screenDir, bool pushBehind) {
    // Checked before loading, so a call on an empty stack does not load a template; the overload
    // checks again for callers that pass a handle.
    if (!RequireNonEmpty("ReplaceScreen")) return nullptr;
    return ReplaceScreen(LoadScreenTemplate(screenDir), pushBehind);
}

Screen* ScreenManager::ReplaceScreen(const Engine::TemplateRef& screen, bool pushBehind) {
    if (!RequireNonEmpty("ReplaceScreen")) return nullptr;
    Screen* made = MakeScreen(screen);
    if (!made) return nullptr;
    // When every entry is stale this empties the stack and gives null, and the new screen becomes
    // the sole entry.
    Screen* previous = PopTop();
    if (pushBehind && previous) made->GetTransform().SetSiblingIndex(previous->GetTransform().SiblingIndex());
    QueueForDestruction(previous);
    m_screenStack.emplace_back(made);
    Swap(previous, made);
    return made;
}

Screen* ScreenManager::ReplaceAllScreens(std::string_view screenDir) {
    return ReplaceScreenAtStackLevel(screenDir, 0);
}

Screen* ScreenManager::ReplaceAllScreens(const Engine::TemplateRef& screen) {
    return ReplaceScreenAtStackLevel(screen, 0);
}

Screen* ScreenManager::ReplaceScreenAtStackLevel(std::string_view screenDir, int stackLevel) {
    if (!RequireNonEmpty("ReplaceScreenAtStackLevel")) return nullptr;
    return ReplaceScreenAtStackLevel(LoadScreenTemplate(screenDir), stackLevel);
}

// The level counts entries kept from the bottom. With four screens and level 1, three are removed
// and the new one makes two. With two screens and level 5 nothing is removed, so the call acts
// like a push and the old top is just hidden.
Screen* ScreenManager::ReplaceScreenAtStackLevel(const Engine::TemplateRef& screen, int stackLevel) {
    assert(stackLevel >= 0 && "ReplaceScreenAtStackLevel: the level is a count of screens to keep (>= 0)");
    if (!RequireNonEmpty("ReplaceScreenAtStackLevel")) return nullptr;
    Screen* made = MakeScreen(screen);
    if (!made) return nullptr;
    // Read before the loop, because afterwards the old top may no longer be in the stack and Swap
    // still has to hide it.
    Screen* previous = GetCurrentScreen();
    // Where asserts are compiled out, a negative level counts as 0; cast directly it would become
    // a huge size and nothing would be removed.
    const std::size_t keep = static_cast<std::size_t>(std::max(stackLevel, 0));
    while (m_screenStack.size() > keep) {
        QueueForDestruction(m_screenStack.back().Get());
        m_screenStack.pop_back();
    }
    m_screenStack.emplace_back(made);
    Swap(previous, made);
    return made;
}

Screen* ScreenManager::PopScreen() {
    if (!RequireNonEmpty("PopScreen")) return nullptr;
    // PopTop runs before GetCurrentScreen, so next is the screen below the removed one, or null
    // when none is left.
    Screen* popped = PopTop();
    Screen* next = GetCurrentScreen();
    QueueForDestruction(popped);
    Swap(popped, next);
    return next;
}

// Either side may be null: previous on the first push, next after the last pop. The old screen is
// switched off before the new one is switched on, and queued screens are destroyed last, as
// previous is often one of them.
void ScreenManager::Swap(Screen* previous, Screen* next) {
    if (previous) previous->GetGameObject().SetActive(false);
    if (next) next->GetGameObject().SetActive(true);
    for (const Engine::Ref<Screen>& screen : m_screensToDestory) {
        if (Screen* doomed = screen.Get()) Engine::Object::Destroy(doomed->GetGameObject());
    }
    m_screensToDestory.clear();
}

// Callers asking for the same path share one copy, so a change made to it is seen by later calls.
Screen* ScreenManager::GetScreenModel(std::string_view templatePath) {
    for (const auto& [path, model] : m_screenModels) {
        if (path == templatePath && model) return model.Get();
    }
    const Engine::TemplateRef screen = LoadScreenTemplate(templatePath);
    if (!screen) return nullptr;
    // Under an inactive holder the copies never wake: they only show what the template holds.
    Screen* model = InstantiateScreen(screen, DormantHolder(m_modelRoot, "ScreenModels"), "");
    if (!model) return nullptr;
    // Reached with this path still listed only if its copy has been destroyed; dropping that entry
    // keeps one per path.
    std::erase_if(m_screenModels, [&](const auto& entry) { return entry.first == templatePath; });
    m_screenModels.emplace_back(std::string(templatePath), model);
    return model;
}

void ScreenManager::PrepareScreen(const Engine::TemplateRef& screen) {
    if (!screen) {
        Engine::Log::Error(kTag, fmt::format("screen template not found: {}", screen.Path()));
        return;
    }
    // Stale entries go first; otherwise a destroyed copy would match the path below and block a
    // new one.
    std::erase_if(m_prepared, [](const auto& entry) { return !entry.second; });
    for (const auto& [path, prepared] : m_prepared) {
        if (path == screen.Path()) return;
    }
    if (Screen* prepared =
            InstantiateScreen(screen, DormantHolder(m_preparedRoot, "PreparedScreens"), "; it is not shown")) {
        m_prepared.emplace_back(screen.Path(), prepared);
    }
}

Screen* ScreenManager::TakePrepared(const std::string& templatePath) {
    std::erase_if(m_prepared, [](const auto& entry) { return !entry.second; });
    const auto found = std::find_if(m_prepared.begin(), m_prepared.end(),
                                    [&](const auto& entry) { return entry.first == templatePath; });
    if (found == m_prepared.end()) return nullptr;
    // The pointer is read before the erase, which invalidates found. From here on the copy belongs
    // to the caller, and a second request for the path builds a new instance.
    Screen* prepared = found->second.Get();
    m_prepared.erase(found);
    return prepared;
}

// Creates the holder on first use, or again if it was destroyed, and stores it in the member
// passed in. It is switched off before anything is put under it, so the hooks of its children do
// not run.
Engine::Transform& ScreenManager::DormantHolder(Engine::Ref<Engine::GameObject>& holder, const char* name) {
    if (!holder) {
        Engine::GameObject& made = GetWorld().CreateGameObject(name, &GetTransform());
        made.SetActive(false);
        holder = &made;
    }
    return holder->GetTransform();
}

}  // namespace ZBUserInterface
