/*
 * Lets one director's timeline move another director. CreateMixer finds the bound director, and
 * each Mix either sets its time from a synchronous clip or, when an asynchronous clip's edge is
 * crossed, enters it in a list of running directors. That list is advanced at the end of the same
 * Mix, so a director started by a crossing already moves in that evaluation.
 */
#include "engine/timeline/NestedTimelineTrack.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/timeline/PlayableDirector.h"

namespace Engine {
namespace {

// True when the move from `from` to `to` passes over or lands on `mark`.
bool Crosses(double from, double to, double mark) {
    // The starting point is excluded and the end point included, so a mark landed on counts once:
    // with mark 2, the move 1 to 2 crosses it and the following move 2 to 3 does not.
    return (from < mark && to >= mark) || (from > mark && to <= mark);
}

}  // namespace

std::unique_ptr<TrackMixer> NestedTimelineTrack::CreateMixer(const TrackMixerContext& context) const {
    PlayableDirector* bound = nullptr;
    if (context.binding) {
        if (const GameObject* object = context.binding->object.Get()) bound = object->GetComponent<PlayableDirector>();
    }
    return std::make_unique<NestedTimelineMixer>(bound);
}

NestedTimelineMixer::NestedTimelineMixer(PlayableDirector* bound) : m_bound(bound) {
    if (bound) bound->SetTimeUpdateMode(DirectorUpdateMode::Manual);
}

void NestedTimelineMixer::Mix(const TrackFrame& frame) {
    PlayableDirector* bound = m_bound.Get();
    if (!bound) {
        m_asyncPlayableList.clear();
        return;
    }
    bound->SetTimeUpdateMode(DirectorUpdateMode::Manual);
    // A first evaluation has no earlier time to move from, so it never starts a director.
    const bool moved = !frame.firstEvaluation && frame.time != frame.previousTime;
    for (const ClipState& state : frame.clips) {
        const NestedTimelineClip* clip = state.clip->As<NestedTimelineClip>();
        if (!clip) continue;
        if (clip->playMode == NestedPlayMode::Synchronous) {
            if (!state.active) continue;
            const double duration = state.clip->duration;
            // With local time 1 in a clip of 4 seconds and a bound duration of 10, the bound time
            // becomes 2.5. A clip without length shows the end and avoids dividing by zero.
            const double progress = duration > 0.0 ? state.localTime / duration : 1.0;
            bound->SetTime(progress * bound->Duration());
            bound->Evaluate();
        } else if (moved && (Crosses(frame.previousTime, frame.time, state.clip->start) ||
                             Crosses(frame.previousTime, frame.time, state.clip->End()))) {
            StartRunning(frame.time > frame.previousTime ? 1 : -1);
        }
    }
    AdvanceRunning(frame.deltaTime);
}

void NestedTimelineMixer::StartRunning(int direction) {
    for (Running& running : m_asyncPlayableList) {
        // An entry that is already running is only turned round; a second one would advance the
        // director twice per evaluation.
        if (running.director == m_bound) {
            running.direction = direction;
            return;
        }
    }
    m_asyncPlayableList.push_back({m_bound, direction});
}

void NestedTimelineMixer::AdvanceRunning(float deltaTime) {
    std::erase_if(m_asyncPlayableList, [deltaTime](Running& running) {
        PlayableDirector* director = running.director.Get();
        if (!director) return true;
        const double duration = director->Duration();
        double time = director->Time() + static_cast<double>(deltaTime) * running.direction;
        bool finished = false;
        if (time <= 0.0) {
            time = 0.0;
            // Finishing depends on direction, so a director started forwards at 0 with a zero
            // frame time stays in the list instead of ending at once.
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

}  // namespace Engine
