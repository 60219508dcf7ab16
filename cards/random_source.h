#pragma once
// The pseudo-random generator behind shuffles, cuts and the first dealer.
// Injected so that tests can fix the sequence.
#include <cstdint>
#include <random>

namespace korvane {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // An integer r with 0 <= r < n (0 when n <= 0).
    virtual int random(int n) = 0;
    // Reseed from the clock; a fixed-seed source stays deterministic.
    virtual void randomize() = 0;
};

class StdRandomSource : public RandomSource {
public:
    // fromClock: randomize() reseeds from the clock; otherwise it keeps the sequence.
    explicit StdRandomSource(std::uint32_t seed, bool fromClock = false);
    static StdRandomSource fromClock();

    int random(int n) override;
    void randomize() override;
    void seed(std::uint32_t s) { engine_.seed(s); }

private:
    std::mt19937 engine_;
    bool fromClock_;
};

} // namespace korvane
