/*
 * Draws integers from a seeded engine; the flag set at construction decides whether randomize
 * reseeds it from the clock or does nothing.
 */
#include "cards/random_source.h"

#include <chrono>

namespace korvane {

StdRandomSource::StdRandomSource(std::uint32_t seed, bool fromClock) : engine_(seed), fromClock_(fromClock) {}

StdRandomSource StdRandomSource::fromClock()
{
    // Seed 0 lasts only until randomize replaces it on the next line.
    StdRandomSource r(0, true);
    r.randomize();
    return r;
}

int StdRandomSource::random(int n)
{
    if (n <= 0)
        return 0;
    std::uniform_int_distribution<int> d(0, n - 1);
    return d(engine_);
}

void StdRandomSource::randomize()
{
    if (!fromClock_)
        return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count()
                     ^ std::chrono::system_clock::now().time_since_epoch().count();
    // Folds the upper half of the clock value into the 32 bits kept as the seed.
    engine_.seed(static_cast<std::uint32_t>(now ^ (now >> 32)));
}

} // namespace korvane
