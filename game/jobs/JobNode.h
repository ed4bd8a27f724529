#pragma once
// One job of the job tree: its id (also its localisation key, "Jobs.FireFighter"), its
// icon, its character model and its links into the next life stage.
//
// Content: {"name": "Jobs.Baby", "sprite": "JobSprites/Baby",
//           "characterModel": {"resource": "Prefabs/Characters/Baby"},
//           "connections": ["Jobs.Doctor", "Jobs.Artist", "Jobs.Hacker"]}

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/content/TemplateRef.h"

namespace ZBGameplay {

struct JobNode {
    static constexpr std::size_t CONNECTION_COUNT = 3;
    // Link indices: a moral, a neutral and an immoral life.
    static constexpr int POSITIVE = 0;
    static constexpr int NEUTRAL = 1;
    static constexpr int NEGATIVE = 2;

    std::string name;
    std::string sprite;                  // the icon's resource path; empty: none
    Engine::TemplateRef characterModel;  // empty: the runner shows its placeholder
    // Ids of the next jobs by link index; an empty or missing entry is no link.
    std::vector<std::string> connections = std::vector<std::string>(CONNECTION_COUNT);

    const std::string& ID() const { return name; }
    // The localised text of the id.
    std::string LocalisedName() const;
    // The id at link `index`, empty when there is none.
    const std::string& Connection(int index) const;
    // The number of non-empty links.
    int BranchCount() const;

    friend bool operator==(const JobNode& a, const JobNode& b) = default;
};

struct NodeLayer {
    std::string name;  // the layer's life stage ("BABY" ...)
    std::vector<JobNode> nodes;
};

}  // namespace ZBGameplay
