/*
 * Moves cards in straight lines, one motion per slot. startMotion records the ends and the clock,
 * and motionPosition works out the current point from the time elapsed, so uneven calls do not
 * change the speed. The squash does depend on the number of calls. Reaching the target leaves the
 * slot active: ending the motion is up to the caller.
 */
#include "table/card_motion.h"

#include <cmath>

namespace korvane {

void CardMotion::startMotion(int slot, Card card, QPoint start, QPoint target, float squash, float squashTarget,
                             std::int32_t duration)
{
    MotionSlot& m = motionSlots[slot];
    m.startX = start.x();
    m.startY = start.y();
    m.targetX = target.x();
    m.targetY = target.y();
    m.startTick = clock_.milliseconds();
    m.duration = duration;
    m.squash = squash;
    m.squashTarget = squashTarget;
    m.steps = 0;
    m.active = kMoving;
    m.card = card;
}

QPoint CardMotion::motionPosition(int slot)
{
    MotionSlot& m = motionSlots[slot];
    ++m.steps;
    // The squash grows by ticks, not by time: 1, 3, 6, 10, ... toward its target.
    if (m.squash != m.squashTarget) {
        if (m.squash < m.squashTarget)
            m.squash += static_cast<float>(m.steps);
        else
            m.squash -= static_cast<float>(m.steps);
        // Snaps when near, as growing steps could miss the target: towards 8 it goes 1, 3, then 6
        // becomes 8.
        if (std::fabs(m.squash - m.squashTarget) < 3.0f)
            m.squash = m.squashTarget;
    }
    // Unsigned difference: right across the counter's wrap.
    const std::uint32_t elapsed = clock_.milliseconds() - m.startTick;
    // Catches a zero duration before the division below.
    if (m.duration <= 0 || elapsed > static_cast<std::uint32_t>(m.duration))
        return QPoint(m.targetX, m.targetY);
    // 64 bits keep the products from overflowing. From 100 to 50 after 50 of 200 ms gives 100 - 12
    // = 88.
    const std::int64_t e = elapsed;
    const std::int64_t x = m.startX + (std::int64_t(m.targetX) - m.startX) * e / m.duration;
    const std::int64_t y = m.startY + (std::int64_t(m.targetY) - m.startY) * e / m.duration;
    return QPoint(static_cast<int>(x), static_cast<int>(y));
}

void CardMotion::setAllIdle()
{
    for (MotionSlot& m : motionSlots)
        m.active = kIdle;
}

} // namespace korvane
