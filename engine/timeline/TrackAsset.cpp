/*
 * Keeps a track's clips sorted by start and turns them into per-clip states for a given time. The
 * functions that change the list end in Arrange(), which sorts it and recomputes the overlap
 * blends; Sample() then relies on those blends through TimelineClip::WeightAt(). Changing a clip's
 * timing through a returned reference does not rerun Arrange().
 */
#include "engine/timeline/TrackAsset.h"

#include <algorithm>
#include <cassert>

namespace Engine {

TimelineClip& TrackAsset::AddClip(TimelineClip clip) {
    [[maybe_unused]] const ClipAsset* payload = clip.asset.get();
    // A null payload is accepted. Otherwise typeid gives the payload's concrete class, which must
    // match ClipType() exactly; a class derived from it fails too.
    assert((!payload || std::type_index(typeid(*payload)) == ClipType()) &&
           "TrackAsset::AddClip: the payload is not of this track's clip kind");
    assert(clip.duration >= 0.0 && "TrackAsset::AddClip: negative duration");
    const ClipAsset* added = clip.asset.get();
    // Noted before the move below empties the clip, to recognise it after sorting.
    const double start = clip.start;
    m_clips.push_back(std::move(clip));
    Arrange();
    // Find it again after sorting: the last clip with its start and payload.
    for (auto it = m_clips.rbegin(); it != m_clips.rend(); ++it) {
        // The stable sort keeps equal starts in insertion order, so searching from the back meets
        // the newest match first.
        if (it->start == start && it->asset.get() == added) return *it;
    }
    return m_clips.back();
}

TimelineClip& TrackAsset::AddClip(double start, double duration, std::shared_ptr<const ClipAsset> payload) {
    TimelineClip clip;
    clip.start = start;
    clip.duration = duration;
    clip.asset = std::move(payload);
    return AddClip(std::move(clip));
}

void TrackAsset::SetClips(std::vector<TimelineClip> clips) {
    m_clips = std::move(clips);
    Arrange();
}

double TrackAsset::End() const {
    double end = 0.0;
    for (const TimelineClip& clip : m_clips) end = std::max(end, clip.End());
    return end;
}

void TrackAsset::Arrange() {
    std::stable_sort(m_clips.begin(), m_clips.end(),
                     [](const TimelineClip& a, const TimelineClip& b) { return a.start < b.start; });
    for (TimelineClip& clip : m_clips) {
        // Cleared first because the loop below only ever raises these values; an old overlap would
        // otherwise survive.
        clip.blendInDuration = 0.0;
        clip.blendOutDuration = 0.0;
    }
    // A later clip that starts inside an earlier one blends in over their overlap while
    // the earlier one blends out over the same span.
    for (std::size_t i = 0; i < m_clips.size(); ++i) {
        for (std::size_t j = i + 1; j < m_clips.size(); ++j) {
            TimelineClip& earlier = m_clips[i];
            TimelineClip& later = m_clips[j];
            // Clips with equal starts, and clips that merely touch, get no blend from each other.
            if (later.start <= earlier.start || later.start >= earlier.End()) continue;
            // Clips covering 0 to 4 and 3 to 6 overlap by min(4, 6) - 3 = 1, so both blends become
            // 1.
            const double overlap = std::min(earlier.End(), later.End()) - later.start;
            later.blendInDuration = std::max(later.blendInDuration, overlap);
            earlier.blendOutDuration = std::max(earlier.blendOutDuration, overlap);
        }
    }
}

void TrackAsset::Sample(double time, std::vector<ClipState>& out) const {
    out.clear();
    out.reserve(m_clips.size());
    bool anyInside = false;
    for (const TimelineClip& clip : m_clips) {
        const bool inside = clip.start <= time && time < clip.End();
        anyInside = anyInside || inside;
        out.push_back({&clip, 0.0f, inside, clip.ToLocalTime(time)});
    }
    // A second pass, since a held end depends on whether any clip at all was inside.
    for (ClipState& state : out) {
        // A clip's end counts as inside it when nothing else plays there (a held end).
        if (!state.active && !anyInside && time == state.clip->End()) state.active = true;
        if (state.active) state.weight = state.clip->WeightAt(time);
    }
}

}  // namespace Engine
