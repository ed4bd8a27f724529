/*
 * Answers each frame with the sideways offset that takes the runner to one side of the next choice
 * on the road. TargetOffset refreshes the remembered choice when a look is due, then asks the
 * subclass's PickGood for a side. Random and mixed picks are stored by choice id, so repeated
 * looks neither change a side nor use up random numbers.
 */
#include "app/client/AutoplayStrategy.h"

#include "app/client/RoadChoice.h"

namespace LifepathApp {

ChoiceStrategy::ChoiceStrategy() : m_road(std::make_unique<RoadObjects>()) {}
ChoiceStrategy::~ChoiceStrategy() = default;

std::optional<float> ChoiceStrategy::TargetOffset(Engine::World& world, const ZBGameplay::PlayerController& runner) {
    // Both counters start at their limits, so the first call looks and scans at once; later looks
    // come every 6 calls and scans every 30.
    if (++m_framesSinceLook >= LOOK_EVERY_FRAMES) {
        m_framesSinceLook = 0;
        if (++m_looksSinceScan >= SCAN_EVERY_LOOKS) {
            m_looksSinceScan = 0;
            m_road->Scan(world);
        }
        std::optional<RoadChoice> next = NextRoadChoice(*m_road, runner, m_choice.get());
        m_choice = next ? std::make_unique<RoadChoice>(*next) : nullptr;
    }
    const RoadChoice* choice = m_choice.get();
    if (!choice) return std::nullopt;
    const bool good = PickGood(*choice);
    const std::optional<float>& wanted = good ? choice->goodOffset : choice->badOffset;
    if (wanted) return wanted;
    // The wanted side is gone (its item was taken): at least keep off the other one.
    const std::optional<float>& other = good ? choice->badOffset : choice->goodOffset;
    // Mirrored about the centre: with the other side at 1.5 the answer is -1.5.
    if (other) return -*other;
    return std::nullopt;
}

bool RandomStrategy::PickGood(const RoadChoice& choice) {
    const auto [pick, fresh] = m_picks.try_emplace(choice.id, false);
    if (fresh) pick->second = (m_random() & 1u) == 0;  // the same picks for a seed everywhere
    return pick->second;
}

double UniformUnit(std::mt19937_64& random) {
    return static_cast<double>(random() >> 11u) * 0x1.0p-53;
}

// m_random is declared before m_goodChance, so it is seeded first; its first number becomes the
// chance and later ones decide the picks.
MixedStrategy::MixedStrategy(std::uint64_t seed) : m_random(seed), m_goodChance(UniformUnit(m_random)) {}

bool MixedStrategy::PickGood(const RoadChoice& choice) {
    const auto [pick, fresh] = m_picks.try_emplace(choice.id, false);
    if (fresh) pick->second = UniformUnit(m_random) < m_goodChance;
    return pick->second;
}

std::unique_ptr<AutoplayStrategy> MakeAutoplayStrategy(std::string_view name, std::uint64_t seed) {
    if (name == "hold") return std::make_unique<HoldStrategy>();
    if (name == "good") return std::make_unique<GoodStrategy>();
    if (name == "evil") return std::make_unique<EvilStrategy>();
    if (name == "random") return std::make_unique<RandomStrategy>(seed);
    if (name == "mixed") return std::make_unique<MixedStrategy>(seed);
    return nullptr;
}

}  // namespace LifepathApp
