/*
 * Turns a parsed scene or template into live objects. BuildScene and BuildTemplate walk the
 * descriptions through BuildObject, which recurses into children and passes template instances to
 * BuildInstance, which in turn calls BuildObject on the template's root. Names, poses and enabled
 * flags are set during that walk, while component fields are only queued in m_pending.
 * ApplyPendingFields then drains the queue in order, and Finish hands the new objects to the
 * lifecycle. Queue entries hold raw pointers into the JSON trees, id spaces and synthesized
 * overrides, so those must stay put until the queue is drained.
 */
#include "engine/content/SceneBuilder.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentField.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/TemplateDocument.h"
#include "engine/log/Log.h"
#include "engine/scene/LayerMask.h"
#include "engine/world/Lifecycle.h"
#include "engine/world/World.h"

namespace Engine {
namespace {

constexpr std::string_view kTag = "Content";
// Deeper nesting than this is almost surely a template that contains itself.
constexpr int kMaxTemplateDepth = 16;
// Children below children, across templates; authored trees stay well under it.
constexpr int kMaxObjectDepth = 32;
// Every object has its Transform; content sets it through the object's own keys.
constexpr std::string_view kTransform = "Transform";
constexpr std::string_view kTransformIsImplicit =
    "\"Transform\" is implicit: every object has one, so it is not listed as a component; its \"position\", "
    "\"rotation\" and \"scale\" are keys of the object";

// The members of an object description, without nlohmann's iteration proxy.
const ContentValue::object_t& MembersOf(const ContentValue& description) {
    // get_ptr answers null for a value that is not an object, so the caller must have checked
    // that. BuildObject does so first, and BuildInstance is reached only from there.
    return *description.get_ptr<const ContentValue::object_t*>();
}

// Must list the same keys as the branches of ApplyProperty: a key named only here would be
// accepted and do nothing, and one handled only there would be reported as unknown.
bool IsPropertyKey(std::string_view key) {
    return key == "name" || key == "tag" || key == "layer" || key == "active" || key == "position" ||
           key == "rotation" || key == "scale";
}

}  // namespace

SceneBuilder::SceneBuilder(World& world) : m_world(world) {}

// The result points into `file`, which has to outlive its use. Unknown keys beside a valid
// "objects" list are logged but do not stop the scene from loading.
const ContentValue* SceneBuilder::SceneObjects(const ContentValue& file, const std::string& displayName) {
    if (file.is_array()) return &file;
    if (file.is_object()) {
        const auto objects = file.find("objects");
        if (objects != file.end() && objects->is_array()) {
            for (const auto& [key, value] : file.items()) {
                if (key != "objects") Log::Error(kTag, displayName + ": unknown scene key \"" + key + "\"");
            }
            return &*objects;
        }
    }
    Log::Error(kTag, displayName + ": a scene is {\"objects\": [ ... ]}");
    return nullptr;
}

// Each space is its own heap allocation, so the returned reference and the pointers kept by
// readers and pending fields stay valid when m_spaces grows.
SceneBuilder::IdSpace& SceneBuilder::NewSpace(std::string file, const TemplateDocument* document) {
    m_spaces.push_back(std::make_unique<IdSpace>(IdSpace{std::move(file), {}, document}));
    return *m_spaces.back();
}

// `objects` must live until this returns, because queued fields point into it. A description that
// fails gives null and is left out of the roots; the others are still built. Depth starts at 0
// since no template has been entered yet.
void SceneBuilder::BuildScene(const ContentValue& objects, const std::string& displayName, Scene& scene) {
    IdSpace& space = NewSpace(displayName, nullptr);
    std::vector<GameObject*> roots;
    for (const ContentValue& description : objects) {
        if (GameObject* root = BuildObject(description, space, scene, nullptr, 0)) roots.push_back(root);
    }
    ApplyPendingFields();
    Finish(roots);
}

GameObject* SceneBuilder::BuildTemplate(const std::shared_ptr<const TemplateDocument>& document, Scene& scene,
                                        Transform* parent,
                                        const std::optional<std::pair<Vector3, Quaternion>>& worldPose) {
    // Taken before building, so the tree that names and queued fields point into cannot go away if
    // the caller drops its reference.
    m_documents.push_back(document);
    IdSpace& space = NewSpace(document->file, document.get());
    // Depth starts at 1 because this template already counts as one level towards
    // kMaxTemplateDepth.
    GameObject* root = BuildObject(document->root, space, scene, parent, 1);
    // Comes after BuildObject has applied the root's own position and rotation, so the given pose
    // replaces them, and before the hooks, so they see the final place.
    if (root && worldPose) root->GetTransform().SetPositionAndRotation(worldPose->first, worldPose->second);
    ApplyPendingFields();
    Finish(root ? std::vector<GameObject*>{root} : std::vector<GameObject*>{});
    return root;
}

// An object without an id is fine; it just cannot be referenced. On a duplicate, emplace keeps the
// first object, so references go on resolving to that one, while the second is still built.
void SceneBuilder::RegisterId(const ContentValue& description, GameObject& object, IdSpace& space,
                              ContentReader& reader) {
    const auto id = description.find("id");
    if (id == description.end()) return;
    const std::optional<std::string> key = ContentReader::IdKey(*id);
    if (!key) {
        ContentReader::Scope scope = reader.EnterField("id");
        reader.Expected("an id (integer or string)", *id);
        return;
    }
    if (!space.ids.emplace(*key, &object).second) reader.Error("duplicate id " + *key + " in this file");
}

// The result tells whether the key is a property, not whether its value was good. A bad value is
// logged here, leaves the object unchanged and still answers true, so the caller does not also
// report an unknown key.
bool SceneBuilder::ApplyProperty(GameObject& object, std::string_view key, const ContentValue& value,
                                 ContentReader& reader) {
    if (!IsPropertyKey(key)) return false;
    ContentReader::Scope scope = reader.EnterField(key);
    if (key == "name" || key == "tag") {
        std::string text;
        if (ContentField<std::string>::Read(value, text, reader)) {
            if (key == "name")
                object.SetName(std::move(text));
            else
                object.SetTag(std::move(text));
        }
    } else if (key == "layer") {
        if (value.is_string()) {
            const int layer = LayerMask::NameToLayer(value.get<std::string>());
            if (layer < 0) {
                reader.Error("unknown layer \"" + value.get<std::string>() + "\" (name it with LayerMask::Define)");
            } else {
                object.SetLayer(layer);
            }
        } else if (value.is_number_integer() && value.get<long long>() >= 0 &&
                   value.get<long long>() < LayerMask::kLayerCount) {
            // The range was checked as long long before this narrowing; 4294967297 read straight
            // as a 32-bit int could pass for layer 1.
            object.SetLayer(value.get<int>());
        } else {
            reader.Expected("a layer name or an index 0..31", value);
        }
    } else if (key == "active") {
        bool active = true;
        if (ContentField<bool>::Read(value, active, reader)) object.SetActive(active);
    } else if (key == "position") {
        Vector3 position;
        if (ContentField<Vector3>::Read(value, position, reader)) object.GetTransform().SetLocalPosition(position);
    } else if (key == "rotation") {
        Quaternion rotation;
        if (ContentField<Quaternion>::Read(value, rotation, reader)) object.GetTransform().SetLocalRotation(rotation);
    } else if (key == "scale") {
        Vector3 scale;
        if (ContentField<Vector3>::Read(value, scale, reader)) object.GetTransform().SetLocalScale(scale);
    }
    return true;
}

// Answers null only when nothing was made. Problems with single keys, components or children are
// logged and skipped, and the object is kept. `depth` counts templates entered, not parents;
// m_objectDepth counts those.
GameObject* SceneBuilder::BuildObject(const ContentValue& description, IdSpace& space, Scene& scene, Transform* parent,
                                      int depth) {
    if (!description.is_object()) {
        Log::Error(kTag, space.file + ": expected an object description, got " + ContentReader::Describe(description));
        return nullptr;
    }
    // One walk over the members finds the ones that shape the object.
    std::string_view name = "GameObject";
    const ContentValue* components = nullptr;
    const ContentValue* children = nullptr;
    for (const auto& [member, value] : MembersOf(description)) {
        const std::string_view key = member;
        // Handing over before CreateObject means a "template" key in any position, even last,
        // leaves no stray object behind. "components" or "children" beside it are then reported as
        // unknown instance keys.
        if (key == "template") return BuildInstance(description, space, scene, parent, depth);
        if (key == "name" && value.is_string()) {
            name = value.get_ref<const std::string&>();
        } else if (key == "components") {
            components = &value;
        } else if (key == "children") {
            children = &value;
        }
    }
    GameObject& object = m_world.InternalLifecycle().CreateObject(scene, std::string(name), parent, true);
    // Parents are added before their children, so m_built follows the order of creation.
    m_built.push_back(&object);
    ContentReader reader(m_world.Content(), space.file, &space.ids);
    reader.SetObject(description, name);
    RegisterId(description, object, space, reader);

    // The first walk passes over a "name" that is not a string and the object starts as
    // "GameObject"; here that value still reaches ApplyProperty and its field reader.
    for (const auto& [member, value] : MembersOf(description)) {
        const std::string_view key = member;
        if (key == "id" || key == "components" || key == "children") continue;
        if (!ApplyProperty(object, key, value, reader)) reader.Error("unknown object key \"" + member + "\"");
    }

    if (components) {
        if (!components->is_array()) {
            reader.Expected("a list of components", *components);
        } else {
            for (const ContentValue& entry : *components) {
                // For an entry that is not an object the iterator is only a placeholder; the
                // is_object test below comes first and keeps it from being dereferenced.
                const auto typeEntry = entry.is_object() ? entry.find("type") : entry.end();
                if (!entry.is_object() || typeEntry == entry.end() || !typeEntry->is_string()) {
                    reader.Expected("a component {\"type\": \"Name\", ...}", entry);
                    continue;
                }
                const std::string& typeName = typeEntry->get_ref<const std::string&>();
                if (typeName == kTransform) {
                    reader.Error(kTransformIsImplicit);
                    continue;
                }
                const ContentType* type = ComponentRegistry::Instance().Find(typeName);
                if (!type || !type->isComponent) {
                    reader.Error("unknown component type \"" + typeName + "\"");
                    continue;
                }
                // The component is added now and its fields wait, so a reference elsewhere in the
                // file can find it whatever the order of the objects.
                Component& component = type->addTo(object);
                if (const auto enabled = entry.find("enabled"); enabled != entry.end()) {
                    reader.SetComponent(typeName);
                    ContentReader::Scope scope = reader.EnterField("enabled");
                    bool flag = true;
                    if (ContentField<bool>::Read(*enabled, flag, reader)) component.SetEnabled(flag);
                    // The same reader goes on to the next entries and the children, whose errors
                    // would otherwise name this component.
                    reader.SetComponent({});
                }
                // Only pointers and views are stored: the entry, the description and the name stay
                // in the file's tree. A non-null description also marks this as a component entry
                // rather than a "set" override.
                m_pending.push_back({&component, type, &entry, &space, &description, name, {}});
            }
        }
    }

    if (children) {
        if (!children->is_array()) {
            reader.Expected("a list of child objects", *children);
        } else if (!children->empty() && m_objectDepth >= kMaxObjectDepth) {
            // The root's children are built with m_objectDepth at 1, so objects exist down to 32
            // levels below the root. One at level 32 is kept, but its own children are not built.
            reader.Error("children nested deeper than " + std::to_string(kMaxObjectDepth) +
                         " objects: the deeper ones are left out");
        } else {
            // A member rather than a parameter, so the count carries on through BuildInstance into
            // nested templates.
            ++m_objectDepth;
            for (const ContentValue& child : *children) BuildObject(child, space, scene, &object.GetTransform(), depth);
            --m_objectDepth;
        }
    }
    return &object;
}

// Layers an instance over its template: the template's own root is built first, then the
// instance's properties and "set" entries go on top. Each null return happens before an object
// exists, so a failed instance leaves nothing to undo.
GameObject* SceneBuilder::BuildInstance(const ContentValue& description, IdSpace& outer, Scene& scene,
                                        Transform* parent, int depth) {
    ContentReader reader(m_world.Content(), outer.file, &outer.ids);
    const ContentValue& source = description["template"];
    if (!source.is_string()) {
        reader.SetObject(description, "?");
        ContentReader::Scope scope = reader.EnterField("template");
        reader.Expected("a template resource path", source);
        return nullptr;
    }
    const std::string& path = source.get_ref<const std::string&>();
    // This name serves error messages only. Without a "name" key the object keeps the one from the
    // template's root, while messages show the path.
    std::string_view name = path;
    if (const auto given = description.find("name"); given != description.end() && given->is_string()) {
        name = given->get_ref<const std::string&>();
    }
    reader.SetObject(description, name);
    // Instances in a scene arrive with depth 0 and each template adds 1, so depths 0 to 15 are
    // built and the 17th level is refused. This ends the recursion for a template that contains
    // itself.
    if (depth >= kMaxTemplateDepth) {
        reader.Error("templates nested too deep (does \"" + path + "\" contain itself?)");
        return nullptr;
    }
    // Loaded with the template that holds the instance; a scene's are looked up.
    const TemplateDocument* document = outer.document ? outer.document->Nested(path) : nullptr;
    if (!document) {
        const TemplateRef loaded = m_world.Content().LoadTemplate(path);
        if (!loaded) {
            reader.Error("missing template \"" + path + "\"");
            return nullptr;
        }
        // `loaded` ends with this block, so the shared pointer is stored to keep the raw
        // `document` valid until the builder goes.
        m_documents.push_back(loaded.Document());
        document = loaded.Document().get();
    }
    // A fresh space for each instance lets one template appear many times without duplicate ids,
    // and its inner references resolve to its own copy.
    IdSpace& inner = NewSpace(document->file, document);
    GameObject* root = BuildObject(document->root, inner, scene, parent, depth + 1);
    if (!root) return nullptr;
    // Registered in the outer space, so the file holding the instance can refer to its root. Any
    // id the template gives that root stays in the inner space.
    RegisterId(description, *root, outer, reader);

    for (const auto& [member, value] : MembersOf(description)) {
        const std::string_view key = member;
        if (key == "id" || key == "template" || key == "set") continue;
        if (!ApplyProperty(*root, key, value, reader)) {
            reader.Error("unknown template instance key \"" + member + "\"");
        }
    }
    if (const auto overrides = description.find("set"); overrides != description.end()) {
        if (!overrides->is_object()) {
            ContentReader::Scope scope = reader.EnterField("set");
            reader.Expected("an object of overrides", *overrides);
        } else {
            const std::string where = ContentReader::DescribeObject(description, name);
            // BuildObject has already queued the template's fields, so these entries land behind
            // them in m_pending and win. With nested instances the inner "set" is queued first,
            // and the outermost value is applied last.
            for (const auto& [key, value] : overrides->items()) ApplyOverride(*root, key, value, outer, where);
        }
    }
    return root;
}

// Splits a key at its last slash, then the rest at its first dot: "Left/Sign/Label.text" gives
// path "Left/Sign", type "Label" and field "text". Dots in child names do no harm, since only the
// part after the slash is searched. A key that fails is logged and dropped without touching the
// others.
void SceneBuilder::ApplyOverride(GameObject& root, const std::string& key, const ContentValue& value, IdSpace& outer,
                                 const std::string& instance) {
    ContentReader reader(m_world.Content(), outer.file, &outer.ids);
    std::string where = instance + ", set \"" + key + "\"";
    reader.SetObject(where);
    const std::size_t slash = key.rfind('/');
    const std::string path = slash == std::string::npos ? std::string() : key.substr(0, slash);
    const std::string leaf = slash == std::string::npos ? key : key.substr(slash + 1);

    GameObject* target = &root;
    if (!path.empty()) {
        Transform* found = root.GetTransform().Find(path);
        if (!found) {
            reader.Error("the template has no object at \"" + path + "\"");
            return;
        }
        target = &found->GetGameObject();
    }
    const std::size_t dot = leaf.find('.');
    if (dot == std::string::npos) {
        // No dot means a property of the object itself, which is set at once instead of being
        // queued.
        if (!ApplyProperty(*target, leaf, value, reader)) reader.Error("unknown property \"" + leaf + "\"");
        return;
    }
    const std::string typeName = leaf.substr(0, dot);
    const std::string field = leaf.substr(dot + 1);
    if (typeName == kTransform) {
        reader.Error(kTransformIsImplicit);
        return;
    }
    const ContentType* type = ComponentRegistry::Instance().Find(typeName);
    if (!type || !type->isComponent) {
        reader.Error("unknown component type \"" + typeName + "\"");
        return;
    }
    Component* component = type->findOn(*target);
    if (!component) {
        reader.Error("object \"" + target->Name() + "\" has no " + typeName + " component");
        return;
    }
    // Like "enabled" in a component entry, this is a flag of the component and not a bound field,
    // so it is set directly and never reaches ApplyFields.
    if (field == "enabled") {
        reader.SetComponent(typeName);
        bool flag = true;
        if (ContentField<bool>::Read(value, flag, reader)) component->SetEnabled(flag);
        return;
    }
    // Wraps the value as a one-member object, such as {"text": "Exit"}, so ApplyFields can treat
    // it like a component entry. The deque matters: push_back leaves existing elements in place,
    // so pointers already in m_pending stay valid.
    m_overrides.push_back(ContentValue::object({{field, value}}));
    // The reader still views `where`, so moving it out has to be the last step. The text travels
    // with the entry because errors in the value appear only when the queue is drained.
    m_pending.push_back({component, type, &m_overrides.back(), &outer, nullptr, {}, std::move(where)});
}

// Must run after the whole tree is built, when the id maps are complete. Entries are applied in
// queue order, so a later one for the same field overwrites an earlier one.
void SceneBuilder::ApplyPendingFields() {
    static const std::vector<std::string_view> kReserved = {"type", "enabled"};
    static const std::vector<std::string_view> kNone;
    for (const PendingFields& pending : m_pending) {
        // Each entry gets a reader on its own space: a template's fields look up ids in that
        // instance, and "set" values look them up in the file that holds the instance.
        ContentReader reader(m_world.Content(), pending.space->file, &pending.space->ids);
        if (pending.description) {
            reader.SetObject(*pending.description, pending.name);
        } else {
            reader.SetObject(pending.override);
        }
        reader.SetComponent(pending.type->name);
        // A "set" entry is one field: "type" and "enabled" are not reserved in it.
        reader.ApplyFields(*pending.type, pending.type->asBound(*pending.component), *pending.fields,
                           pending.description ? kReserved : kNone);
    }
    // Emptied so that another build with this builder does not apply the same fields again.
    m_pending.clear();
}

// Call only after ApplyPendingFields, so that hooks find the fields filled in. m_built holds
// objects at all levels, while `roots` holds just the tops of the trees; clearing m_built keeps a
// later build from finishing them twice.
void SceneBuilder::Finish(const std::vector<GameObject*>& roots) {
    m_world.InternalLifecycle().FinishBuilding(m_built, roots);
    m_built.clear();
}

}  // namespace Engine
