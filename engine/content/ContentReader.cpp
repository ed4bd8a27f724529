/*
 * Applies the members of a JSON object to a registered type, each through its field binding, and
 * tracks the position in the file for error messages. EnterField and EnterIndex push a path
 * segment and the Scope they return pops it, so Error can name the exact spot at whatever depth it
 * is called. An unknown field is logged and the rest are still read.
 */
#include "engine/content/ContentReader.h"

#include <nlohmann/json.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace Engine {

ContentReader::ContentReader(ContentLibrary& library, std::string_view file, const IdMap* ids)
    : m_library(library), m_file(file), m_ids(ids) {}

// Pops the last segment whichever it is, so scopes must end in the reverse order of their
// creation. Keep the returned Scope in a named variable: a temporary would pop at once.
ContentReader::Scope::~Scope() {
    if (m_reader && !m_reader->m_path.empty()) m_reader->m_path.pop_back();
}

ContentReader::Scope ContentReader::EnterField(std::string_view name) {
    m_path.push_back({name, kNoIndex});
    return Scope(this);
}

ContentReader::Scope ContentReader::EnterIndex(std::size_t index) {
    m_path.push_back({{}, index});
    return Scope(this);
}

// Joins what is known with ": " first and ", " after that, for example: scenes/Main.json: object 7
// "Hall", component Door, field slots[2].name. An index follows its name without a dot.
std::string ContentReader::Location() const {
    std::string location(m_file);
    std::string_view separator = ": ";
    if (m_objectDescription) {
        location += separator;
        location += DescribeObject(*m_objectDescription, m_object);
        separator = ", ";
    } else if (!m_object.empty()) {
        location += separator;
        location += m_object;
        separator = ", ";
    }
    if (!m_component.empty()) {
        location += separator;
        location += "component ";
        location += m_component;
        separator = ", ";
    }
    if (!m_path.empty()) {
        std::string field;
        for (const Segment& segment : m_path) {
            if (segment.index != kNoIndex) {
                field += Concat({"[", std::to_string(segment.index), "]"});
            } else {
                if (!field.empty()) field += '.';
                field += segment.name;
            }
        }
        location += separator;
        location += "field ";
        location += field;
    }
    return location;
}

std::string ContentReader::Concat(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (std::string_view piece : pieces) text.append(piece);
    return text;
}

void ContentReader::Error(std::string_view message) const {
    Log::Error("Content", Concat({Location(), ": ", message}));
}

void ContentReader::Expected(std::string_view what, const ContentValue& got) const {
    Error(Concat({"expected ", what, ", got ", Describe(got)}));
}

namespace {

constexpr std::size_t kDescribedLength = 48;

// The length of the longest prefix of `text` of at most `length` bytes that does not
// cut a UTF-8 sequence.
std::size_t Utf8Prefix(std::string_view text, std::size_t length) {
    // Also keeps text[length] below in range. That byte is the first one cut off: for the bytes 61
    // C3 A9 and length 2 it is A9, a continuation byte, so the length drops to 1 and the whole
    // character goes.
    if (length >= text.size()) return text.size();
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    return length;
}

void AppendQuoted(std::string_view text, std::string& out, std::size_t limit) {
    // The string is cut before dump so that a huge one is not escaped in full. With out empty and
    // a limit of 48 the room is 49, so a long ASCII string of plain letters gives 51 characters
    // with its quotes, and Describe sees that it must shorten it.
    const std::size_t room = limit >= out.size() ? limit - out.size() + 1 : 0;
    const ContentValue piece(std::string(text.substr(0, Utf8Prefix(text, room))));
    // dump throws on invalid UTF-8 by default; the replace handler keeps an error message from
    // failing on the bad input it describes.
    out += piece.dump(-1, ' ', false, ContentValue::error_handler_t::replace);
}

// Appends the compact JSON text of `value` until `out` is longer than `limit`: it
// never writes much more than is shown, and it goes one level deeper only after
// writing a bracket, so its depth is bounded by the limit too.
void AppendShort(const ContentValue& value, std::string& out, std::size_t limit) {
    if (out.size() > limit) return;
    if (value.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (out.size() > limit) return;
            if (!first) out += ',';
            first = false;
            AppendQuoted(key, out, limit);
            out += ':';
            AppendShort(member, out, limit);
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        bool first = true;
        for (const ContentValue& element : value) {
            if (out.size() > limit) return;
            if (!first) out += ',';
            first = false;
            AppendShort(element, out, limit);
        }
        out += ']';
    } else if (value.is_string()) {
        AppendQuoted(value.get_ref<const std::string&>(), out, limit);
    } else {
        out += value.dump();  // a number, true, false or null: short
    }
}

}  // namespace

std::string ContentReader::Describe(const ContentValue& value) {
    std::string text;
    AppendShort(value, text, kDescribedLength);
    if (text.size() > kDescribedLength) text = text.substr(0, Utf8Prefix(text, kDescribedLength)) + "...";
    return text;
}

std::string ContentReader::DescribeObject(const ContentValue& description, std::string_view name) {
    std::string text = "object ";
    if (const auto id = description.find("id"); id != description.end()) {
        if (const std::optional<std::string> key = IdKey(*id)) text += *key + " ";
    }
    return Concat({text, "\"", name, "\""});
}

// Keys of the id map must have this form, since ResolveObject looks them up with it. Quotes keep
// the string "7" apart from the number 7; a fraction, even 7.0, has no key.
std::optional<std::string> ContentReader::IdKey(const ContentValue& id) {
    // Tested first because is_number_integer is true for unsigned values too, and long long would
    // turn 18446744073709551615 into -1.
    if (id.is_number_unsigned()) return std::to_string(id.get<unsigned long long>());
    if (id.is_number_integer()) return std::to_string(id.get<long long>());
    if (id.is_string()) return Concat({"\"", id.get<std::string>(), "\""});
    return std::nullopt;
}

GameObject* ContentReader::ResolveObject(const ContentValue& id) {
    if (!m_ids) {
        Error("object references ({\"ref\": id}) are not possible here: this file holds no objects");
        return nullptr;
    }
    const std::optional<std::string> key = IdKey(id);
    if (!key) {
        Expected("an object id (integer or string)", id);
        return nullptr;
    }
    const auto found = m_ids->find(*key);
    if (found == m_ids->end()) {
        Error("dangling reference: no object with id " + *key + " in this file");
        return nullptr;
    }
    return found->second;
}

Component* ContentReader::ResolveComponent(GameObject& object, std::string_view typeName) {
    const ContentType* type = ComponentRegistry::Instance().Find(typeName);
    if (!type || !type->isComponent) {
        Error(Concat({"unknown component type \"", typeName, "\" in reference"}));
        return nullptr;
    }
    Component* component = type->findOn(object);
    if (!component) {
        Error(Concat({"object \"", object.Name(), "\" has no ", typeName, " component"}));
    }
    return component;
}

// record must point to a live object of the type typeIndex names; the void pointer cannot be
// checked. True does not mean that each field was read: failures in single fields are just logged.
bool ContentReader::ReadRecord(const ContentValue& value, std::type_index typeIndex, void* record) {
    const ContentType* type = ComponentRegistry::Instance().Find(typeIndex);
    if (!type || type->isComponent) {
        Error(Concat({"record type ", typeIndex.name(), " is not registered for content (RegisterRecord)"}));
        return false;
    }
    if (!value.is_object()) {
        Expected(Concat({"an object of ", type->name, " fields"}), value);
        return false;
    }
    ApplyFields(*type, record, value);
    return true;
}

// Walks the JSON members, not the type's fields, so a field absent from the JSON keeps the value
// it had. Keys in reserved are skipped without a message.
void ContentReader::ApplyFields(const ContentType& type, void* object, const ContentValue& fields,
                                const std::vector<std::string_view>& reserved) {
    const auto apply = [&](std::string_view name, const ContentValue& value) {
        for (std::string_view key : reserved) {
            if (key == name) return;
        }
        const FieldBinding* field = type.FindField(name);
        // Entered before the null check, because the message below relies on Location for the
        // field's name.
        Scope scope = EnterField(name);
        if (!field) {
            Error(Concat({"unknown field of ", type.name}));
            return;
        }
        field->read(object, value, *this);
    };
    // Objects straight from their members; anything else as nlohmann walks it.
    if (const auto* members = fields.get_ptr<const ContentValue::object_t*>()) {
        for (const auto& [name, value] : *members) apply(name, value);
    } else {
        // items() names array elements by position, so [5] is applied as a field called "0".
        for (const auto& [name, value] : fields.items()) apply(name, value);
    }
}

}  // namespace Engine
