/*
 * Turns the JSON text of a language file into a LocalisedLanguage and answers dotted look-ups in
 * it. FromFileText checks size, id and version, then Walker copies the "text" object recursively:
 * texts and groups go into a tree, arrays into one flat map under their full path. FindString
 * therefore steps through the tree part by part, while FindArray needs a single look-up. The first
 * bad value ends the walk, and the half-filled object is dropped.
 */
#include "core/localisation/LocalisedLanguage.h"

#include <algorithm>

#include "core/save/SaveJsonReader.h"
#include "engine/json/JsonText.h"
#include "engine/log/Quoted.h"
#include "engine/text/Utf8.h"

namespace ZBLocalisation {
namespace {

using Engine::Json::Value;

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The empty path stands for the top level, so "Generic" gets no leading dot and "GameName" under
// it becomes "Generic.GameName".
std::string Joined(const std::string& path, const std::string& name) {
    return path.empty() ? name : path + "." + name;
}

class Walker {
public:
    explicit Walker(LocalisedLanguage& language) : m_language(language) {}

    // Fills `group` from `object`; false with m_error set at the first bad member.
    bool Fill(TextGroup& group, const Engine::Json::Object& object, const std::string& path, std::size_t depth) {
        // The "text" object itself is depth 1, so 16 levels pass and the 17th is refused. This
        // also bounds the recursion of Fill and CollectKeys.
        if (depth > LocalisedLanguage::MAX_DEPTH) {
            return Fail("\"text\" is nested deeper than " + std::to_string(LocalisedLanguage::MAX_DEPTH) + " at " +
                        Engine::Quoted(path));
        }
        for (const auto& [name, value] : object) {
            const std::string where = Joined(path, name);
            // Keys are split at dots, so a member named "a.b" could not be reached by FindString,
            // and its path would equal that of "b" inside "a".
            if (name.empty() || name.find('.') != std::string::npos) {
                return Fail("the member name " + Engine::Quoted(name) + " under " + Engine::Quoted(path) +
                            " is empty or holds a \".\"");
            }
            if (const std::string* text = value.AsString()) {
                if (!Engine::Utf8::IsWellFormed(*text)) return Fail(Engine::Quoted(where) + " is not valid UTF-8");
                group.members[name].text = *text;
            } else if (const Engine::Json::Array* array = value.AsArray()) {
                // Arrays bypass the tree, which is why FindString answers null for them. Clearing
                // first keeps a name met twice from appending to the earlier entries.
                std::vector<std::string>& entries = m_language.m_arrays[where];
                entries.clear();
                for (const Value& entry : *array) {
                    const std::string* text = entry.AsString();
                    if (!text) return Fail(Engine::Quoted(where) + " holds an entry that is not a text");
                    if (!Engine::Utf8::IsWellFormed(*text)) return Fail(Engine::Quoted(where) + " is not valid UTF-8");
                    entries.push_back(*text);
                }
            } else if (const Engine::Json::Object* nested = value.AsObject()) {
                TextNode& node = group.members[name];
                node.text.clear();
                node.group = std::make_unique<TextGroup>();
                // The inner call has already set m_error, so the failure passes up unchanged.
                if (!Fill(*node.group, *nested, where, depth + 1)) return false;
            } else {
                return Fail(Engine::Quoted(where) + " is neither a text, an array of texts nor a group");
            }
        }
        return true;
    }

    bool Fail(std::string message) {
        m_error = std::move(message);
        return false;
    }

    const std::string& Error() const { return m_error; }

private:
    LocalisedLanguage& m_language;
    std::string m_error;
};

// Arrays are not in the tree, so they yield no keys, and neither does an empty group.
void CollectKeys(const TextGroup& group, const std::string& path, std::vector<std::string>& keys) {
    for (const auto& [name, node] : group.members) {
        if (node.group) {
            CollectKeys(*node.group, Joined(path, name), keys);
        } else {
            keys.push_back(Joined(path, name));
        }
    }
}

}  // namespace

std::optional<LocalisedLanguage> LocalisedLanguage::FromFileText(std::string_view fileText, std::string* error) {
    auto fail = [&](std::string message) -> std::optional<LocalisedLanguage> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    if (fileText.size() > MAX_FILE_BYTES) {
        return fail("the file is larger than " + std::to_string(MAX_FILE_BYTES) + " bytes");
    }
    // A leading byte order mark is dropped before parsing, after the size test has counted it.
    if (fileText.starts_with(kBom)) fileText.remove_prefix(kBom.size());

    Engine::Json::ReadError readError;
    const std::optional<Value> document = ZBCore::ReadSaveJson(fileText, &readError);
    if (!document) {
        return fail("The text file is not in JSON format, line " + std::to_string(readError.line) + ", column " +
                    std::to_string(readError.column) + ": " + readError.message);
    }
    const Engine::Json::Object* root = document->AsObject();
    if (!root) return fail("the file is not a JSON object");

    LocalisedLanguage language;
    const Value* locale = root->Find("locale");
    if (!locale) return fail("no \"locale\"");
    if (!locale->AsString() || locale->AsString()->empty()) return fail("\"locale\" is not a non-empty text");
    language.m_id = *locale->AsString();

    if (const Value* version = root->Find("version")) {
        // A file without "version" keeps 0, so a positive version under the same id can replace it
        // in the manager.
        if (const auto* small = version->Get<std::int32_t>()) {
            language.m_version = *small;
        } else {
            return fail("\"version\" is not a 32-bit integer");
        }
    }

    const Value* text = root->Find("text");
    if (!text) return fail("no \"text\"");
    const Engine::Json::Object* texts = text->AsObject();
    if (!texts) return fail("\"text\" is not an object");

    Walker walker(language);
    if (!walker.Fill(language.m_strings, *texts, {}, 1)) return fail(walker.Error());
    return language;
}

// For "Generic.GameName" the first pass finds the dot at 7, enters the group "Generic" and leaves
// "GameName"; the second finds no dot, so substr takes the whole rest and its text is answered. An
// empty part, as in "Generic.", finds nothing because Fill refuses empty names.
const std::string* LocalisedLanguage::FindString(std::string_view key) const {
    const TextGroup* group = &m_strings;
    while (true) {
        const std::size_t dot = key.find('.');
        const std::string_view part = key.substr(0, dot);
        const auto found = group->members.find(part);
        if (found == group->members.end()) return nullptr;
        const TextNode& node = found->second;
        if (dot == std::string_view::npos) return node.group ? nullptr : &node.text;
        if (!node.group) return nullptr;
        group = node.group.get();
        key.remove_prefix(dot + 1);
    }
}

const std::vector<std::string>* LocalisedLanguage::FindArray(std::string_view key) const {
    const auto found = m_arrays.find(key);
    return found == m_arrays.end() ? nullptr : &found->second;
}

bool LocalisedLanguage::HasTopLevelMember(std::string_view name) const {
    return m_strings.members.find(name) != m_strings.members.end() || m_arrays.find(name) != m_arrays.end();
}

std::vector<std::string> LocalisedLanguage::AllTextKeys() const {
    std::vector<std::string> keys;
    CollectKeys(m_strings, {}, keys);
    // The hash maps have no fixed order, so sorting makes the result repeatable.
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace ZBLocalisation
