#pragma once
// The track kinds timeline files can name by "type". A kind is a TrackAssetOf<Clip>
// subclass; its own fields and its clip payload's fields are bound like any content
// record:
//
//   RegisterRecord<GlowClip>("GlowClip").Field("glow", &GlowClip::glow) ...;
//   RegisterTrackType<GlowTrack>("GlowTrack")                  // a builder for its own fields
//       .Field("material", &GlowTrack::material);
//
// Register the clip payload record first. Registering a name again does nothing.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentReader.h"
#include "engine/content/ContentValue.h"
#include "engine/timeline/TrackAsset.h"

namespace Engine {

class TrackTypeRegistry {
public:
    using Create = std::function<std::shared_ptr<TrackAsset>()>;

    static TrackTypeRegistry& Instance();

    void Register(std::string name, std::type_index trackType, Create create);
    // The kind's factory, or null.
    const Create* Find(std::string_view name) const;
    // The registered kinds' names, comma separated.
    std::string KnownNames() const;

    // Reads one track description into a new track (null, logged, when its "type" is
    // not a registered kind).
    static std::shared_ptr<TrackAsset> Read(const ContentValue& value, ContentReader& reader);

private:
    struct Kind {
        std::string name;
        std::type_index type;
        Create create;
    };
    mutable std::mutex m_mutex;
    std::vector<Kind> m_kinds;
};

template <typename Track>
ContentTypeBuilder<Track> RegisterTrackType(std::string name) {
    static_assert(std::is_base_of_v<TrackAsset, Track>, "RegisterTrackType<T>: T must derive from TrackAsset");
    TrackTypeRegistry::Instance().Register(name, std::type_index(typeid(Track)), [] {
        return std::static_pointer_cast<TrackAsset>(std::make_shared<Track>());
    });
    return RegisterRecord<Track>(std::move(name));
}

}  // namespace Engine
