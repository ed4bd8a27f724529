#pragma once
// The floor the frame tick is measured against: plain heap objects with one virtual
// Update, made in another file so the compiler cannot see their type at the call and
// turn the virtual calls into direct ones.

#include <memory>
#include <vector>

namespace Bench {

class PlainBehaviour {
public:
    PlainBehaviour() = default;
    PlainBehaviour(const PlainBehaviour&) = delete;
    PlainBehaviour& operator=(const PlainBehaviour&) = delete;
    virtual ~PlainBehaviour() = default;
    virtual void Update() = 0;
    // How many times Update ran.
    virtual long Frames() const = 0;
};

// `count` objects, each allocated on its own, whose Update counts frames.
std::vector<std::unique_ptr<PlainBehaviour>> MakePlainCounters(int count);

}  // namespace Bench
