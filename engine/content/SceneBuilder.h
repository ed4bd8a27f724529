#pragma once
// Engine internal: builds the objects a content file describes. Building runs in three
// steps, like an editor's scene load: first every object, component and template
// instance of the file is made (no hooks), then every field is read (so {"ref": id}
// finds objects anywhere in the file, and "set" overrides of template instances apply
// after the template's own values), then the hooks run (Awake, OnEnable) for the
// active trees in file order.
//
// Object description keys: "id", "name", "tag", "layer" (name or index), "active",
// "position", "rotation" (Euler degrees), "scale" (all local), "components" (each
// {"type": "Name", "enabled": bool, <fields>}), "children". A template instance is
// {"template": "Path", "id", "name", "tag", "layer", "active", "position", "rotation",
// "scale", "set": {...}}, where each "set" key is "<Component>.<field>" on the instance
// root or "<child path>/<Component>.<field>" on a descendant (child path: names below
// the root, "Left/Sign"), or "<child path>/<property>" for name, tag, layer, active,
// position, rotation or scale. References in "set" values use the ids of the file that
// holds the instance.

#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentReader.h"
#include "engine/content/ContentValue.h"
#include "engine/math/MathTypes.h"

namespace Engine {

class Component;
class GameObject;
class Scene;
class Transform;
class World;
struct ContentType;
struct TemplateDocument;

class SceneBuilder {
public:
    explicit SceneBuilder(World& world);

    // The objects list of a scene file ({"objects": [...]} or a bare list), or null
    // after logging why the value is not a scene.
    static const ContentValue* SceneObjects(const ContentValue& file, const std::string& displayName);

    // Builds a scene file's objects into `scene`; hooks run before this returns.
    void BuildScene(const ContentValue& objects, const std::string& displayName, Scene& scene);
    // Builds a template under `parent` (or as a root of `scene`), placed at a world
    // pose when one is given; hooks run before this returns.
    GameObject* BuildTemplate(const std::shared_ptr<const TemplateDocument>& document, Scene& scene, Transform* parent,
                              const std::optional<std::pair<Vector3, Quaternion>>& worldPose);

private:
    struct IdSpace {
        std::string file;
        ContentReader::IdMap ids;
        const TemplateDocument* document;  // null for a scene file
    };
    struct PendingFields {
        Component* component;
        const ContentType* type;
        const ContentValue* fields;
        IdSpace* space;
        // Where errors say they are: the object's description and name (views into the
        // file), or for a "set" entry of an instance, its own words.
        const ContentValue* description;
        std::string_view name;
        std::string override;
    };

    GameObject* BuildObject(const ContentValue& description, IdSpace& space, Scene& scene, Transform* parent,
                            int depth);
    GameObject* BuildInstance(const ContentValue& description, IdSpace& outer, Scene& scene, Transform* parent,
                              int depth);
    void RegisterId(const ContentValue& description, GameObject& object, IdSpace& space, ContentReader& reader);
    bool ApplyProperty(GameObject& object, std::string_view key, const ContentValue& value, ContentReader& reader);
    void ApplyOverride(GameObject& root, const std::string& key, const ContentValue& value, IdSpace& outer,
                       const std::string& instance);
    void ApplyPendingFields();
    void Finish(const std::vector<GameObject*>& roots);
    IdSpace& NewSpace(std::string file, const TemplateDocument* document);

    World& m_world;
    std::vector<std::unique_ptr<IdSpace>> m_spaces;
    std::vector<std::shared_ptr<const TemplateDocument>> m_documents;  // kept alive while building
    std::deque<ContentValue> m_overrides;                              // synthesized {field: value} objects
    std::vector<PendingFields> m_pending;
    std::vector<GameObject*> m_built;
    int m_objectDepth = 0;  // of the children being built, below the build's roots
};

}  // namespace Engine
