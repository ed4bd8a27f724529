#pragma once
// Save bucket of the music and sound effect switches.

#include <string_view>

#include "core/save/BucketBase.h"

namespace ZBCore {

class BucketAudio : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "Audio";
    static constexpr std::string_view MUSIC_ENABLED = "MUSIC_ENABLED";  // bool
    static constexpr std::string_view SFX_ENABLED = "SFX_ENABLED";      // bool

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace ZBCore
