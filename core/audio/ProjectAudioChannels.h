#pragma once
// Channels this project adds after the core's master, music and effects channels: the
// mixer lists their groups fourth and fifth. The game itself does not use them.

namespace ZBAudio {

struct ProjectAudioChannels {
    static constexpr int CHANNEL_EXAMPLE = 3;
    static constexpr int CHANNEL_EXAMPLE2 = 4;
};

}  // namespace ZBAudio
