/*
 * Parses the JSON form of a controller into a definition, going down from controller to layer,
 * state, track and key, with one method for each level. Every method is handed the path of its own
 * field, so a message can point at the exact spot, such as
 * "layers[1].states[0].tracks[2].keys[3].time". Problems are logged and do not stop the read: an
 * optional result without a value tells the level above to drop that piece, or to keep its
 * default. What comes back is therefore whatever could be read, and a caller cannot tell from it
 * that errors were logged.
 */
#include "engine/animation/AnimationControllerReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimatedProperty.h"
#include "engine/animation/AnimationNameHash.h"
#include "engine/log/Log.h"

namespace Engine {

namespace {

constexpr std::string_view kTag = "Animation";

// Keeps only a view of the source name, so the text behind it must outlive the reader. It holds no
// other state, and results travel by return value alone.
class Reader {
public:
    explicit Reader(std::string_view source) : m_source(source) {}

    void Error(const std::string& field, std::string_view message) const {
        Log::Error(kTag, fmt::format("{}: {}: {}", m_source, field, message));
    }

    // Warns about members a reader does not know, which are most often typos.
    void CheckMembers(const ContentValue& object, const std::string& field,
                      std::initializer_list<std::string_view> known) const {
        for (const auto& [key, value] : object.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                Log::Warning(kTag, fmt::format("{}: {}: unknown field '{}' ignored", m_source, field, key));
            }
        }
    }

    // `prefix` leads the field's name in errors ("states[0]." or nothing).
    std::optional<float> Number(const ContentValue& object, std::string_view key, const std::string& prefix) const {
        // No value means either absent, which is silent, or unusable, which is logged; callers
        // treat both alike and keep their default. Finiteness is tested after conversion to float,
        // the type that gets stored.
        const auto found = object.find(key);
        if (found == object.end()) return std::nullopt;
        if (!found->is_number() || !std::isfinite(found->get<float>())) {
            Error(prefix + std::string(key), "must be a number");
            return std::nullopt;
        }
        return found->get<float>();
    }

    AnimationControllerDefinition Controller(const ContentValue& document) const {
        AnimationControllerDefinition controller;
        // A document that is not an object, or whose "layers" is not an array, yields a controller
        // without layers.
        if (!document.is_object()) {
            Error("(document)", "an animation controller must be a JSON object");
            return controller;
        }
        if (const auto name = document.find("name"); name != document.end()) {
            if (name->is_string())
                controller.name = name->get<std::string>();
            else
                Error("name", "must be a text");
        }
        // The presence of "layers" alone picks the form, whatever its value. In the layered form,
        // "states" and "defaultState" at the top level are reported as unknown and not read.
        if (document.contains("layers")) {
            CheckMembers(document, "(document)", {"name", "layers"});
            const ContentValue& layers = document["layers"];
            if (!layers.is_array()) {
                Error("layers", "must be an array of layers");
                return controller;
            }
            for (std::size_t i = 0; i < layers.size(); ++i) {
                const std::string field = fmt::format("layers[{}]", i);
                if (!layers[i].is_object()) {
                    Error(field, "a layer must be an object");
                    // A skipped entry leaves no gap: if layers[0] is not an object, layers[1]
                    // becomes layer 0 of the definition, while messages keep counting as the file
                    // does.
                    continue;
                }
                CheckMembers(layers[i], field, {"name", "weight", "defaultState", "states"});
                controller.layers.push_back(Layer(layers[i], field + "."));
            }
        } else {
            // One layer: the document is the base layer (its "name" names the controller).
            CheckMembers(document, "(document)", {"name", "defaultState", "states"});
            // The empty prefix also tells Layer() that the object is the whole document.
            controller.layers.push_back(Layer(document, ""));
            controller.layers.back().name = "Base";
        }
        return controller;
    }

private:
    // `prefix` leads every field name of the layer ("layers[1]." or nothing).
    AnimationLayerDefinition Layer(const ContentValue& object, const std::string& prefix) const {
        AnimationLayerDefinition layer;
        // With an empty prefix the "name" belongs to the controller and was already read by
        // Controller(), which then names the layer itself.
        if (const auto name = object.find("name"); !prefix.empty() && name != object.end()) {
            if (name->is_string())
                layer.name = name->get<std::string>();
            else
                Error(prefix + "name", "must be a text");
        }
        if (const auto weight = Number(object, "weight", prefix)) layer.weight = *weight;
        const auto states = object.find("states");
        // A layer without "states" is accepted silently and stays empty; only a value of the wrong
        // type is an error.
        if (states == object.end() || !states->is_array()) {
            if (states != object.end()) Error(prefix + "states", "must be an array of states");
        } else {
            for (std::size_t i = 0; i < states->size(); ++i) {
                const std::string stateField = fmt::format("{}states[{}]", prefix, i);
                auto state = State((*states)[i], stateField);
                // State() has already logged the reason, so the loop just goes on with the other
                // states.
                if (!state) continue;
                // Duplicates are looked for by hash, since the controller finds a state by layer
                // and name hash and two equal hashes could not be told apart. The first state in
                // file order wins. The check covers one layer only, so different layers may reuse
                // a name.
                const auto taken = std::find_if(layer.states.begin(), layer.states.end(),
                                                [&](const auto& other) { return other.nameHash == state->nameHash; });
                if (taken != layer.states.end()) {
                    Error(stateField + ".name",
                          taken->name == state->name
                              ? fmt::format("state '{}' is already defined in this layer", state->name)
                              : fmt::format("state '{}' has the same name hash as '{}'; rename one", state->name,
                                            taken->name));
                    continue;
                }
                layer.states.push_back(std::move(*state));
            }
        }
        // Has to come after the states, as the name is checked against those that were accepted: a
        // state dropped for an error cannot be the default. An unknown name leaves the layer
        // without a default state.
        if (const auto defaultState = object.find("defaultState"); defaultState != object.end()) {
            if (!defaultState->is_string()) {
                Error(prefix + "defaultState", "must be a state name");
            } else {
                const std::string name = defaultState->get<std::string>();
                const bool known = std::any_of(layer.states.begin(), layer.states.end(),
                                               [&](const auto& state) { return state.name == name; });
                if (known || name.empty())
                    layer.defaultState = name;
                else
                    Error(prefix + "defaultState", fmt::format("no state is named '{}'", name));
            }
        }
        return layer;
    }

    std::optional<AnimationStateDefinition> State(const ContentValue& object, const std::string& field) const {
        if (!object.is_object()) {
            Error(field, "a state must be an object");
            return std::nullopt;
        }
        CheckMembers(object, field, {"name", "length", "loop", "speed", "tracks"});
        const auto name = object.find("name");
        // The name is the one required member. Without it the state is dropped, whereas a bad
        // "loop", "speed", "length" or "tracks" costs only that member.
        if (name == object.end() || !name->is_string() || name->get<std::string>().empty()) {
            Error(field + ".name", "a state needs a name");
            return std::nullopt;
        }
        AnimationStateDefinition state;
        state.name = name->get<std::string>();
        state.nameHash = AnimationNameHash(state.name);
        if (const auto loop = object.find("loop"); loop != object.end()) {
            if (loop->is_boolean())
                state.loop = loop->get<bool>();
            else
                Error(field + ".loop", "must be true or false");
        }
        if (const auto speed = Number(object, "speed", field + ".")) state.speed = *speed;

        auto clip = std::make_shared<AnimationClip>();
        clip->name = state.name;
        // Starts at 0, so a state without usable tracks and without "length" gets length 0.
        float lastKey = 0.0f;
        if (const auto tracks = object.find("tracks"); tracks != object.end()) {
            if (!tracks->is_array()) {
                Error(field + ".tracks", "must be an array of tracks");
            } else {
                for (std::size_t i = 0; i < tracks->size(); ++i) {
                    auto track = Track((*tracks)[i], fmt::format("{}.tracks[{}]", field, i));
                    // A bad track is left out and the state keeps its others.
                    if (!track) continue;
                    lastKey = std::max(lastKey, track->EndTime());
                    clip->tracks.push_back(std::move(*track));
                }
            }
        }
        // The latest track end is the fallback length, and a valid "length" replaces it, even a
        // shorter one. Tracks ending at 0.5 and 0.8 give 0.8; adding "length": 0.3 gives 0.3, and
        // "length": -1 is logged and leaves 0.8.
        clip->length = lastKey;
        if (const auto length = Number(object, "length", field + ".")) {
            if (*length >= 0.0f)
                clip->length = *length;
            else
                Error(field + ".length", "must not be negative; using the last key's time");
        }
        state.clip = std::move(clip);
        return state;
    }

    std::optional<AnimationTrack> Track(const ContentValue& object, const std::string& field) const {
        // A track is read whole or not at all: an error in its path, property, interpolation or
        // keys drops it. Only unknown members are tolerated, with a warning.
        if (!object.is_object()) {
            Error(field, "a track must be an object");
            return std::nullopt;
        }
        CheckMembers(object, field, {"path", "property", "interpolation", "keys"});
        AnimationBinding binding;
        if (const auto path = object.find("path"); path != object.end()) {
            if (!path->is_string()) {
                Error(field + ".path", "must be a text");
                return std::nullopt;
            }
            binding.path = path->get<std::string>();
        }
        const auto propertyField = object.find("property");
        // A missing property, one that is not text and one that does not parse all end up empty
        // here and share the message below.
        const std::optional<PropertyChannels> channels = propertyField != object.end() && propertyField->is_string()
                                                             ? ParsePropertyChannels(propertyField->get<std::string>())
                                                             : std::nullopt;
        if (!channels) {
            Error(field + ".property",
                  "must be one of position, rotation, scale, anchoredPosition, sizeDelta, alpha, color "
                  "(with an optional channel such as \".y\")");
            return std::nullopt;
        }
        binding.property = channels->property;

        KeyInterpolation interpolation = KeyInterpolation::Linear;
        if (const auto mode = object.find("interpolation"); mode != object.end()) {
            // A mode that is not text ends in the same error as an unknown word. Leaving the
            // member out means linear.
            const std::string text = mode->is_string() ? mode->get<std::string>() : std::string();
            if (text == "linear")
                interpolation = KeyInterpolation::Linear;
            else if (text == "step")
                interpolation = KeyInterpolation::Step;
            else if (text == "smooth")
                interpolation = KeyInterpolation::Smooth;
            else {
                Error(field + ".interpolation", "must be linear, step or smooth");
                return std::nullopt;
            }
        }

        const auto keys = object.find("keys");
        if (keys == object.end() || !keys->is_array() || keys->empty()) {
            Error(field + ".keys", "a track needs an array of at least one key");
            return std::nullopt;
        }
        std::vector<TrackKey> parsed;
        for (std::size_t i = 0; i < keys->size(); ++i) {
            // The property's channel count fixes how many numbers each key must hold, so the
            // property has to be parsed before the keys.
            auto key = Key((*keys)[i], fmt::format("{}.keys[{}]", field, i), channels->channelCount);
            // One bad key gives up the whole track, because leaving it out would silently change
            // the motion between its neighbours.
            if (!key) return std::nullopt;
            parsed.push_back(*key);
        }
        // Keys are handed on in file order; nothing here sorts them or compares their times.
        return AnimationTrack::FromKeys(std::move(binding), *channels, std::move(parsed), interpolation);
    }

    std::optional<TrackKey> Key(const ContentValue& object, const std::string& field, int channels) const {
        if (!object.is_object()) {
            Error(field, "a key must be an object with \"time\" and \"value\"");
            return std::nullopt;
        }
        CheckMembers(object, field, {"time", "value", "in", "out"});
        TrackKey key;
        const auto time = object.find("time");
        if (time == object.end() || !time->is_number() || !std::isfinite(time->get<float>())) {
            Error(field + ".time", "a key needs a time in seconds");
            return std::nullopt;
        }
        key.time = time->get<float>();
        // Key values must be finite, while the tangents below are read with that check off, so an
        // infinite tangent gets through.
        const auto value = Channels(object, "value", field, channels, true);
        if (!value) return std::nullopt;
        key.value = *value;
        // Presence is tested first because Channels() reports a missing member as an error. An
        // absent tangent stays unset; one that is present but malformed refuses the key.
        if (object.contains("in")) {
            key.inTangent = Channels(object, "in", field, channels, false);
            if (!key.inTangent) return std::nullopt;
        }
        if (object.contains("out")) {
            key.outTangent = Channels(object, "out", field, channels, false);
            if (!key.outTangent) return std::nullopt;
        }
        return key;
    }

    // A number for one channel, an array of `channels` numbers otherwise.
    std::optional<std::array<float, 4>> Channels(const ContentValue& object, std::string_view member,
                                                 const std::string& field, int channels, bool finiteOnly) const {
        const std::string where = field + "." + std::string(member);
        const auto found = object.find(member);
        // Channels that are not read stay 0, and values fill from index 0: a single number 2 gives
        // {2, 0, 0, 0}, and [1, 2, 3] for three channels gives {1, 2, 3, 0}. `channels` must not
        // exceed 4, or at() below throws.
        std::array<float, 4> values{};
        const auto accept = [&](const ContentValue& number, int index) {
            if (!number.is_number()) return false;
            const float read = number.get<float>();
            values.at(static_cast<std::size_t>(index)) = read;
            return !finiteOnly || std::isfinite(read);
        };
        bool ok = false;
        if (found != object.end()) {
            if (channels == 1 && found->is_number()) {
                // For one channel a bare number is taken here, and a one-element array such as [2]
                // passes through the next branch.
                ok = accept(*found, 0);
            } else if (found->is_array() && static_cast<int>(found->size()) == channels) {
                ok = true;
                // Stops at the first element refused. Values already written do no harm, as the
                // array is returned only when every element passed.
                for (int i = 0; i < channels && ok; ++i) ok = accept((*found)[static_cast<std::size_t>(i)], i);
            }
        }
        if (!ok) {
            Error(where, channels == 1 ? "must be a number" : fmt::format("must be an array of {} numbers", channels));
            return std::nullopt;
        }
        return values;
    }

    std::string_view m_source;
};

}  // namespace

// The result is never null: even a document that is not an object gives a definition, with no
// layers. `source` needs to live only for the duration of the call.
std::shared_ptr<const AnimationControllerDefinition> ReadAnimationController(const ContentValue& document,
                                                                             std::string_view source) {
    return std::make_shared<const AnimationControllerDefinition>(Reader(source).Controller(document));
}

}  // namespace Engine
