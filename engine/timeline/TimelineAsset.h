#pragma once
// A timeline: tracks of clips over a duration. Authored as a JSON resource
// ("Timelines/StageMood", by habit) or inline in a director's field, or built in code:
//
//   auto timeline = std::make_shared<TimelineAsset>();
//   auto& fog = timeline->AddTrack<SomeTrack>("Fog");   // a registered track kind
//   fog.AddClip(0.0, 6.0, SomeClip{...});
//
// The file form: {"duration": 10, "tracks": [<track>, ...]}, each track
//   {"type": "<kind>", "name": "Fog", "muted": false, <the kind's own fields>,
//    "clips": [{"name": "Hell", "start": 0, "duration": 6, "easeIn": 0, "easeOut": 0,
//               "clipIn": 0, "speed": 1, <the clip kind's fields>}, ...]}
// Kinds: any registered with RegisterTrackType (the game's mood tracks, for one). A
// missing "duration" (or 0) means
// up to the last clip's end. An unknown kind or a bad field is logged and skipped.
// A field of type std::shared_ptr<TimelineAsset> takes {"resource": "Timelines/Mood"}
// (shared per path) or the same object inline.
//
// Editing an asset after a director built its graph from it needs
// PlayableDirector::RebuildGraph().

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentFieldFwd.h"
#include "engine/timeline/TrackAsset.h"

namespace Engine {

// The "tracks" list of a timeline file.
struct TimelineTrackList {
    std::vector<std::shared_ptr<TrackAsset>> tracks;
};

class TimelineAsset {
public:
    // The set duration, or the latest clip end when none is set.
    double Duration() const;
    // 0 (or less): up to the last clip's end.
    void SetDuration(double seconds) { m_duration = seconds; }

    const std::vector<std::shared_ptr<TrackAsset>>& Tracks() const { return m_tracks.tracks; }
    template <typename Track>
    Track& AddTrack(std::string name) {
        auto track = std::make_shared<Track>();
        track->SetName(std::move(name));
        Track& added = *track;
        m_tracks.tracks.push_back(std::move(track));
        return added;
    }
    void AddTrack(std::shared_ptr<TrackAsset> track);
    // The first track of that name, or null.
    TrackAsset* FindTrack(std::string_view name) const;

private:
    friend void RegisterTimelineTypes();

    double m_duration = 0.0;
    TimelineTrackList m_tracks;
};

template <>
struct ContentField<TimelineTrackList> {
    static bool Read(const ContentValue& value, TimelineTrackList& out, ContentReader& reader);
};

template <>
struct ContentField<std::shared_ptr<TimelineAsset>> {
    static bool Read(const ContentValue& value, std::shared_ptr<TimelineAsset>& out, ContentReader& reader);
};

}  // namespace Engine
