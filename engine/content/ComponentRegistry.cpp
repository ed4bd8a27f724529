/*
 * Stores what registration hands in and answers lookups by name or by C++ type while content is
 * read. A builder adds a type through Add, then appends field bindings to the entry it gets back;
 * a null entry makes the builder ignore them. One mutex guards the containers but not those later
 * appends, so registration has to finish before other threads read the type. Entries live on the
 * heap and are not removed here, so the pointers handed out outlast the lock.
 */
#include "engine/content/ComponentRegistry.h"

#include <fmt/format.h>

#include "engine/content/ContentReader.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

constexpr std::string_view kTag = "Content";

template <typename N>
void Report(ContentReader& reader, N value, N lowest, N highest, N kept) {
    reader.Error(fmt::format("{} is outside {} to {} - keeping {}", value, lowest, highest, kept));
}
}  // namespace

// RangeNumber in the header widens integers to 64 bits, so these overloads serve the narrower
// types too. Float has its own so that fmt prints 0.1f as 0.1 and not with the longer digits of
// its double value.
void Detail::ReportOutOfRange(ContentReader& reader, float value, float lowest, float highest, float kept) {
    Report(reader, value, lowest, highest, kept);
}
void Detail::ReportOutOfRange(ContentReader& reader, double value, double lowest, double highest, double kept) {
    Report(reader, value, lowest, highest, kept);
}
void Detail::ReportOutOfRange(ContentReader& reader, long long value, long long lowest, long long highest,
                              long long kept) {
    Report(reader, value, lowest, highest, kept);
}
void Detail::ReportOutOfRange(ContentReader& reader, unsigned long long value, unsigned long long lowest,
                              unsigned long long highest, unsigned long long kept) {
    Report(reader, value, lowest, highest, kept);
}

// The first match wins. Inherit appends base fields without looking for duplicates, so a field
// bound before it hides an inherited one of the same name.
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

// Compares whole values: with only 1 and 2 named, the combination 3 is not contained.
bool EnumType::Contains(long long value) const {
    for (const auto& [name, named] : values) {
        if (named == value) return true;
    }
    return false;
}

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

ContentType* ComponentRegistry::Add(ContentType type) {
    // Filled under the lock but reported after it, so logging and the assert run with the
    // non-recursive mutex released.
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
            // `type` is moved from here, so the two indexes below must take their keys from the
            // stored entry.
            m_types.push_back(std::make_unique<ContentType>(std::move(type)));
            ContentType* added = m_types.back().get();
            m_byName.emplace(added->name, added);
            m_byType.emplace(added->type, added);
            return added;
        }
    }
    // Logged in every build: without it a release build silently loses the type's fields.
    Log::Error(kTag, clash);
    assert(false && "ComponentRegistry: a type name or C++ type is registered twice (see the log line above)");
    return nullptr;
}

void ComponentRegistry::AddEnum(std::type_index type, EnumType values) {
    std::lock_guard lock(m_mutex);
    // The first registration of an enum stays; a repeat is dropped without comparing names or
    // values.
    for (const auto& [existing, names] : m_enums) {
        if (existing == type) return;
    }
    m_enums.emplace_back(type, std::make_unique<EnumType>(std::move(values)));
}

const ContentType* ComponentRegistry::Find(std::string_view name) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_byName.find(name);
    return found == m_byName.end() ? nullptr : found->second;
}

const ContentType* ComponentRegistry::Find(std::type_index typeIndex) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_byType.find(typeIndex);
    return found == m_byType.end() ? nullptr : found->second;
}

const EnumType* ComponentRegistry::FindEnum(std::type_index type) const {
    std::lock_guard lock(m_mutex);
    for (const auto& [existing, names] : m_enums) {
        if (existing == type) return names.get();
    }
    return nullptr;
}

}  // namespace Engine
