#pragma once
// The card-motion unit: motion slots and the time law of a glide. It knows
// nothing of the table; the main window draws what motionPosition returns.
#include <QPoint>

#include <cstdint>

#include "cards/cards.h"
#include "platform/clock.h"

namespace korvane {

struct MotionSlot {
    std::int32_t startX = 0, startY = 0;
    std::int32_t targetX = 0, targetY = 0;
    std::uint32_t startTick = 0;
    std::int32_t duration = 0;
    float squash = 0; // how much shorter than a card the face is drawn
    float squashTarget = 0;
    std::int32_t steps = 0;  // position computations since the start
    std::uint8_t active = 0; // 0 idle, 1 moving, 2 arrived
    Card card = 0;
};

enum MotionState : std::uint8_t { kIdle = 0, kMoving = 1, kArrived = 2 };

class CardMotion {
public:
    static constexpr int kSlots = 32;

    explicit CardMotion(Clock& clock) : clock_(clock) {}

    OneBased<MotionSlot, kSlots> motionSlots;

    void startMotion(int slot, Card card, QPoint start, QPoint target, float squash, float squashTarget,
                     std::int32_t duration);
    // One step of the slot: squash and steps advance, the point follows the clock.
    QPoint motionPosition(int slot);

    void setAllIdle();
    bool moving(int slot) const { return motionSlots[slot].active == kMoving; }
    Clock& clock() { return clock_; }

private:
    Clock& clock_;
};

} // namespace korvane
