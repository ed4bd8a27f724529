#pragma once
// The content below one content root (normally the repository's content/ folder):
//   scenes     content/scenes/<Name>.json, loaded by name through the world
//   resources  content/resources/<path>.<ext>, addressed by resource path: the path
//              below resources/ without its extension ("Prefabs/Screens/StartScreen")
// Templates and configuration assets are .json resources; text resources may have any
// extension. Loaded templates and assets are cached per path (and type) for the life of
// the library; a template loads the templates it instantiates with it. A resource path is relative and never climbs out
// of resources/ (".."): scene names and paths may come from remote level data, so they cannot name other files. The
// file format: object descriptions in SceneBuilder.h, field values in ContentField.h.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/content/TemplateRef.h"

namespace Engine {

struct TemplateDocument;

class ContentLibrary {
public:
    explicit ContentLibrary(std::filesystem::path root);
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;
    ~ContentLibrary() = default;

    const std::filesystem::path& Root() const { return m_root; }

    // Scene files.
    bool SceneExists(std::string_view name) const;
    // The file's text and its name for messages ("scenes/Main.json"); nullopt (logged)
    // when there is no such scene.
    std::optional<std::string> ReadScene(std::string_view name, std::string& displayName) const;

    // A configuration asset: a resource file holding one object of fields of the
    // registered record type T. Null when there is none at that path (not logged) or
    // when the file is broken (logged when first read); field errors are logged and
    // skipped.
    template <typename T>
    std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadAsset(path, std::type_index(typeid(T))));
    }
    std::shared_ptr<void> LoadAsset(std::string_view path, std::type_index type);
    // A template by resource path; empty (logged) when missing or broken.
    TemplateRef LoadTemplate(std::string_view path);
    // The text of a resource file of any extension; nullopt when there is none.
    std::optional<std::string> LoadText(std::string_view path) const;
    bool ResourceExists(std::string_view path) const;
    // The names that resolve to a resource file directly in `folder` (a resource path,
    // "" for resources/ itself): ResourceExists(folder + "/" + name) holds exactly for
    // them. One directory listing, for callers that look up many names in one folder.
    std::set<std::string, std::less<>> ResourceNames(std::string_view folder) const;
    // Drops cached templates and assets that nothing else holds any more.
    void UnloadUnusedAssets();

    // Whether `path` is a usable resource path (logged when not).
    static bool IsValidResourcePath(std::string_view path);

private:
    std::optional<std::filesystem::path> FindResourceFile(std::string_view path, bool jsonOnly) const;

    std::filesystem::path m_root;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> m_assets;
    std::map<std::string, std::shared_ptr<const TemplateDocument>, std::less<>> m_templates;
    std::set<std::string, std::less<>> m_loadingAssets;     // guards against assets that refer to themselves
    std::set<std::string, std::less<>> m_loadingTemplates;  // ... and templates that instantiate themselves
    std::set<std::string, std::less<>> m_brokenFiles;       // resource paths whose JSON is unusable: logged once
};

}  // namespace Engine
