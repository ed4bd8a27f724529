/*
 * Gives tests a world they can fill with files, load scenes into, advance by frames or seconds and
 * search by object name. A world reads either a temporary folder of its own or a content folder
 * named by the test. The fixture part guards the order of destruction and reports a test that
 * skipped or outlived the fixture's TearDown.
 */
#include "tests/support/WorldFixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "engine/scene/Scene.h"
#include "engine/world/WorldSettings.h"

namespace TestSupport {

// m_root is read from m_temporary, so the folder must be constructed first.
TestWorld::TestWorld(std::uint64_t seed) : m_temporary(std::make_unique<TempDir>()), m_root(m_temporary->Path()) {
    Engine::WorldSettings settings;
    settings.contentRoot = m_root;
    settings.seed = seed;
    m_world = std::make_unique<Engine::World>(settings);
}

// No temporary folder is made here, so the caller's content stays on disk when the world goes.
TestWorld::TestWorld(std::filesystem::path contentRoot, std::uint64_t seed) : m_root(std::move(contentRoot)) {
    Engine::WorldSettings settings;
    settings.contentRoot = m_root;
    settings.seed = seed;
    m_world = std::make_unique<Engine::World>(settings);
}

// The world goes before its content folder.
TestWorld::~TestWorld() {
    m_world.reset();
}

void TestWorld::WriteFile(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // A failure ends this function alone; the test that called it continues.
    ASSERT_TRUE(out.good()) << "cannot write " << file;
}

void TestWorld::WriteScene(std::string_view name, std::string_view json) {
    WriteFile(m_root / "scenes" / (std::string(name) + ".json"), json);
}

void TestWorld::WriteResource(std::string_view path, std::string_view text, std::string_view extension) {
    WriteFile(m_root / "resources" / (std::string(path) + std::string(extension)), text);
}

// Additive loading keeps earlier scenes in place. A failed load is recorded without stopping the
// test, and the caller receives null.
Engine::Scene* TestWorld::LoadSceneJson(std::string_view json, std::string_view name) {
    Engine::Scene* scene = m_world->LoadSceneFromText(name, json, Engine::LoadSceneMode::Additive);
    if (!scene) ADD_FAILURE() << "scene \"" << name << "\" did not load";
    return scene;
}

void TestWorld::Step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) m_world->Tick(dt);
}

void TestWorld::StepSeconds(double seconds, double dt) {
    // The small slack stops rounding in the summed clock from costing an extra tick: 0.1 seconds
    // at 0.02 a tick should take five, not six. Unscaled time keeps a slowed or paused game clock
    // from stretching the wait.
    const double end = m_world->Time().UnscaledTimeAsDouble() + seconds - 1e-9;
    while (m_world->Time().UnscaledTimeAsDouble() < end) m_world->Tick(dt);
}

Engine::GameObject& TestWorld::Create(std::string name, Engine::Transform* parent) {
    return m_world->CreateGameObject(std::move(name), parent);
}

Engine::GameObject* TestWorld::Find(std::string_view name) {
    std::vector<Engine::Scene*> scenes = m_world->LoadedScenes();
    scenes.push_back(&m_world->PersistentScene());
    // The persistent scene comes last, so a match in a loaded scene wins over one there.
    for (Engine::Scene* scene : scenes) {
        std::vector<Engine::Transform*> stack;
        for (Engine::GameObject* root : scene->RootObjects()) stack.push_back(&root->GetTransform());
        // Depth first in child order, so the first match is the topmost.
        std::reverse(stack.begin(), stack.end());
        while (!stack.empty()) {
            Engine::Transform* node = stack.back();
            stack.pop_back();
            if (node->GetGameObject().Name() == name) return &node->GetGameObject();
            const auto& children = node->Children();
            // Pushed in reverse because the stack pops from the back, which makes the first child
            // the next one visited.
            for (auto child = children.rbegin(); child != children.rend(); ++child) stack.push_back(*child);
        }
    }
    return nullptr;
}

WorldFixture::~WorldFixture() {
    // A TearDown override that skipped the base's leaves the world to go after the
    // test's members: the ordering mistake this fixture exists to prevent.
    if (m_test) ADD_FAILURE() << "a TearDown override did not call WorldFixture::TearDown()";
}

TestWorld& WorldFixture::Test() {
    if (!m_test) {
        ADD_FAILURE() << "the world is used after WorldFixture::TearDown()";
        // There is no world left to return a reference to, so the process stops here.
        std::abort();
    }
    return *m_test;
}

}  // namespace TestSupport
