/*
 * Reads materials and their property tables from JSON content. A material field is null, a
 * reference to a shared resource, or an inline object that becomes a new material of its own.
 * Problems are reported through the reader, and a read that returns false leaves the caller's
 * value as it was. Colour and float tables share one template that differs only in guarding the
 * main colour's name.
 */
#include "engine/render/MaterialContent.h"

#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/content/ContentField.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentReader.h"
#include "engine/render/Material.h"

namespace Engine {
namespace {

template <typename T>
bool ReadPropertyTable(const ContentValue& value, MaterialPropertyTable<T>& out, ContentReader& reader) {
    if (!value.is_object()) {
        reader.Expected("an object of named properties {\"_Name\": value, ...}", value);
        return false;
    }
    // Filled aside and moved over at the end, so the entries read replace the old table rather
    // than merge with it. A bad entry is left out and the rest still count.
    MaterialPropertyTable<T> table;
    for (const auto& [name, entry] : value.items()) {
        ContentReader::Scope scope = reader.EnterField(name);
        if constexpr (std::is_same_v<T, Color>) {
            // Material answers "_Color" from its own field before looking in the table, so an
            // entry stored here would never be read by name.
            if (name == "_Color") {
                reader.Error("the main colour is the material's \"color\" field; entry skipped");
                continue;
            }
        }
        T item{};
        if (ContentField<T>::Read(entry, item, reader)) table.Set(name, item);
    }
    out = std::move(table);
    return true;
}

}  // namespace

bool ContentField<MaterialPropertyTable<Color>>::Read(const ContentValue& value, MaterialPropertyTable<Color>& out,
                                                      ContentReader& reader) {
    return ReadPropertyTable(value, out, reader);
}

bool ContentField<MaterialPropertyTable<float>>::Read(const ContentValue& value, MaterialPropertyTable<float>& out,
                                                      ContentReader& reader) {
    return ReadPropertyTable(value, out, reader);
}

bool ContentField<std::shared_ptr<Material>>::Read(const ContentValue& value, std::shared_ptr<Material>& out,
                                                   ContentReader& reader) {
    if (value.is_null()) {
        // An explicit null succeeds and drops whatever material the field held.
        out.reset();
        return true;
    }
    if (!value.is_object()) {
        reader.Expected("a material: {\"resource\": \"Materials/Name\"} or {\"color\": ..., ...}", value);
        return false;
    }
    // A "resource" key decides the form: in {"resource": ..., "color": ...} this function does not
    // read the colour.
    if (value.contains("resource")) {
        const std::optional<std::string> path = Detail::ResourcePath(value, reader);
        if (!path) return false;
        std::shared_ptr<Material> material = reader.Library().Load<Material>(*path);
        if (!material) {
            reader.Error("missing material \"" + *path + "\"");
            return false;
        }
        out = std::move(material);
        return true;
    }
    auto material = std::make_shared<Material>();
    // The record is filled through an untyped pointer, so the type index must match the object
    // passed. Assigning afterwards keeps a half-read material out of the field.
    if (!reader.ReadRecord(value, std::type_index(typeid(Material)), material.get())) return false;
    out = std::move(material);
    return true;
}

}  // namespace Engine
