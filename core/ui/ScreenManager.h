#pragma once
// The stack of full-screen views on the game's root canvas. A screen is made from a
// template by resource path (or a template handle) as a child of the root canvas;
// the top of the stack is the one visible screen.
//
//   ScreenManager::Instance()->SetRootCanvas(canvas);
//   ScreenManager::Instance()->PushScreen("Prefabs/Screens/StartScreen");
//
// Every operation makes the new screen first, then changes the stack, then swaps:
// the previous top is switched off, the new top switched on, and every screen that
// left the stack is destroyed. A screen left below a pushed one is only hidden and
// shows again once it is on top. A template that does not resolve (or has no Screen
// component) logs one error, changes nothing and answers null. Popping or replacing
// on an empty stack is a programming error.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/singleton/MonoSingleton.h"
#include "engine/content/TemplateRef.h"
#include "engine/math/MathTypes.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Canvas;
class CanvasScaler;
class GameObject;
}  // namespace Engine

namespace ZBUserInterface {

class Screen;

class ScreenManager : public ZBCore::MonoSingleton<ScreenManager> {
public:
    // Remembers the canvas and its scaler (null clears them).
    void SetRootCanvas(Engine::Canvas* canvas);
    Engine::Canvas* GetCanvas() const;
    // The scaler's reference resolution; zero without a scaler.
    Engine::Vector2 GetCanvasRefResolution() const;
    // The size of the canvas rectangle; zero without a canvas.
    Engine::Vector2 GetCanvasResolution() const;

    // Each answers the new screen, or null when it could not be made.
    Screen* PushScreen(std::string_view screenDir, bool pushBehind = false);
    Screen* PushScreen(const Engine::TemplateRef& screen, bool pushBehind = false);
    Screen* ReplaceScreen(std::string_view screenDir, bool pushBehind = false);
    Screen* ReplaceScreen(const Engine::TemplateRef& screen, bool pushBehind = false);
    // Replace at stack level 0: only the new screen remains.
    Screen* ReplaceAllScreens(std::string_view screenDir);
    Screen* ReplaceAllScreens(const Engine::TemplateRef& screen);
    // Removes screens until `stackLevel` remain, then pushes the new one.
    Screen* ReplaceScreenAtStackLevel(std::string_view screenDir, int stackLevel);
    Screen* ReplaceScreenAtStackLevel(const Engine::TemplateRef& screen, int stackLevel);
    // Removes the top; answers the screen now on top (null when the stack became empty).
    Screen* PopScreen();

    // Bottom first; the last entry is the top.
    const std::vector<Engine::Ref<Screen>>& GetScreenStack() const { return m_screenStack; }
    std::size_t GetScreenStackCount() const { return m_screenStack.size(); }
    // The top screen, or null when the stack is empty.
    Screen* GetCurrentScreen() const;
    // The Screen of the template at that resource path, as authored: a dormant copy
    // that never runs (no hooks) and is kept for later calls. Null when it does not resolve.
    Screen* GetScreenModel(std::string_view templatePath);
    // Builds the template's screen ahead, dormant under an inactive holder, so that showing
    // it later (push or replace) costs only its hooks, which then run with the state of that
    // moment. One is kept per template; showing it takes it.
    void PrepareScreen(const Engine::TemplateRef& screen);

    void Init() override;

private:
    Screen* MakeScreen(const Engine::TemplateRef& screen);
    // The instance's Screen; null (logged, the instance destroyed) when it has none.
    Screen* InstantiateScreen(const Engine::TemplateRef& screen, Engine::Transform& parent,
                              std::string_view noScreenConsequence);
    Screen* TakePrepared(const std::string& templatePath);
    Engine::Transform& DormantHolder(Engine::Ref<Engine::GameObject>& holder, const char* name);
    static Engine::TemplateRef LoadScreenTemplate(std::string_view screenDir);
    bool RequireNonEmpty(const char* operation) const;
    Screen* PopTop();
    void QueueForDestruction(Screen* screen);
    void Swap(Screen* previous, Screen* next);

    Engine::Ref<Engine::Canvas> m_canvas;
    Engine::Ref<Engine::CanvasScaler> m_canvasScaler;
    std::vector<Engine::Ref<Screen>> m_screenStack;
    std::vector<Engine::Ref<Screen>> m_screensToDestory;
    Engine::Ref<Engine::GameObject> m_modelRoot;  // inactive holder of GetScreenModel's copies
    std::vector<std::pair<std::string, Engine::Ref<Screen>>> m_screenModels;
    Engine::Ref<Engine::GameObject> m_preparedRoot;  // inactive holder of PrepareScreen's screens
    std::vector<std::pair<std::string, Engine::Ref<Screen>>> m_prepared;
};

}  // namespace ZBUserInterface
