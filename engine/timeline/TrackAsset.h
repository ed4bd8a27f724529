#pragma once
// A track of a timeline: a name, a muted flag and clips of one kind, kept in start
// order. Track kinds derive from it, name their clip payload type, and create the
// mixer that applies the clips (the game's PlayableFog.h is one). Assets are shared by every
// director that plays them and are not changed by playing.
//
// A clip covers [start, end); a clip that ends where no other clip on the track is
// playing also covers its end, so a timeline held at its end shows its last clips.

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/timeline/TimelineClip.h"
#include "engine/timeline/TrackBinding.h"
#include "engine/timeline/TrackMixer.h"

namespace Engine {

class TrackAsset {
public:
    virtual ~TrackAsset() = default;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    bool Muted() const { return m_muted; }
    void SetMuted(bool muted) { m_muted = muted; }

    const std::vector<TimelineClip>& Clips() const { return m_clips; }
    // Adds a clip (kept in start order; references to clips move) and works out the
    // blends again. A payload of another kind than ClipType() is a programming error.
    TimelineClip& AddClip(TimelineClip clip);
    TimelineClip& AddClip(double start, double duration, std::shared_ptr<const ClipAsset> payload);
    void SetClips(std::vector<TimelineClip> clips);
    // The latest clip end (0 without clips).
    double End() const;

    // Every clip with its weight at `time` (see TimelineClip.h), in clip order.
    void Sample(double time, std::vector<ClipState>& out) const;

    // The payload type its clips carry, and a new default payload of it.
    virtual std::type_index ClipType() const = 0;
    virtual std::shared_ptr<ClipAsset> NewClipPayload() const = 0;
    // A new mixer for one director.
    virtual std::unique_ptr<TrackMixer> CreateMixer(const TrackMixerContext& context) const = 0;

private:
    void Arrange();

    std::string m_name;
    bool m_muted = false;
    std::vector<TimelineClip> m_clips;
};

// A track kind whose clips carry `Clip` payloads.
template <typename Clip>
class TrackAssetOf : public TrackAsset {
    static_assert(std::is_base_of_v<ClipAsset, Clip>, "TrackAssetOf<Clip>: Clip must derive from ClipAsset");

public:
    using ClipType_t = Clip;

    TimelineClip& AddClip(double start, double duration, Clip payload = {}) {
        return TrackAsset::AddClip(start, duration, std::make_shared<const Clip>(std::move(payload)));
    }
    using TrackAsset::AddClip;

    std::type_index ClipType() const override { return std::type_index(typeid(Clip)); }
    std::shared_ptr<ClipAsset> NewClipPayload() const override { return std::make_shared<Clip>(); }
};

}  // namespace Engine
