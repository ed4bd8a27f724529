/*
 * Drives a second director from the clips of an outer timeline. CreateMixer finds that director
 * and copies the clips with their times into a PlayableTimelineTrack. Each Mix then either places
 * the director directly, for a synchronous clip, or starts a run when an asynchronous clip's edge
 * is crossed. Runs outlive the clip that started them and are stepped at the end of each Mix, so
 * the track keeps the previous outer time and the running list between calls.
 */
#include "game/timeline/PlayableTimeline.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/timeline/PlayableDirector.h"

namespace ZBGameplay {
namespace {

// True when the move from `from` to `to` passes over or lands on `mark`.
bool Crosses(double from, double to, double mark) {
    // Leaving a mark does not count, so landing on it counts once: for mark 4, 3.9 to 4.0 is true
    // and 4.0 to 4.1 is false.
    return (from < mark && to >= mark) || (from > mark && to <= mark);
}

}  // namespace

std::unique_ptr<Engine::TrackMixer> TimelineTrackAsset::CreateMixer(const Engine::TrackMixerContext& context) const {
    Engine::PlayableDirector* bound = nullptr;
    if (context.binding) {
        if (const Engine::GameObject* object = context.binding->object.Get()) {
            bound = object->GetComponent<Engine::PlayableDirector>();
        }
    }
    std::vector<PlayableTimeline> playables;
    for (const Engine::TimelineClip& clip : Clips()) {
        const PlayableTimelineAsset* asset = clip.As<PlayableTimelineAsset>();
        PlayableTimeline playable = asset ? asset->CreatePlayable() : PlayableTimeline{};
        playable.start = clip.start;
        playable.end = clip.End();
        playables.push_back(playable);
    }
    return std::make_unique<PlayableTimelineTrack>(bound, std::move(playables));
}

PlayableTimelineTrack::PlayableTimelineTrack(Engine::PlayableDirector* bound, std::vector<PlayableTimeline> playables)
    : m_bound(bound), m_playables(std::move(playables)) {
    if (bound) bound->SetTimeUpdateMode(Engine::DirectorUpdateMode::Manual);
}

void PlayableTimelineTrack::Mix(const Engine::TrackFrame& frame) {
    Engine::PlayableDirector* bound = m_bound.Get();
    if (!bound) {
        m_asyncPlayableList.clear();
        return;
    }
    bound->SetTimeUpdateMode(Engine::DirectorUpdateMode::Manual);
    // The first evaluation has no earlier time to compare with, so it cannot start an asynchronous
    // clip, even when it falls exactly on a clip's start.
    const double previous = m_evaluated ? m_prevTime : frame.time;
    const bool moved = m_evaluated && frame.time != previous;
    if (moved) m_timeDirection = frame.time > previous ? 1 : -1;
    for (std::size_t i = 0; i < frame.clips.size() && i < m_playables.size(); ++i) {
        const Engine::ClipState& state = frame.clips[i];
        const PlayableTimeline& clip = m_playables[i];
        if (clip.playMode == PlayMode::Synchronous) {
            if (!state.active) continue;
            const double duration = clip.end - clip.start;
            // For a clip from 4 to 6 at local time 0.5, progress is 0.25, which puts a bound
            // director of 8 seconds at 2. A clip without length goes straight to the end.
            const double progress = duration > 0.0 ? state.localTime / duration : 1.0;
            bound->SetTime(progress * bound->Duration());
            bound->Evaluate();
        } else if (moved && (Crosses(previous, frame.time, clip.start) || Crosses(previous, frame.time, clip.end))) {
            StartRunning(m_timeDirection);
        }
    }
    m_prevTime = frame.time;
    m_evaluated = true;
    // Comes after the clip loop, so a run started in this pass already moves by this frame's time;
    // runs also advance while the outer time stands still.
    AdvanceRunning(frame.deltaTime);
}

void PlayableTimelineTrack::StartRunning(int direction) {
    for (Running& running : m_asyncPlayableList) {
        // A director already running is only turned round, because a second entry would advance it
        // twice per evaluation.
        if (running.director == m_bound) {
            running.direction = direction;
            return;
        }
    }
    m_asyncPlayableList.push_back({m_bound, direction});
}

void PlayableTimelineTrack::AdvanceRunning(float deltaTime) {
    // The predicate does the stepping as well as the test: returning true drops the entry, either
    // finished or with its director gone.
    std::erase_if(m_asyncPlayableList, [deltaTime](Running& running) {
        Engine::PlayableDirector* director = running.director.Get();
        if (!director) return true;
        const double duration = director->Duration();
        double time = director->Time() + static_cast<double>(deltaTime) * running.direction;
        bool finished = false;
        // A limit ends a run only in its direction of travel, so a forward run still at 0 is
        // clamped but stays listed. Starting does not rewind: a forward run begun at the end
        // finishes at once.
        if (time <= 0.0) {
            time = 0.0;
            finished = running.direction < 0;
        } else if (time >= duration) {
            time = duration;
            finished = running.direction > 0;
        }
        director->SetTime(time);
        director->Evaluate();
        return finished;
    });
}

}  // namespace ZBGameplay
