/*
 * Maps scene names and resource paths to files below the content root and turns .json resources
 * into cached assets and templates. LoadAsset and LoadTemplate run alike: cache first, then path
 * check, broken list, file lookup, parse and build, with the result cached last. Both can be
 * re-entered while they build, since LoadAsset reads fields through a ContentReader that holds
 * this library and LoadTemplate calls itself for nested instances; the loading sets stop loops.
 * The caches and sets are changed without a lock, so loads must not overlap on several threads.
 */
#include "engine/content/ContentLibrary.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentReader.h"
#include "engine/content/ContentText.h"
#include "engine/content/TemplateDocument.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

constexpr std::string_view kTag = "Content";
// Past the builder's own limit on nested children: deeper ones are never built.
constexpr int kMaxCollectDepth = 64;

bool IsRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// A relative path of plain segments: no "..", no ".", no empty segments, no backslashes.
bool IsPlainRelativePath(std::string_view path) {
    // Joining an absolute path with operator/ would discard the content root, hence the test for a
    // leading slash; a backslash is a separator on Windows and would slip past the split on '/'
    // below.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    if (path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The <= lets a trailing slash yield one last empty segment: for "a/", start goes 0, 2, and
    // the segment at 2 is empty, so the path is refused. For "a/b" start goes 0, 2, 4 and the loop
    // ends.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

// The resource paths of the {"template": path} instances in an object description and
// its children (not those inside the templates named: they collect their own).
void CollectInstancePaths(const ContentValue& description, std::set<std::string, std::less<>>& paths, int depth) {
    if (!description.is_object() || depth > kMaxCollectDepth) return;
    // An instance ends the walk: children next to "template" are not visited, and a value that is
    // not a string adds nothing.
    if (const auto source = description.find("template"); source != description.end()) {
        if (source->is_string()) paths.insert(source->get<std::string>());
        return;
    }
    const auto children = description.find("children");
    if (children == description.end() || !children->is_array()) return;
    for (const ContentValue& child : *children) CollectInstancePaths(child, paths, depth + 1);
}

}  // namespace

ContentLibrary::ContentLibrary(std::filesystem::path root) : m_root(std::move(root)) {}

bool ContentLibrary::IsValidResourcePath(std::string_view path) {
    if (IsPlainRelativePath(path)) return true;
    Log::Error(kTag, "invalid content path \"" + std::string(path) +
                         "\": use a relative path of names below the content folder, without \"..\"");
    return false;
}

bool ContentLibrary::SceneExists(std::string_view name) const {
    return IsPlainRelativePath(name) && IsRegularFile(m_root / "scenes" / (std::string(name) + ".json"));
}

std::optional<std::string> ContentLibrary::ReadScene(std::string_view name, std::string& displayName) const {
    displayName = "scenes/" + std::string(name) + ".json";
    if (!IsValidResourcePath(name)) return std::nullopt;
    const std::filesystem::path file = m_root / "scenes" / (std::string(name) + ".json");
    if (!IsRegularFile(file)) {
        Log::Error(kTag, displayName + ": no scene \"" + std::string(name) + "\" (looked for " + file.string() + ")");
        return std::nullopt;
    }
    std::optional<std::string> text = ReadTextFile(file.string());
    if (!text) Log::Error(kTag, displayName + ": cannot read the file");
    return text;
}

// Tries the path with .json added, then (unless jsonOnly) the path as written, then a file whose
// stem matches. It joins the path unchecked, so callers must test it first.
std::optional<std::filesystem::path> ContentLibrary::FindResourceFile(std::string_view path, bool jsonOnly) const {
    const std::filesystem::path base = m_root / "resources" / std::filesystem::path(path);
    std::filesystem::path json = base;
    // Appended rather than replaced: "maps/v1.2" becomes "maps/v1.2.json", where replace_extension
    // would give "maps/v1.json".
    json += ".json";
    if (IsRegularFile(json)) return json;
    if (jsonOnly) return std::nullopt;
    if (IsRegularFile(base)) return base;
    // Any extension: the first matching file name in sorted order, so the choice is stable.
    std::error_code error;
    const std::filesystem::path folder = base.parent_path();
    if (!std::filesystem::is_directory(folder, error)) return std::nullopt;
    std::vector<std::filesystem::path> matches;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // stem() drops only the last extension: with intro.txt and intro.md in the folder, "intro"
        // picks intro.md, while intro.en.txt has the stem "intro.en" and does not match.
        if (entry.is_regular_file(error) && entry.path().stem() == base.filename()) matches.push_back(entry.path());
    }
    if (matches.empty()) return std::nullopt;
    std::sort(matches.begin(), matches.end());
    return matches.front();
}

bool ContentLibrary::ResourceExists(std::string_view path) const {
    return IsPlainRelativePath(path) && FindResourceFile(path, false).has_value();
}

std::set<std::string, std::less<>> ContentLibrary::ResourceNames(std::string_view folder) const {
    std::set<std::string, std::less<>> names;
    if (!folder.empty() && !IsPlainRelativePath(folder)) return names;
    std::error_code error;
    const std::filesystem::path directory = m_root / "resources" / std::filesystem::path(folder);
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        if (!entry.is_regular_file(error)) continue;
        // By its name without the extension, or with it (FindResourceFile's rules).
        names.insert(entry.path().stem().string());
        names.insert(entry.path().filename().string());
    }
    return names;
}

std::optional<std::string> ContentLibrary::LoadText(std::string_view path) const {
    if (!IsValidResourcePath(path)) return std::nullopt;
    const std::optional<std::filesystem::path> file = FindResourceFile(path, false);
    if (!file) return std::nullopt;
    std::optional<std::string> text = ReadTextFile(file->string());
    if (!text) Log::Error(kTag, "resources/" + std::string(path) + ": cannot read the file");
    return text;
}

std::shared_ptr<void> ContentLibrary::LoadAsset(std::string_view path, std::type_index typeIndex) {
    // The type is part of the key, so one file read as two record types gives two objects, and the
    // void pointer that Load casts was created for that same type.
    const auto key = std::make_pair(std::string(path), typeIndex);
    if (const auto cached = m_assets.find(key); cached != m_assets.end()) return cached->second;
    const ContentType* type = ComponentRegistry::Instance().Find(typeIndex);
    if (!type || type->isComponent) {
        Log::Error(kTag, std::string("cannot load \"") + std::string(path) + "\": type " + typeIndex.name() +
                             " is not registered as a record (RegisterRecord)");
        return nullptr;
    }
    if (!IsValidResourcePath(path)) return nullptr;
    // Shared with LoadTemplate: a path marked by either loader is refused by both, and nothing
    // clears the mark.
    if (m_brokenFiles.contains(path)) return nullptr;  // logged when it was first read
    const std::optional<std::filesystem::path> file = FindResourceFile(path, true);
    if (!file) return nullptr;
    const std::string display = "resources/" + std::string(path) + ".json";
    // An asset is cached only after its fields are read, so a load of the same path from within
    // them gets past the cache and is caught here. If a names b and b names a, the inner load of a
    // returns null. The set holds paths without types, so asking for another record type is caught
    // too.
    if (m_loadingAssets.contains(path)) {
        Log::Error(kTag, display + ": the asset refers to itself (directly or through other assets)");
        return nullptr;
    }
    const std::optional<std::string> text = ReadTextFile(file->string());
    if (!text) {
        Log::Error(kTag, display + ": cannot read the file");
        return nullptr;
    }
    const std::optional<ContentValue> value = ParseContent(*text, display);
    if (!value) {
        m_brokenFiles.emplace(path);
        return nullptr;
    }
    if (!value->is_object()) {
        Log::Error(kTag, display + ": a configuration asset is one object of " + type->name + " fields");
        m_brokenFiles.emplace(path);
        return nullptr;
    }
    std::shared_ptr<void> asset = type->create();
    m_loadingAssets.emplace(path);
    // The id map is null because an asset file holds no objects; ResolveObject then reports a
    // {"ref": id}.
    ContentReader reader(*this, display, nullptr);
    // Field errors are only logged, so an asset with some bad fields is still cached and returned.
    reader.ApplyFields(*type, asset.get(), *value);
    m_loadingAssets.erase(m_loadingAssets.find(path));
    m_assets.emplace(key, asset);
    return asset;
}

TemplateRef ContentLibrary::LoadTemplate(std::string_view path) {
    if (const auto cached = m_templates.find(path); cached != m_templates.end()) {
        return TemplateRef(std::string(path), cached->second);
    }
    if (!IsValidResourcePath(path)) return {};
    if (m_brokenFiles.contains(path)) return {};  // logged when it was first read
    const std::optional<std::filesystem::path> file = FindResourceFile(path, true);
    if (!file) return {};
    const std::string display = "resources/" + std::string(path) + ".json";
    const std::optional<std::string> text = ReadTextFile(file->string());
    if (!text) {
        Log::Error(kTag, display + ": cannot read the file");
        return {};
    }
    std::optional<ContentValue> value = ParseContent(*text, display);
    if (!value) {
        m_brokenFiles.emplace(path);
        return {};
    }
    // A template is one object; accept it bare, or as the only entry of "objects".
    ContentValue root;
    if (value->is_object() && !value->contains("objects")) {
        root = std::move(*value);
    } else {
        const ContentValue* objects = value->is_array() ? &*value : nullptr;
        // operator[] would insert a missing key, but an object only gets here when it contains
        // "objects". If that is no array, the pointer stays null and the file is refused.
        if (value->is_object() && (*value)["objects"].is_array()) objects = &(*value)["objects"];
        if (!objects || objects->empty() || !(*objects)[0].is_object()) {
            Log::Error(kTag, display + ": a template holds one root object");
            m_brokenFiles.emplace(path);
            return {};
        }
        if (objects->size() > 1) {
            Log::Error(kTag, display + ": a template holds one root object; only the first is used");
        }
        root = (*objects)[0];
    }
    auto document = std::make_shared<TemplateDocument>(TemplateDocument{display, std::move(root), {}});
    // The templates it instantiates load with it. One that is being loaded further up
    // (a template that contains itself) is left to the builder, which reports the loop.
    const std::string key(path);
    // Must come before the recursion: if A instantiates B and B instantiates A, loading B finds A
    // in the set and skips it. B is then cached without A among its nested templates.
    m_loadingTemplates.insert(key);
    std::set<std::string, std::less<>> instanced;
    CollectInstancePaths(document->root, instanced, 0);
    for (const std::string& nested : instanced) {
        if (!IsPlainRelativePath(nested) || m_loadingTemplates.contains(nested)) continue;  // the builder reports it
        const TemplateRef loaded = LoadTemplate(nested);
        if (loaded) document->nested.emplace(nested, loaded.Document());
    }
    m_loadingTemplates.erase(key);
    // Has to precede the move in the return, which would leave a null pointer to cache.
    m_templates.emplace(key, document);
    return TemplateRef(key, std::move(document));
}

void ContentLibrary::UnloadUnusedAssets() {
    // A count of 1 means the cache holds the last pointer. Entries are tested in key order, so one
    // kept alive by an entry erased later in the pass stays until the next call.
    std::erase_if(m_assets, [](const auto& entry) { return entry.second.use_count() == 1; });
    std::erase_if(m_templates, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace Engine
