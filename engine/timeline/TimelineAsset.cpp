/*
 * Holds the tracks of a timeline and reads timelines from content. The reader for a timeline field
 * either loads a shared asset by path or fills a new one from the inline record, and the track
 * list reader turns each array element into a track through the registry. Both build their result
 * aside and assign it last, so a failed read leaves the field's previous value in place.
 */
#include "engine/timeline/TimelineAsset.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/content/ContentField.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentReader.h"
#include "engine/timeline/TrackTypeRegistry.h"

namespace Engine {

double TimelineAsset::Duration() const {
    if (m_duration > 0.0) return m_duration;
    // Starts at 0, so a timeline without tracks has no length; tracks ending at 6 and 9 give 9.
    double end = 0.0;
    for (const auto& track : m_tracks.tracks) end = std::max(end, track->End());
    return end;
}

void TimelineAsset::AddTrack(std::shared_ptr<TrackAsset> track) {
    if (track) m_tracks.tracks.push_back(std::move(track));
}

TrackAsset* TimelineAsset::FindTrack(std::string_view name) const {
    for (const auto& track : m_tracks.tracks) {
        if (track->Name() == name) return track.get();
    }
    return nullptr;
}

bool ContentField<TimelineTrackList>::Read(const ContentValue& value, TimelineTrackList& out, ContentReader& reader) {
    if (!value.is_array()) {
        reader.Expected("a list of tracks [{\"type\": <a track kind>, ...}, ...]", value);
        return false;
    }
    TimelineTrackList list;
    for (std::size_t i = 0; i < value.size(); ++i) {
        ContentReader::Scope scope = reader.EnterIndex(i);
        // A track that cannot be read is left out and the loop goes on, so the list may be shorter
        // than the array and still count as read.
        if (std::shared_ptr<TrackAsset> track = TrackTypeRegistry::Read(value[i], reader)) {
            list.tracks.push_back(std::move(track));
        }
    }
    out = std::move(list);
    return true;
}

bool ContentField<std::shared_ptr<TimelineAsset>>::Read(const ContentValue& value, std::shared_ptr<TimelineAsset>& out,
                                                        ContentReader& reader) {
    if (value.is_null()) {
        out.reset();
        return true;
    }
    if (!value.is_object()) {
        reader.Expected("a timeline: {\"resource\": \"Timelines/Name\"} or {\"duration\": ..., \"tracks\": [...]}",
                        value);
        return false;
    }
    // A resource path takes precedence: other keys beside it, such as an inline duration, are not
    // read here.
    if (value.contains("resource")) {
        const std::optional<std::string> path = Detail::ResourcePath(value, reader);
        if (!path) return false;
        std::shared_ptr<TimelineAsset> asset = reader.Library().Load<TimelineAsset>(*path);
        if (!asset) {
            reader.Error("missing timeline \"" + *path + "\"");
            return false;
        }
        out = std::move(asset);
        return true;
    }
    auto asset = std::make_shared<TimelineAsset>();
    if (!reader.ReadRecord(value, std::type_index(typeid(TimelineAsset)), asset.get())) return false;
    out = std::move(asset);
    return true;
}

}  // namespace Engine
