/*
 * Turns screen ids into templates and hands them to the core screen stack. Push and replace
 * resolve the template first and the stack second, so a bad id or missing template is logged and
 * returns null before the stack is touched. Replace and pop also check the stack's depth.
 */
#include "game/screens/GameScreenManager.h"

#include "core/ui/ScreenManager.h"
#include "engine/content/Resources.h"
#include "engine/log/Log.h"

namespace ZBGameplay {
namespace {
constexpr std::string_view kTag = "GameScreenManager";

bool IsScreen(GameScreenManager::ScreenID screen) {
    // A negative id becomes a huge unsigned value, so one upper bound rejects both ends: with 8
    // entries, ids 1 to 7 pass, while -1, 0 and 8 fail.
    const auto index = static_cast<std::size_t>(screen);
    return index > 0 && index < GameScreenManager::ScreenDir.size();
}

// The screen's template, or an empty one (logged) when the id names no screen or its
// template does not resolve.
Engine::TemplateRef TemplateFor(GameScreenManager::ScreenID screen, const char* operation) {
    if (!IsScreen(screen)) {
        Engine::Log::Error(
            kTag, std::string(operation) + ": no screen for id " + std::to_string(static_cast<std::int32_t>(screen)));
        return {};
    }
    // The id has been checked by now, so this is a real template path and not the "NONE"
    // placeholder.
    const std::string path = GameScreenManager::GetScreenDir(screen);
    Engine::TemplateRef found = Engine::Resources::LoadTemplate(path);
    if (!found) Engine::Log::Error(kTag, "screen template not found: " + path);
    return found;
}

ZBUserInterface::ScreenManager* Stack(const char* operation) {
    ZBUserInterface::ScreenManager* manager = ZBUserInterface::ScreenManager::Instance();
    if (!manager) Engine::Log::Error(kTag, std::string(operation) + ": no screen manager (the game is quitting)");
    return manager;
}
}  // namespace

std::string GameScreenManager::GetScreenDir(ScreenID screen) {
    // Entry 0 doubles as the answer for invalid ids, which keeps the array access within bounds.
    return IsScreen(screen) ? ScreenDir[static_cast<std::size_t>(screen)] : ScreenDir[0];
}

void GameScreenManager::LoadScreens() {
    // Starts at 1 because entry 0 is a placeholder, not a resource path.
    for (std::size_t screen = 1; screen < ScreenDir.size(); ++screen)
        Engine::Resources::LoadTemplate(ScreenDir[screen]);
}

ZBUserInterface::Screen* GameScreenManager::PushScreen(ScreenID screen, bool pushBehind) {
    const Engine::TemplateRef found = TemplateFor(screen, "PushScreen");
    if (!found) return nullptr;
    ZBUserInterface::ScreenManager* manager = Stack("PushScreen");
    // Needs no depth check, unlike replace and pop: an empty stack can take a first screen.
    return manager ? manager->PushScreen(found, pushBehind) : nullptr;
}

ZBUserInterface::Screen* GameScreenManager::ReplaceScreen(ScreenID screen, bool pushBehind) {
    const Engine::TemplateRef found = TemplateFor(screen, "ReplaceScreen");
    if (!found) return nullptr;
    ZBUserInterface::ScreenManager* manager = Stack("ReplaceScreen");
    if (!manager) return nullptr;
    // Replacing needs a top screen to swap out; the template is already resolved here, so its path
    // can go into the message.
    if (manager->GetScreenStackCount() == 0) {
        Engine::Log::Error(kTag, "ReplaceScreen(" + found.Path() + "): the screen stack is empty");
        return nullptr;
    }
    return manager->ReplaceScreen(found, pushBehind);
}

ZBUserInterface::Screen* GameScreenManager::PopScreen() {
    ZBUserInterface::ScreenManager* manager = Stack("PopScreen");
    if (!manager) return nullptr;
    if (manager->GetScreenStackCount() == 0) {
        Engine::Log::Error(kTag, "PopScreen: the screen stack is empty");
        return nullptr;
    }
    return manager->PopScreen();
}

}  // namespace ZBGameplay
