/*
 * Keeps a process-wide table of named component operations and runs them for actions bound in
 * content. Reading an action resolves its target and checks the name against the table, so the
 * registration has to come before the content is read. Invoking looks the name up again and logs
 * if the target or operation is missing.
 */
#include "engine/ui/UIAction.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/content/ContentField.h"
#include "engine/log/Log.h"

namespace Engine {

namespace {

// The type serves only to spot duplicate registrations; whether an entry fits a component is
// decided by the call itself.
struct Entry {
    std::type_index type;
    std::string name;
    UIActionRegistry::Call call;
};

// Registrations happen at start-up; lookups on the main thread afterwards.
std::mutex& RegistryMutex() {
    // A function-local static is built on first use, so registering during static initialisation
    // of another source file works.
    static std::mutex mutex;
    return mutex;
}
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

// Returns copies, so callers can run them after the lock is released and later registrations
// cannot invalidate them.
std::vector<UIActionRegistry::Call> CallsNamed(std::string_view name) {
    const std::lock_guard lock(RegistryMutex());
    std::vector<UIActionRegistry::Call> calls;
    for (const Entry& entry : Entries()) {
        if (entry.name == name) calls.push_back(entry.call);
    }
    return calls;
}

}  // namespace

void UIActionRegistry::Register(std::type_index type, std::string name, Call call) {
    const std::lock_guard lock(RegistryMutex());
    auto& entries = Entries();
    const bool known = std::any_of(entries.begin(), entries.end(),
                                   [&](const Entry& entry) { return entry.type == type && entry.name == name; });
    // The first registration is kept; a repeat with a different call is dropped.
    if (!known) entries.push_back({type, std::move(name), std::move(call)});
}

bool UIActionRegistry::Has(Component& component, std::string_view name) {
    for (const Call& call : CallsNamed(name)) {
        if (call(component, false)) return true;
    }
    return false;
}

bool UIActionRegistry::Invoke(Component& component, std::string_view name) {
    // The lock is not held while the operation runs: it may register or invoke more.
    for (const Call& call : CallsNamed(name)) {
        // The probe with false tests only the type. Entries are tried in registration order, so if
        // a base and a derived type both register a name, the earlier one runs for a derived
        // component.
        if (call(component, false)) return call(component, true);
    }
    return false;
}

void UIAction::Invoke() const {
    Component* component = target.Get();
    if (!component) {
        Log::Warning("UI", fmt::format("action \"{}\": its target is gone", method));
        return;
    }
    if (!UIActionRegistry::Invoke(*component, method)) {
        Log::Error("UI", fmt::format("action \"{}\": {} on \"{}\" has no such operation", method, component->TypeName(),
                                     component->Name()));
    }
}

bool ContentField<UIAction>::Read(const ContentValue& value, UIAction& out, ContentReader& reader) {
    if (!value.is_object() || !value.contains("target") || !value.contains("method") || !value["method"].is_string()) {
        reader.Expected("an action {\"target\": {\"ref\": id, \"component\": \"Type\"}, \"method\": \"Name\"}", value);
        return false;
    }
    UIAction action;
    {
        ContentReader::Scope scope = reader.EnterField("target");
        if (!ContentField<Ref<Component>>::Read(value["target"], action.target, reader)) return false;
    }
    action.method = value["method"].get<std::string>();
    if (!UIActionRegistry::Has(*action.target, action.method)) {
        reader.Error(fmt::format("{} has no operation \"{}\" (register it with RegisterUIAction)",
                                 action.target->TypeName(), action.method));
        return false;
    }
    // Assigned only after every check has passed, so a failed read leaves the caller's action
    // unchanged.
    out = std::move(action);
    return true;
}

}  // namespace Engine
