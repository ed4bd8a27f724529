#include "engine/content/ComponentRegistry.h"

#include "engine/log/Log.h"

namespace Engine {
namespace {
constexpr std::string_view kTag = "Content";
}  // namespace

const FieldBinding* ContentType::FindField(std::string_view fieldName) const {
    for (const FieldBinding& field : fields) {
        if (field.name == fieldName) return &field;
    }
    return nullptr;
}

const long long* EnumType::Find(std::string_view valueName) const {
    for (const auto& [name, value] : values) {
        if (name == valueName) return &value;
    }
    return nullptr;
}

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

ContentType* ComponentRegistry::Add(ContentType type) {
    std::string clash;
    {
        std::lock_guard lock(m_mutex);
        for (const auto& existing : m_types) {
            const bool sameName = existing->name == type.name;
            const bool sameType = existing->type == type.type;
            if (sameName && sameType) return nullptr;  // registered before: keep the first bindings
            if (sameName) {
                clash = "the content type name \"" + type.name +
                        "\" is registered for another C++ type; this registration and its fields are ignored";
                break;
            }
            if (sameType) {
                clash = "this C++ type is registered as \"" + existing->name + "\"; registering it as \"" + type.name +
                        "\" is ignored";
                break;
            }
        }
        if (clash.empty()) {
            m_types.push_back(std::make_unique<ContentType>(std::move(type)));
            return m_types.back().get();
        }
    }
    // Logged in every build: without it a release build silently loses the type's fields.
    Log::Error(kTag, clash);
    assert(false && "ComponentRegistry: a type name or C++ type is registered twice (see the log line above)");
    return nullptr;
}

void ComponentRegistry::AddEnum(std::type_index type, EnumType values) {
    std::lock_guard lock(m_mutex);
    for (const auto& [existing, names] : m_enums) {
        if (existing == type) return;
    }
    m_enums.emplace_back(type, std::make_unique<EnumType>(std::move(values)));
}

const ContentType* ComponentRegistry::Find(std::string_view name) const {
    std::lock_guard lock(m_mutex);
    for (const auto& type : m_types) {
        if (type->name == name) return type.get();
    }
    return nullptr;
}

const ContentType* ComponentRegistry::Find(std::type_index typeIndex) const {
    std::lock_guard lock(m_mutex);
    for (const auto& type : m_types) {
        if (type->type == typeIndex) return type.get();
    }
    return nullptr;
}

const EnumType* ComponentRegistry::FindEnum(std::type_index type) const {
    std::lock_guard lock(m_mutex);
    for (const auto& [existing, names] : m_enums) {
        if (existing == type) return names.get();
    }
    return nullptr;
}

}  // namespace Engine
