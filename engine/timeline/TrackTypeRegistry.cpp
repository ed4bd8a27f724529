/*
 * Holds the table of track kinds by name and builds tracks from their content descriptions. Read()
 * looks up the "type" factory, makes an empty track, fills its name, muted flag and own fields,
 * then turns each entry of "clips" into a TimelineClip through ReadClip(). Problems are reported
 * to the ContentReader and cost as little as possible: a bad clip is dropped while its track
 * stays. Kinds must be registered before a description naming them is read.
 */
#include "engine/timeline/TrackTypeRegistry.h"

#include <algorithm>
#include <cassert>
#include <nlohmann/json.hpp>
#include <string>

namespace Engine {
namespace {

// The timing keys of a clip; everything else in a clip belongs to its payload.
const std::vector<std::string_view> kClipKeys = {"name", "start", "duration", "easeIn", "easeOut", "clipIn", "speed"};
// The keys Read() handles itself; ApplyFields gets them next to the track's own fields. A new
// built-in track key belongs here too.
const std::vector<std::string_view> kTrackKeys = {"type", "name", "muted", "clips"};

// Leaves `out` untouched when the key is absent, so the value the caller put there serves as the
// default.
template <typename T>
void ReadOptional(const ContentValue& object, std::string_view key, T& out, ContentReader& reader) {
    const auto found = object.find(std::string(key));
    if (found == object.end()) return;
    ContentReader::Scope scope = reader.EnterField(key);
    ContentField<T>::Read(*found, out, reader);
}

// Gives no clip for a non-object or a negative duration. Absent keys keep the TimelineClip
// defaults, so {"start": 2} plays from 2 to 3 at speed 1.
std::optional<TimelineClip> ReadClip(const ContentValue& value, const TrackAsset& track, ContentReader& reader) {
    if (!value.is_object()) {
        reader.Expected("a clip {\"start\": ..., \"duration\": ..., ...}", value);
        return std::nullopt;
    }
    TimelineClip clip;
    ReadOptional(value, "name", clip.displayName, reader);
    ReadOptional(value, "start", clip.start, reader);
    ReadOptional(value, "duration", clip.duration, reader);
    ReadOptional(value, "easeIn", clip.easeInDuration, reader);
    ReadOptional(value, "easeOut", clip.easeOutDuration, reader);
    ReadOptional(value, "clipIn", clip.clipIn, reader);
    ReadOptional(value, "speed", clip.timeScale, reader);
    // SetClips() does not check durations, so a negative one has to be stopped here.
    if (clip.duration < 0.0) {
        reader.Error("a clip's duration cannot be negative; clip skipped");
        return std::nullopt;
    }
    if (clip.easeInDuration < 0.0 || clip.easeOutDuration < 0.0) {
        reader.Error("ease-in and ease-out cannot be negative; using 0");
        // Only the negative value changes: eases of -1 and 0.5 become 0 and 0.5.
        clip.easeInDuration = std::max(clip.easeInDuration, 0.0);
        clip.easeOutDuration = std::max(clip.easeOutDuration, 0.0);
    }
    std::shared_ptr<ClipAsset> payload = track.NewClipPayload();
    if (const ContentType* type = ComponentRegistry::Instance().Find(track.ClipType())) {
        // The fields are applied through an untyped pointer, so it must be the address of the
        // whole payload object; dynamic_cast to void* gives that even if the ClipAsset base lies
        // elsewhere in it.
        reader.ApplyFields(*type, dynamic_cast<void*>(payload.get()), value, kClipKeys);
    } else {
        // With no record registered for the payload type, each key besides the timing ones is
        // reported, but the clip is kept with its default payload.
        for (const auto& [key, entry] : value.items()) {
            (void)entry;
            if (std::find(kClipKeys.begin(), kClipKeys.end(), key) != kClipKeys.end()) continue;
            ContentReader::Scope scope = reader.EnterField(key);
            reader.Error("this track's clips have no fields of their own");
        }
    }
    clip.asset = std::move(payload);
    return clip;
}

}  // namespace

// Built on the first call, so kinds can be registered during static initialisation whatever the
// order of source files.
TrackTypeRegistry& TrackTypeRegistry::Instance() {
    static TrackTypeRegistry registry;
    return registry;
}

void TrackTypeRegistry::Register(std::string name, std::type_index trackType, Create create) {
    const std::lock_guard lock(m_mutex);
    for (const Kind& kind : m_kinds) {
        // The first registration of a name stays. Repeating it with the same track type is
        // harmless; another type trips the assert where asserts are enabled.
        if (kind.name == name) {
            assert(kind.type == trackType && "RegisterTrackType: the name is taken by another track kind");
            return;
        }
    }
    m_kinds.push_back({std::move(name), trackType, std::move(create)});
}

const TrackTypeRegistry::Create* TrackTypeRegistry::Find(std::string_view name) const {
    const std::lock_guard lock(m_mutex);
    for (const Kind& kind : m_kinds) {
        if (kind.name == name) return &kind.create;
    }
    return nullptr;
}

std::string TrackTypeRegistry::KnownNames() const {
    // The mutex is not recursive, so this must not be called with it held; Read() calls Find() and
    // then this, each locking for itself.
    const std::lock_guard lock(m_mutex);
    std::string names;
    for (const Kind& kind : m_kinds) names += (names.empty() ? "" : ", ") + kind.name;
    return names.empty() ? std::string("none registered") : names;
}

std::shared_ptr<TrackAsset> TrackTypeRegistry::Read(const ContentValue& value, ContentReader& reader) {
    if (!value.is_object() || !value.contains("type") || !value["type"].is_string()) {
        reader.Expected("a track {\"type\": <a track kind>, \"clips\": [...]}", value);
        return nullptr;
    }
    const std::string typeName = value["type"].get<std::string>();
    const Create* create = Instance().Find(typeName);
    if (!create) {
        reader.Error("unknown track type \"" + typeName + "\" (known: " + Instance().KnownNames() + "); track skipped");
        return nullptr;
    }
    std::shared_ptr<TrackAsset> track = (*create)();
    // An unnamed track takes its type name, which is then also the name a TrackBinding has to use
    // for it.
    std::string name = typeName;
    ReadOptional(value, "name", name, reader);
    track->SetName(std::move(name));
    bool muted = false;
    ReadOptional(value, "muted", muted, reader);
    track->SetMuted(muted);
    const TrackAsset& made = *track;
    // typeid through the reference yields the concrete track class, not TrackAsset. A kind without
    // a record simply gets no fields of its own.
    if (const ContentType* type = ComponentRegistry::Instance().Find(std::type_index(typeid(made)))) {
        reader.ApplyFields(*type, dynamic_cast<void*>(track.get()), value, kTrackKeys);
    }
    std::vector<TimelineClip> clips;
    if (const auto list = value.find("clips"); list != value.end()) {
        ContentReader::Scope scope = reader.EnterField("clips");
        if (!list->is_array()) {
            reader.Expected("a list of clips", *list);
        } else {
            for (std::size_t i = 0; i < list->size(); ++i) {
                ContentReader::Scope item = reader.EnterIndex(i);
                // A skipped clip does not end the loop, and `i` still counts positions in the
                // file, not clips kept.
                if (std::optional<TimelineClip> clip = ReadClip((*list)[i], *track, reader)) {
                    clips.push_back(std::move(*clip));
                }
            }
        }
    }
    // Handed over in one go, so sorting and blending run once for the whole list.
    track->SetClips(std::move(clips));
    return track;
}

}  // namespace Engine
