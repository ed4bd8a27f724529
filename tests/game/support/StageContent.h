#pragma once
// Small content for the session's tests: stage scenes of N chunks, the managers of
// the main scene (without the start-up), a level list and a runner template.

#include <fmt/format.h>

#include <string>
#include <vector>

namespace GameTestSupport {

constexpr float kChunkLength = 20.0f;

// A stage: a SceneRoot "<name>Root" with a PathChunksRoot of `chunks` chunks
// "Chunk0".. laid end to end along +z, each a 20-unit path that swings 2 units right
// on the way. The first chunk carries a spawn point unless told otherwise; the last
// carries the finish platform with "Heaven" and "Hell".
inline std::string StageJson(const std::string& name, int chunks, bool withSpawnPoint = true) {
    std::string children;
    int id = 10;
    for (int k = 0; k < chunks; ++k) {
        const int chunkId = id++;
        std::string extra;
        if (k == 0 && withSpawnPoint) {
            extra += fmt::format(R"(, {{"id": {}, "name": "SpawnPoint", "position": [0, 0, 1],
                                     "components": [{{"type": "SpawnPoint"}}]}})",
                                 id++);
        }
        std::string finish;
        if (k == chunks - 1) {
            const int heaven = id++;
            const int hell = id++;
            finish = fmt::format(R"(, {{"type": "EndChunkController", "m_heavenPlatform": {{"ref": {}}},
                                      "m_hellPlatform": {{"ref": {}}}}})",
                                 heaven, hell);
            extra += fmt::format(R"(, {{"id": {}, "name": "Heaven"}}, {{"id": {}, "name": "Hell"}})", heaven, hell);
        }
        if (!children.empty()) children += ",";
        children += fmt::format(
            R"({{"id": {0}, "name": "Chunk{1}", "position": [0, 0, {2}],
                 "components": [
                   {{"type": "PathSpline", "m_controlPoints": [
                      {{"m_position": [0, 0, 0]}}, {{"m_position": [2, 0, 10]}}, {{"m_position": [0, 0, 20]}}]}},
                   {{"type": "ProjectSceneRoot", "m_spline": {{"ref": {0}}}}}{3}],
                 "children": [{4}]}})",
            chunkId, k, static_cast<float>(k) * kChunkLength, finish, extra.empty() ? "" : extra.substr(1));
    }
    return fmt::format(R"({{"objects": [{{"id": 1, "name": "{0}Root",
        "components": [{{"type": "SceneRoot", "m_endPosition": [0, 0, {1}]}}],
        "children": [{{"id": 2, "name": "PathChunks", "components": [{{"type": "PathChunksRoot"}}],
                      "children": [{2}]}}]}}]}})",
                       name, static_cast<float>(chunks) * kChunkLength, children);
}

// The session's managers under one active root, as the main scene has them once
// start-up switched the game on. The level order reads "Levels/Test".
inline std::string ManagersJson(const std::string& order = "LEVELS_WITH_STAGES") {
    return fmt::format(R"({{"objects": [{{"id": 1, "name": "Game", "children": [
        {{"id": 2, "name": "PathConnections"}},
        {{"id": 3, "name": "GameManager", "components": [{{"type": "GameManager", "m_pathConnectionsRoot": {{"ref": 2}}}}]}},
        {{"id": 4, "name": "LevelManager", "components": [{{"type": "LevelManager"}}]}},
        {{"id": 5, "name": "PlayerManager", "components": [{{"type": "PlayerManager"}}]}},
        {{"id": 6, "name": "SceneHandler", "components": [{{"type": "SceneHandler"}}]}},
        {{"id": 7, "name": "GameProgressManager", "components": [{{"type": "GameProgressManager"}}]}},
        {{"id": 8, "name": "LevelOrderManager", "components": [
            {{"type": "LevelOrderManager", "m_order": "{0}"}},
            {{"type": "LevelDataLocal", "m_loopedLevelBuffer": 99, "m_multiList": {{"resource": "Levels/Test"}}}}]}}
    ]}}]}})",
                       order);
}

// A multi-scene level list with one single-scene entry per name.
inline std::string LevelListJson(const std::vector<std::string>& scenes) {
    std::string levels;
    for (const std::string& scene : scenes) {
        if (!levels.empty()) levels += ",";
        levels += fmt::format(R"({{"clientId": "{0}", "scenes": [{{"m_name": "{0}"}}]}})", scene);
    }
    return fmt::format(R"({{"levels": [{}]}})", levels);
}

// The runner: its path follower and controller, nothing else.
constexpr const char* kRunnerTemplate =
    R"({"name": "Runner", "components": [{"type": "PlayerSplineController"}, {"type": "PlayerController"}]})";

}  // namespace GameTestSupport
