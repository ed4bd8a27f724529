#pragma once

#include <string>

namespace ZBAudio {

// A sound from the sound list: the clip's resource path (empty for none) and its volume.
struct AudioClipReference {
    std::string audioClip;
    float volume = 1.0f;
};

}  // namespace ZBAudio
