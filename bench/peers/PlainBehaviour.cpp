/*
 * Builds a vector of separately allocated frame counters and hands them out as owning pointers to
 * the abstract base, keeping the concrete class inside an unnamed namespace.
 */
#include "bench/peers/PlainBehaviour.h"

namespace Bench {
namespace {

class PlainCounter final : public PlainBehaviour {
public:
    void Update() override { ++m_frames; }
    long Frames() const override { return m_frames; }

private:
    long m_frames = 0;
};

}  // namespace

std::vector<std::unique_ptr<PlainBehaviour>> MakePlainCounters(int count) {
    std::vector<std::unique_ptr<PlainBehaviour>> objects;
    objects.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) objects.push_back(std::make_unique<PlainCounter>());
    return objects;
}

}  // namespace Bench
