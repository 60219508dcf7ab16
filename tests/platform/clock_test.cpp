#include "platform/clock.h"

#include <gtest/gtest.h>

using namespace korvane;

namespace {

TEST(ManualClock, SetAdvanceAndAutoStep)
{
    ManualClock clock(1000);
    EXPECT_EQ(clock.milliseconds(), 1000u);
    EXPECT_EQ(clock.milliseconds(), 1000u); // no step: time stands still
    clock.advance(50);
    EXPECT_EQ(clock.milliseconds(), 1050u);
    clock.set(7);
    clock.setAutoStep(10);
    EXPECT_EQ(clock.milliseconds(), 7u);
    EXPECT_EQ(clock.milliseconds(), 17u);
    EXPECT_EQ(clock.peek(), 27u);
    EXPECT_EQ(clock.readings(), 5);
}

// A closed loop that waits 2.5 s on the clock ends, across the 2^32 wrap.
TEST(ManualClock, WaitLoopEndsAcrossTheWrap)
{
    ManualClock clock(0xFFFFFF00u);
    clock.setAutoStep(10);
    const std::uint32_t start = clock.milliseconds();
    int turns = 0;
    while (clock.milliseconds() - start < 2500u && turns < 1000)
        ++turns;
    EXPECT_EQ(turns, 249);
    EXPECT_LT(clock.peek(), start); // wrapped
}

TEST(SystemClock, NeverGoesBackward)
{
    SystemClock clock;
    std::uint32_t prev = clock.milliseconds();
    for (int i = 0; i < 1000; ++i) {
        const std::uint32_t now = clock.milliseconds();
        EXPECT_LT(now - prev, 1000u); // unsigned difference: backward would be huge
        prev = now;
    }
}

} // namespace
