#pragma once
// The millisecond clock read by the card glide and the bubbles. Readings are
// unsigned 32-bit and wrap at 2^32; callers only use differences of two
// readings (later - earlier, in unsigned arithmetic), which survive the wrap.

#include <QElapsedTimer>

#include <cstdint>

namespace korvane {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint32_t milliseconds() = 0;
};

// The program: a monotonic clock, truncated to 32 bits.
class SystemClock : public Clock {
public:
    SystemClock() { timer_.start(); }
    std::uint32_t milliseconds() override
    {
        return static_cast<std::uint32_t>(timer_.msecsSinceReference() + timer_.elapsed());
    }

private:
    QElapsedTimer timer_;
};

// Tests: time moves only when told. With an auto step every reading returns
// the current time and then moves the clock on by the step, so that a loop
// that waits on the clock ends without anybody sleeping.
class ManualClock : public Clock {
public:
    explicit ManualClock(std::uint32_t start = 0) : now_(start) {}

    void set(std::uint32_t ms) { now_ = ms; }
    void advance(std::uint32_t ms) { now_ += ms; }
    void setAutoStep(std::uint32_t ms) { autoStep_ = ms; }

    std::uint32_t milliseconds() override
    {
        ++readings_;
        const std::uint32_t t = now_;
        now_ += autoStep_;
        return t;
    }

    // Current time without counting as a reading.
    std::uint32_t peek() const { return now_; }
    int readings() const { return readings_; }

private:
    std::uint32_t now_;
    std::uint32_t autoStep_ = 0;
    int readings_ = 0;
};

} // namespace korvane
