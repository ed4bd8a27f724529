#pragma once
// How the autoplay bot plays: each frame of a run a strategy answers where the runner
// should be, as the wanted sideways offset, or none to hold the finger still.
//   hold    never steers: the runner follows the path
//   good    steers into every good gate and item ahead
//   evil    steers into every bad one
//   random  picks good or bad for each choice by the seed, once per choice
//   mixed   draws from the seed how often it takes the good side (uniform in [0, 1]),
//           then takes it for each choice with that chance, once per choice: over many
//           seeds, saints, sinners and everyone between

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <unordered_map>

namespace Engine {
class World;
}

namespace ZBGameplay {
class PlayerController;
}

namespace LifepathApp {

struct RoadChoice;
class RoadObjects;

class AutoplayStrategy {
public:
    virtual ~AutoplayStrategy() = default;
    virtual std::string_view Name() const = 0;
    virtual std::optional<float> TargetOffset(Engine::World& world, const ZBGameplay::PlayerController& runner) = 0;
    // The stars (1 to 5) this player gives when the game asks for a rating.
    virtual int StarRating() const { return 4; }
};

class HoldStrategy final : public AutoplayStrategy {
public:
    std::string_view Name() const override { return "hold"; }
    std::optional<float> TargetOffset(Engine::World&, const ZBGameplay::PlayerController&) override {
        return std::nullopt;
    }
};

// Steers for the next choice on the road (RoadChoice), taking the side PickGood
// answers. The road is looked at again every LOOK_EVERY_FRAMES frames (a tenth of a
// second), as often as a player would need to, and scanned for new gates and items
// every SCAN_EVERY_LOOKS looks.
class ChoiceStrategy : public AutoplayStrategy {
public:
    static constexpr int LOOK_EVERY_FRAMES = 6;
    static constexpr int SCAN_EVERY_LOOKS = 5;

    ChoiceStrategy();
    ChoiceStrategy(const ChoiceStrategy&) = delete;
    ChoiceStrategy& operator=(const ChoiceStrategy&) = delete;
    ~ChoiceStrategy() override;
    std::optional<float> TargetOffset(Engine::World& world, const ZBGameplay::PlayerController& runner) override;

protected:
    // True for the good side of that choice.
    virtual bool PickGood(const RoadChoice& choice) = 0;

private:
    std::unique_ptr<RoadObjects> m_road;
    std::unique_ptr<RoadChoice> m_choice;  // the last look's, null when there was none
    int m_framesSinceLook = LOOK_EVERY_FRAMES;
    int m_looksSinceScan = SCAN_EVERY_LOOKS;
};

class GoodStrategy final : public ChoiceStrategy {
public:
    std::string_view Name() const override { return "good"; }
    int StarRating() const override { return 5; }

private:
    bool PickGood(const RoadChoice&) override { return true; }
};

class EvilStrategy final : public ChoiceStrategy {
public:
    std::string_view Name() const override { return "evil"; }
    int StarRating() const override { return 1; }

private:
    bool PickGood(const RoadChoice&) override { return false; }
};

class RandomStrategy final : public ChoiceStrategy {
public:
    explicit RandomStrategy(std::uint64_t seed) : m_random(seed), m_stars(1 + static_cast<int>(seed % 5u)) {}
    std::string_view Name() const override { return "random"; }
    int StarRating() const override { return m_stars; }

private:
    bool PickGood(const RoadChoice& choice) override;

    std::mt19937_64 m_random;
    int m_stars;
    std::unordered_map<std::int64_t, bool> m_picks;  // by choice id: decided once
};

class MixedStrategy final : public ChoiceStrategy {
public:
    explicit MixedStrategy(std::uint64_t seed);
    std::string_view Name() const override { return "mixed"; }
    // Saints give five stars, sinners one.
    int StarRating() const override { return 1 + static_cast<int>(m_goodChance * 5.0); }
    // The chance of the good side this player has, in [0, 1).
    double GoodChance() const { return m_goodChance; }

private:
    bool PickGood(const RoadChoice& choice) override;

    std::mt19937_64 m_random;
    double m_goodChance = 0.5;
    std::unordered_map<std::int64_t, bool> m_picks;  // by choice id: decided once
};

// A double in [0, 1) from 53 bits of the generator: the same on every platform.
double UniformUnit(std::mt19937_64& random);

// The names MakeAutoplayStrategy knows, for the command line.
inline constexpr std::string_view AUTOPLAY_STRATEGIES[] = {"hold", "good", "evil", "random", "mixed"};

// The strategy of that name, or null for a name no strategy has.
std::unique_ptr<AutoplayStrategy> MakeAutoplayStrategy(std::string_view name, std::uint64_t seed = 0);

}  // namespace LifepathApp
