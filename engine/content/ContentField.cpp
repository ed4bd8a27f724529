/*
 * Turns JSON values into C++ field values, checking kind and range first, since a mismatched JSON
 * get throws and an out-of-range floating-point cast is undefined. The templates in the header
 * call the Detail functions, which fill a neutral result such as a WholeNumber or a float array;
 * the caller converts it and assigns the field only after a true return, which keeps the old value
 * on bad input. References and templates are resolved through the reader and its library.
 */
#include "engine/content/ContentField.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/math/Rotation.h"

namespace Engine {
namespace {

// The value as a float, when it is a number within a float's range.
std::optional<float> AsFloat(const ContentValue& value) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused along with infinities and numbers such as 1e39.
    if (!(std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max()))) return std::nullopt;
    return static_cast<float>(number);
}

}  // namespace

namespace Detail {

bool ReadWholeNumber(const ContentValue& value, std::int64_t minimum, std::uint64_t maximum, WholeNumber& out,
                     ContentReader& reader) {
    // The unsigned test comes first because is_number_integer is also true for unsigned values.
    // `minimum` needs no check here: Minimum<T>() is zero or negative for every integer type.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= maximum) {
            out = {false, 0, number};
            return true;
        }
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        // A negative number is held against `minimum` alone; cast to unsigned it would become huge
        // and fail the upper bound. For an 8-bit signed field, -5 passes as -5 >= -128.
        if (number >= minimum && (number < 0 || static_cast<std::uint64_t>(number) <= maximum)) {
            out = {number < 0, number, static_cast<std::uint64_t>(number)};
            return true;
        }
    } else if (value.is_number_float()) {
        // 3.0 is fine for an integer field; 3.5 is not. The upper bound is maximum + 1
        // (a power of two, exact as a double), since the double nearest to a 64-bit
        // maximum is already out of range.
        const double number = value.get<double>();
        const std::uint64_t half = maximum / 2 + 1;  // maximum + 1 halved, without overflowing
        // For a maximum of 127, half is 64 and the bound 128.0; for the unsigned 64-bit maximum,
        // half is 2^63 and the bound 2^64.
        const double above = static_cast<double>(half) * 2.0;
        // NaN fails the trunc comparison, and an infinity fails one of the bounds, so the casts
        // below stay within 64 bits.
        if (std::trunc(number) == number && number >= static_cast<double>(minimum) && number < above) {
            if (number < 0) {
                out = {true, static_cast<std::int64_t>(number), 0};
            } else {
                out = {false, 0, static_cast<std::uint64_t>(number)};
            }
            return true;
        }
    }
    reader.Expected("a whole number in range", value);
    return false;
}

bool ReadNumber(const ContentValue& value, double& out, double largest, ContentReader& reader) {
    if (!value.is_number()) {
        reader.Expected("a number", value);
        return false;
    }
    const double number = value.get<double>();
    if (!(std::fabs(number) <= largest)) {
        // The caller's limit picks the wording: a double field passes the largest double, which
        // leaves only NaN and infinities to refuse.
        reader.Expected(
            largest < std::numeric_limits<double>::max() ? "a number within the range of a float" : "a finite number",
            value);
        return false;
    }
    out = number;
    return true;
}

// Takes a number or a registered name. A number must fit the underlying type and, if the enum is
// registered, be one of its named values; an unregistered enum takes any number in range. `out`
// may already be filled when a number is refused for having no name, so use it only after a true
// return.
bool ReadEnumValue(const ContentValue& value, std::type_index type, std::int64_t minimum, std::uint64_t maximum,
                   WholeNumber& out, ContentReader& reader) {
    if (value.is_number()) {
        if (!ReadWholeNumber(value, minimum, maximum, out, reader)) return false;
        // Named values are the only ones the code expects (it may switch or index on them).
        const EnumType* names = ComponentRegistry::Instance().FindEnum(type);
        // Unsigned values above the signed 64-bit maximum wrap here just as they do in
        // RegisterEnum, so Contains still matches them.
        const long long number = out.negative ? out.signedValue : static_cast<long long>(out.unsignedValue);
        if (names && !names->Contains(number)) {
            const std::string text = out.negative ? std::to_string(out.signedValue) : std::to_string(out.unsignedValue);
            reader.Error(ContentReader::Concat({text, " is not a value of ", names->name}));
            return false;
        }
        return true;
    }
    if (value.is_string()) {
        const EnumType* names = ComponentRegistry::Instance().FindEnum(type);
        if (!names) {
            reader.Error("this enumeration has no registered value names; use its number");
            return false;
        }
        if (const long long* number = names->Find(value.get<std::string>())) {
            // Has the same shape as ReadWholeNumber's result. A name whose value wrapped to a
            // negative number is turned back by FromWhole's cast to the unsigned underlying type.
            out = {*number < 0, *number, static_cast<std::uint64_t>(*number)};
            return true;
        }
        reader.Error(ContentReader::Concat({"\"", value.get<std::string>(), "\" is not a value of ", names->name}));
        return false;
    }
    reader.Expected("an enumeration value (name or number)", value);
    return false;
}

std::optional<std::size_t> ListSize(const ContentValue& list, ContentReader& reader) {
    if (!list.is_array()) {
        reader.Expected("a list [ ... ]", list);
        return std::nullopt;
    }
    return list.size();
}

// Does no bounds check: `index` must be below the count ListSize gave for the same list.
const ContentValue& ListElement(const ContentValue& list, std::size_t index) {
    return list[index];
}

bool IsNull(const ContentValue& value) {
    return value.is_null();
}

bool ReadRef(const ContentValue& value, RefKind kind, RefTarget& out, ContentReader& reader) {
    out = {};
    // Null counts as success with no object, which tells the Ref reader to clear the field.
    if (value.is_null()) return true;
    if (!value.is_object() || !value.contains("ref")) {
        reader.Expected("a reference {\"ref\": id}", value);
        return false;
    }
    GameObject* object = reader.ResolveObject(value["ref"]);
    if (!object) return false;
    const auto component = value.find("component");
    switch (kind) {
        case RefKind::GameObject:
            if (component != value.end()) {
                reader.Error("a GameObject reference takes no \"component\"");
                return false;
            }
            break;
        case RefKind::Transform:
            // A "component" that is not a string also compares unequal, so it ends in this error
            // too.
            if (component != value.end() && *component != "Transform") {
                reader.Error("a Transform reference takes \"component\": \"Transform\" or none");
                return false;
            }
            break;
        case RefKind::Component:
            // Without a "component" entry, `out.component` stays null and the Ref reader picks the
            // object's first component of its own type.
            if (component != value.end()) {
                if (!component->is_string()) {
                    reader.Expected("a component type name", *component);
                    return false;
                }
                out.componentName = component->get<std::string>();
                out.component = reader.ResolveComponent(*object, out.componentName);
                if (!out.component) return false;
            }
            break;
    }
    // Set last, so a false return leaves the object null.
    out.object = object;
    return true;
}

// Writes `out` element by element, so a failure can leave it partly filled; callers pass a local
// array. `count` may be at most 4, the number of member names below.
bool ReadFloats(const ContentValue& value, float* out, int count, ContentReader& reader) {
    static constexpr const char* kNames[] = {"x", "y", "z", "w"};
    // Worded only for an error: vectors are read by the thousand when content builds.
    const auto expected = [count] { return "a list of " + std::to_string(count) + " numbers"; };
    if (value.is_array()) {
        // The length must match exactly, whereas the object form below ignores extra members and
        // fails only on a missing or unusable one.
        if (static_cast<int>(value.size()) != count) {
            reader.Expected(expected(), value);
            return false;
        }
        for (int i = 0; i < count; ++i) {
            const std::optional<float> number = AsFloat(value[static_cast<std::size_t>(i)]);
            if (!number) {
                reader.Expected(expected() + " within the range of a float", value);
                return false;
            }
            out[i] = *number;
        }
        return true;
    }
    if (value.is_object()) {
        for (int i = 0; i < count; ++i) {
            const auto member = value.find(kNames[i]);
            const std::optional<float> number = member == value.end() ? std::nullopt : AsFloat(*member);
            if (!number) {
                reader.Expected(expected() + " within the range of a float", value);
                return false;
            }
            out[i] = *number;
        }
        return true;
    }
    reader.Expected(expected(), value);
    return false;
}

std::optional<std::string> ResourcePath(const ContentValue& value, ContentReader& reader) {
    // The order matters: indexing a const JSON object by a key it lacks is undefined, so contains
    // has to come before the lookup.
    if (!value.is_object() || !value.contains("resource") || !value["resource"].is_string()) {
        reader.Expected("a resource {\"resource\": \"Path\"}", value);
        return std::nullopt;
    }
    std::string path = value["resource"].get<std::string>();
    if (!ContentLibrary::IsValidResourcePath(path)) {
        reader.Error("invalid resource path \"" + path + "\"");
        return std::nullopt;
    }
    return path;
}

}  // namespace Detail

bool ContentField<bool>::Read(const ContentValue& value, bool& out, ContentReader& reader) {
    // There is no conversion from other kinds: 0, 1 and "true" are refused.
    if (!value.is_boolean()) {
        reader.Expected("true or false", value);
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool ContentField<std::string>::Read(const ContentValue& value, std::string& out, ContentReader& reader) {
    if (!value.is_string()) {
        reader.Expected("a string", value);
        return false;
    }
    out = value.get<std::string>();
    return true;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

bool ParseHexColor(const std::string& text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // Reads two digits per channel. "#FF8000" gives 255, 128 and 0, so about 1.0, 0.502 and 0.0,
    // and stops at i = 3 because 7 < 7 is false, leaving alpha at 1. With nine characters, i = 3
    // reads alpha.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int high = HexDigit(text[1 + i * 2]);
        const int low = HexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) return false;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

}  // namespace

bool ContentField<Vector4>::Read(const ContentValue& value, Vector4& out, ContentReader& reader) {
    if (value.is_string()) {
        Color color;
        if (ParseHexColor(value.get<std::string>(), color)) {
            out = color;
            return true;
        }
        reader.Expected("a colour \"#RRGGBB\" or \"#RRGGBBAA\"", value);
        return false;
    }
    // Must come before the four-number path, which would refuse three elements. As colours share
    // this type, any Vector4 field given [x, y, z] gets a w of 1.
    if (value.is_array() && value.size() == 3) {
        float v[3];
        if (!Detail::ReadFloats(value, v, 3, reader)) return false;
        out = Vector4(v[0], v[1], v[2], 1.0f);
        return true;
    }
    float v[4];
    if (value.is_object() && value.contains("r")) {
        // {"r":, "g":, "b":, "a":} with alpha optional
        static constexpr const char* kChannels[] = {"r", "g", "b", "a"};
        for (int i = 0; i < 4; ++i) {
            const auto member = value.find(kChannels[i]);
            // Only a missing alpha gets a default; an alpha that is present but not a number is an
            // error, like any missing colour channel.
            if (member == value.end() && i == 3) {
                v[i] = 1.0f;
                continue;
            }
            const std::optional<float> number = member == value.end() ? std::nullopt : AsFloat(*member);
            if (!number) {
                reader.Expected("a colour {\"r\", \"g\", \"b\", \"a\"}", value);
                return false;
            }
            v[i] = *number;
        }
    } else if (!Detail::ReadFloats(value, v, 4, reader)) {
        return false;
    }
    out = Vector4(v[0], v[1], v[2], v[3]);
    return true;
}

bool ContentField<Quaternion>::Read(const ContentValue& value, Quaternion& out, ContentReader& reader) {
    float degrees[3];
    // Exactly three angles are read, so a list of four raw quaternion components is refused.
    if (!Detail::ReadFloats(value, degrees, 3, reader)) return false;
    out = Euler(degrees[0], degrees[1], degrees[2]);
    return true;
}

bool ContentField<TemplateRef>::Read(const ContentValue& value, TemplateRef& out, ContentReader& reader) {
    if (value.is_null()) {
        out = {};
        return true;
    }
    const std::optional<std::string> path = Detail::ResourcePath(value, reader);
    if (!path) return false;
    // Loaded into a local first, so a missing template leaves the field's earlier reference in
    // place; only an explicit null clears it.
    TemplateRef loaded = reader.Library().LoadTemplate(*path);
    if (!loaded) {
        reader.Error("missing template \"" + *path + "\"");
        return false;
    }
    out = std::move(loaded);
    return true;
}

}  // namespace Engine
