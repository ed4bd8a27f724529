#pragma once
// One loaded language file: its declared id and version, the texts as a tree of
// groups mirroring the file's "text" object, and its arrays by dotted path.
//
// A file is refused whole (FromFileText answers nullopt with the reason) when it is
// not JSON, lacks "locale" or "text", or holds a value of the wrong kind anywhere:
// a half-read language would show a mix of texts and missing keys, while a refused
// one lets the caller fall back to a complete language.
//
// Look-ups take the key as a view and split it in place; the groups hash with a
// transparent hash, so a hit allocates nothing and answers a reference into the tree.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ZBLocalisation {

struct TextKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

struct TextGroup;

// A member of a group: a text, or a nested group (then `group` is set).
struct TextNode {
    std::string text;
    std::unique_ptr<TextGroup> group;
};

struct TextGroup {
    std::unordered_map<std::string, TextNode, TextKeyHash, std::equal_to<>> members;
};

class LocalisedLanguage {
public:
    // Bigger files are refused before they are parsed; nesting deeper is refused too.
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{4} * 1024 * 1024;
    static constexpr std::size_t MAX_DEPTH = 16;

    // Parses a language file. On failure `error` gets one line without the file name.
    static std::optional<LocalisedLanguage> FromFileText(std::string_view fileText, std::string* error = nullptr);

    // The text at a dotted key, or null when a part is missing, names a group where a
    // text is needed, or the last part names a group or array.
    const std::string* FindString(std::string_view key) const;
    // The array at a dotted key, or null.
    const std::vector<std::string>* FindArray(std::string_view key) const;
    // Whether the tree's top level has a member (text or group) or an array of that name.
    bool HasTopLevelMember(std::string_view name) const;

    // Every dotted key of a text, sorted (tooling and tests).
    std::vector<std::string> AllTextKeys() const;

    std::string m_id;
    std::int32_t m_version = 0;
    TextGroup m_strings;
    std::unordered_map<std::string, std::vector<std::string>, TextKeyHash, std::equal_to<>> m_arrays;
};

}  // namespace ZBLocalisation
