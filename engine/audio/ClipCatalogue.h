#pragma once
// Where a clip's file is and how long it plays, for an output that does not decode
// sound. A clip is a resource path ("Sounds/GateGood") of a .wav or .ogg file below
// <content root>/resources. A clip without a file, or whose file cannot be read, is
// logged once with its path; asking again answers from memory.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class ClipCatalogue {
public:
    struct Entry {
        bool playable = false;         // a file that can be played was found
        std::optional<double> length;  // seconds, when the header tells (WAV)
    };

    explicit ClipCatalogue(std::filesystem::path contentRoot) : m_contentRoot(std::move(contentRoot)) {}

    const Entry& Find(std::string_view clip);

private:
    std::filesystem::path m_contentRoot;
    std::map<std::string, Entry, std::less<>> m_entries;
};

}  // namespace Engine
