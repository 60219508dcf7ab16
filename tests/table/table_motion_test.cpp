// The card-motion unit's time law, the glide on the table, the bubbles, the
// trick arrow and the card sound, all on a hand-stepped clock.
#include <QTimer>

#include <vector>

#include "platform/program_folder.h"
#include "table/card_motion.h"
#include "table/table_constants.h"
#include "table_fixture.h"

namespace korvane {
namespace {

TEST(CardMotionTest, SquashGrowsByTicksAndStopsAtItsTarget)
{
    ManualClock clock(0);
    CardMotion motion(clock);
    motion.startMotion(1, 5, QPoint(0, 0), QPoint(100, 100), 0, 66, 1000);
    const float expected[] = {1, 3, 6, 10, 15, 21, 28, 36, 45, 55, 66, 66, 66};
    for (float e : expected) {
        motion.motionPosition(1);
        EXPECT_EQ(motion.motionSlots[1].squash, e);
    }
    EXPECT_EQ(motion.motionSlots[1].steps, 13);
}

TEST(CardMotionTest, PositionFollowsTheClockAndTruncatesTowardZero)
{
    ManualClock clock(1000);
    CardMotion motion(clock);
    // Seat 3's glide: from (512, -80) to (429, 68).
    motion.startMotion(3, 9, QPoint(512, -80), QPoint(429, 68), 0, 0, 1000);
    EXPECT_EQ(motion.motionSlots[3].active, kMoving);
    EXPECT_EQ(motion.motionSlots[3].startTick, 1000u);
    struct Case {
        std::uint32_t elapsed;
        QPoint p;
    } cases[] = {
        {0, QPoint(512, -80)},
        {50, QPoint(512 - 83 * 50 / 1000, -80 + 148 * 50 / 1000)}, // (508, -73): -4.15 truncates to -4
        {333, QPoint(512 - 27, -80 + 49)},
        {999, QPoint(512 - 82, -80 + 147)},
        {1000, QPoint(429, 68)},
        {1700, QPoint(429, 68)},
    };
    for (const Case& c : cases) {
        clock.set(1000 + c.elapsed);
        EXPECT_EQ(motion.motionPosition(3), c.p) << c.elapsed;
        EXPECT_EQ(motion.motionSlots[3].squash, 0.0f);
    }
}

TEST(CardMotionTest, ClockWrapAndHalfRangeDoNotChangeTheLength)
{
    for (std::uint32_t start : {0xFFFFFF00u, 0x7FFFFFF0u, 0u}) {
        ManualClock clock(start);
        CardMotion motion(clock);
        motion.startMotion(2, 1, QPoint(0, 0), QPoint(1000, 0), 0, 0, 1000);
        clock.set(start + 500);
        EXPECT_EQ(motion.motionPosition(2), QPoint(500, 0)) << start;
        clock.set(start + 999);
        EXPECT_EQ(motion.motionPosition(2), QPoint(999, 0)) << start;
        clock.set(start + 1001);
        EXPECT_EQ(motion.motionPosition(2), QPoint(1000, 0)) << start;
    }
}

TEST(CardMotionTest, NewGameSetsEverySlotIdle)
{
    ManualClock clock(0);
    CardMotion motion(clock);
    for (int s = 1; s <= CardMotion::kSlots; ++s)
        motion.startMotion(s, 1, QPoint(), QPoint(1, 1), 0, 0, 1000);
    motion.setAllIdle();
    for (int s = 1; s <= CardMotion::kSlots; ++s)
        EXPECT_EQ(motion.motionSlots[s].active, kIdle);
}

// ------------------------------------------------------------------ the glide

class GlideTest : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        dealHumanHand(1);
        form->resetPictures();
        form->affichecartesclick();
        form->framePresented = [this] { ++frames; };
    }

    // One timer tick, the clock having moved on by a tick's length.
    void tick(std::uint32_t ms = kGlideTickMs)
    {
        clock.advance(ms);
        form->AnimationEncours();
    }

    int frames = 0;
};

TEST_F(GlideTest, HumanCardFlattensAndComesToRestAtItsPlace)
{
    state.joueur = 1;
    state.cartejouee = 3;
    int arrivals = 0;
    form->cardArrived = [&](int seat) {
        EXPECT_EQ(seat, 1);
        ++arrivals;
        // The hand-over of the game: the card leaves the hand.
        form->setGlideTimer(false);
        form->sauvefond();
        model.hands[1][state.cartejouee] = 0;
        state.cartejouee = 0;
    };
    form->startGlide(1, model.hands[1][3]);
    EXPECT_TRUE(form->glideTimerOn());
    const MotionSlot& slot = form->motion().motionSlots[1];
    EXPECT_EQ(QPoint(slot.startX, slot.startY), QPoint(state.gauchemain + 120, 552));
    EXPECT_EQ(QPoint(slot.targetX, slot.targetY), QPoint(429, 214));

    const int squash[] = {1, 3, 6, 10, 15, 21, 28, 36, 45, 55, 66};
    for (int t = 1; t <= 19; ++t) {
        tick();
        const int h = t <= 11 ? squash[t - 1] : 66;
        EXPECT_EQ(slot.squash, h) << t;
        const int e = 50 * t;
        const QPoint p(state.gauchemain + 120 + (429 - state.gauchemain - 120) * e / 1000,
                       552 + (214 - 552) * e / 1000);
        // The moving card: its top frame line at p, its face 166 - h high.
        EXPECT_EQ(virtuel(p.x() + 20, p.y()), qRgb(128, 128, 128)) << t;
        EXPECT_EQ(virtuel(p.x() + 20, p.y() + (166 - h) / 2), plainCardColour(3)) << t;
        EXPECT_NE(virtuel(p.x() + 20, p.y() + 166 - h), plainCardColour(3)) << t;
        EXPECT_EQ(arrivals, 0);
    }
    // The slot's own place in the hand is cleared; its neighbours stay.
    EXPECT_EQ(virtuel(state.gauchemain + 60 + 30, 552 + 120), plainCardColour(2));
    EXPECT_EQ(virtuel(state.gauchemain + 180 + 30, 552 + 120), plainCardColour(4));

    tick(); // 1000 ms: arrival
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(slot.active, kArrived);
    // At rest 106 x 100, committed to the background with the hand redrawn without it.
    EXPECT_EQ(fond(429 + 50, 214 + 50), plainCardColour(3));
    EXPECT_NE(fond(429 + 50, 214 + 100), plainCardColour(3));
    EXPECT_NE(fond(state.gauchemain + 120 + 50, 552 + 150), plainCardColour(3));

    const int before = frames;
    tick(); // nothing moves: nothing drawn
    EXPECT_EQ(frames, before);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(GlideTest, SlowTicksStillEndAfterOneSecond)
{
    state.joueur = 1;
    state.cartejouee = 1;
    int arrivals = 0, ticks = 0;
    form->cardArrived = [&](int) { ++arrivals; };
    form->startGlide(1, model.hands[1][1]);
    while (arrivals == 0 && ticks < 20) {
        tick(150);
        ++ticks;
    }
    EXPECT_EQ(ticks, 7); // 1050 ms
    EXPECT_EQ(form->motion().motionSlots[1].squash, 28.0f);
}

TEST_F(GlideTest, ComputerCardGlidesFlatFromItsFirstFrame)
{
    state.joueur = 3;
    model.hands[3][5] = 30;
    state.carteordi = 5;
    int arrivals = 0;
    form->cardArrived = [&](int seat) {
        EXPECT_EQ(seat, 3);
        ++arrivals;
    };
    form->startGlide(3, 30);
    const MotionSlot& slot = form->motion().motionSlots[3];
    EXPECT_EQ(QPoint(slot.startX, slot.startY), QPoint(512, -80));
    tick();
    // (508, -73): its top lies above the table, its bottom at -73 + 100.
    EXPECT_EQ(virtuel(508 + 50, 10), plainCardColour(30));
    EXPECT_EQ(virtuel(508 + 50, 25), plainCardColour(30));
    EXPECT_EQ(virtuel(508 + 50, 26), qRgb(128, 128, 128)); // its bottom frame line
    EXPECT_EQ(virtuel(508 + 50, 27), TablePictures::plain().Tableres.pixel(0, 0));
    for (int t = 2; t <= 20; ++t)
        tick();
    EXPECT_EQ(arrivals, 1);
}

TEST_F(GlideTest, StartIsRefusedWhileTheSlotMoves)
{
    state.joueur = 2;
    form->startGlide(2, 12);
    tick();
    const QPoint start(form->motion().motionSlots[2].startX, form->motion().motionSlots[2].startY);
    form->startGlide(2, 13);
    EXPECT_EQ(form->motion().motionSlots[2].card, 12);
    EXPECT_EQ(form->motion().motionSlots[2].steps, 1);
    EXPECT_EQ(QPoint(form->motion().motionSlots[2].startX, form->motion().motionSlots[2].startY), start);
    EXPECT_EQ(start, QPoint(1024 - 200, 100));
}

TEST_F(GlideTest, ArrivalHandsOverAndTheNextGlideDrawsInTheSameTick)
{
    // Seat 2 arrives; the turn loop makes seat 3 play at once.
    state.joueur = 2;
    model.hands[2][1] = 12;
    model.hands[3][1] = 25;
    state.carteordi = 1;
    std::vector<int> order;
    form->cardArrived = [&](int seat) {
        order.push_back(seat);
        form->setGlideTimer(false);
        form->sauvefond();
        model.hands[state.joueur][state.carteordi] = 0;
        if (state.joueur == 2) {
            state.joueur = 3;
            form->startGlide(3, 25);
        }
    };
    form->startGlide(2, 12);
    for (int t = 1; t <= 20; ++t)
        tick();
    ASSERT_EQ(order, std::vector<int>{2});
    EXPECT_TRUE(form->glideTimerOn());
    EXPECT_EQ(form->motion().motionSlots[3].steps, 1); // its first frame in the arrival's tick
    EXPECT_EQ(virtuel(512 + 50, 10), plainCardColour(25));
    // Seat 2's card stays on the table under it.
    EXPECT_EQ(virtuel(515 + 80, 131 + 50), plainCardColour(12));
}

TEST_F(GlideTest, RebeloteLabelTravelsWithTheCardAndStays)
{
    const TablePictures pics = TablePictures::plain();
    state.joueur = 2;
    model.hands[2][2] = 15;
    state.carteordi = 2;
    state.evenementbelote = 12;
    form->cardArrived = [&](int) { form->sauvefond(); };
    form->startGlide(2, 15);
    const QRgb label = pics.ImageresRebelote.pixel(85, 25);
    for (int t = 1; t <= 20; ++t) {
        tick();
        const QPoint p = form->motion().motionSlots[2].active == kArrived
                             ? QPoint(515, 131)
                             : QPoint(824 + (515 - 824) * 50 * t / 1000, 100 + (131 - 100) * 50 * t / 1000);
        const QPoint at(p.x() - p.x() / 6 + 200, p.y());
        EXPECT_EQ(virtuel(at.x() + 85, at.y() + 25), label) << t;
    }
    const QPoint rest(515 - 515 / 6 + 200, 131);
    EXPECT_EQ(fond(rest.x() + 85, rest.y() + 25), label);
}

// ------------------------------------------------------------------ bubbles

class BubbleTest : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        model.deck[21] = 20;
        state.quidonne = 4;
        form->resetPictures();
        form->sauvefond();
        form->framePresented = [this] {
            zooms.push_back(state.zoombulle);
            turnedUpShown.push_back(virtuel(512 - 106 + 50, 194 + 48) == plainCardColour(20));
        };
    }
    std::vector<int> zooms;
    std::vector<bool> turnedUpShown;
};

TEST_F(BubbleTest, PassBubbleSlidesForEightHundredMilliseconds)
{
    clock.setAutoStep(20); // each reading moves time on
    std::vector<QPoint> corners;
    const TablePictures pics = TablePictures::plain();
    form->framePresented = [&] {
        zooms.push_back(state.zoombulle);
        // Find the bubble's shape: its top-left quarter point is at corner + (30, 12).
        corners.push_back(form->bubblePoint(1, state.zoombulle));
    };
    form->affichepasse(1);
    ASSERT_GE(zooms.size(), 3u);
    EXPECT_EQ(corners.front(), QPoint(512 - 104, 194 + 192));
    // The last frame is the table without the bubble.
    const QPoint last = corners[corners.size() - 2];
    EXPECT_EQ(last, QPoint(512 - 121, 194 + 158));
    EXPECT_NE(virtuel(last.x() + 60, last.y() + 25), pics.ImageResPasse.pixel(60, 25));
    EXPECT_EQ(virtuel(512 - 106 + 50, 194 + 48), plainCardColour(20));
    // Reading t before each frame: frames until more than 800 ms had passed at a reading.
    // Readings come 20 ms apart: t0, then t at 20, 40, ... ; the loop ends after t = 820.
    EXPECT_EQ(zooms.size(), 41u + 1u);
    EXPECT_EQ(zooms[0], 8);
    EXPECT_EQ(zooms[17], 42);
    EXPECT_EQ(zooms[40], 42);
}

TEST_F(BubbleTest, PassBubbleIsDrawnWhereItsPointSays)
{
    const TablePictures pics = TablePictures::plain();
    clock.setAutoStep(500);
    std::vector<bool> drawn;
    form->framePresented = [&] {
        const QPoint at = form->bubblePoint(3, state.zoombulle);
        drawn.push_back(virtuel(at.x() + 60, at.y() + 25) == pics.ImageResPasse.pixel(60, 25)
                        && virtuel(at.x() + 10, at.y() + 5) == TablePictures::plain().Tableres.pixel(0, 0));
    };
    form->affichepasse(3);
    ASSERT_EQ(drawn.size(), 3u); // t = 500, 1000; then the closing frame
    EXPECT_TRUE(drawn[0]);
    EXPECT_TRUE(drawn[1]);
    EXPECT_EQ(form->bubblePoint(3, 8), QPoint(512 - 96, 194 - 196));
}

TEST_F(BubbleTest, TakeBubbleChangesItsOffsetOnlyOnMultiplesOf125)
{
    state.quiprend = 2;
    state.zoombulle = 42; // left by a pass bubble
    clock.set(0);
    clock.setAutoStep(25);
    form->afficheprends();
    // Readings: t0 = 0; per frame one at step 4 and one at the loop's test.
    // Step-4 readings fall at 25, 75, 125, ...: a multiple of 125 every fifth frame.
    ASSERT_GE(zooms.size(), 10u);
    EXPECT_EQ(zooms[0], 42);
    EXPECT_EQ(zooms[1], 42);
    EXPECT_EQ(zooms[2], 2 * 12); // reading at 125: n = 6, 9, 12
    EXPECT_EQ(zooms[3], 24);
    EXPECT_EQ(zooms[7], 2 * 19); // reading at 375: n rose 15, 18, 21 then fell 20, 19
    // Ends once a test reading passes 2500 ms; the last frame has no bubble.
    // Test readings at 50, 100, ...: the frame whose reading is 2550 is the last with the bubble.
    EXPECT_EQ(zooms.size(), 51u + 1u);
    EXPECT_TRUE(turnedUpShown.front());
    EXPECT_FALSE(turnedUpShown.back()); // the closing frame: the background alone
}

TEST_F(BubbleTest, TakeBubbleOffDrawsNothing)
{
    state.quiprend = 1;
    form->takeBubbleShown = [] { return false; };
    const QImage before = form->canvas().Virtuel();
    form->afficheprends();
    EXPECT_TRUE(zooms.empty());
    EXPECT_EQ(form->canvas().Virtuel(), before);
}

// ------------------------------------------------------------------ the arrow

TEST_F(TableTest, ArrowPulsesFourTimesThenTheTrickIsGathered)
{
    const TablePictures pics = TablePictures::plain();
    form->resetPictures();
    form->sauvefond();
    state.gagnantpli = 2;
    state.decalagefleche = 15;
    state.cyclesfleche = 0;
    int ends = 0;
    form->arrowEnd = [&] {
        ++ends;
        EXPECT_FALSE(form->arrowTimerOn()); // off before the gathering
    };
    form->setArrowTimer(true);
    const int offsets[] = {12, 9, 6, 3, 0};
    for (int t = 1; t <= 20; ++t) {
        form->bougefleche();
        const int d = offsets[(t - 1) % 5];
        if (t < 20) {
            const QPoint at(512 + 300 - d, 194 + d / 2);
            EXPECT_EQ(form->arrowPoint(2, d), at);
            EXPECT_EQ(virtuel(at.x() + 33, at.y() + 34), pics.FlecheDroite.pixel(33, 34)) << t;
            EXPECT_EQ(virtuel(at.x() + 2, at.y() + 2), pics.Tableres.pixel(0, 0)) << t;
            EXPECT_EQ(ends, 0) << t;
            EXPECT_EQ(state.cyclesfleche, t / 5) << t;
            EXPECT_EQ(state.decalagefleche, d == 0 ? 15 : d) << t;
            EXPECT_TRUE(form->arrowTimerOn());
        }
    }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(state.cyclesfleche, 0);
    EXPECT_EQ(state.decalagefleche, 15);
    EXPECT_FALSE(form->arrowTimerOn());
    // The arrow is gone: the frame is the background.
    EXPECT_EQ(virtuel(812 + 33, 194 + 34), pics.Tableres.pixel(0, 0));
}

TEST_F(TableTest, ArrowPointsOfEverySeat)
{
    struct Case {
        int seat, d;
        QPoint at;
    } cases[] = {
        {1, 12, QPoint(512 - 70 - 6, 194 + 250 - 12)}, {1, 0, QPoint(512 - 70, 194 + 250)},
        {2, 9, QPoint(512 + 300 - 9, 194 + 4)},        {3, 12, QPoint(512 - 70 + 6, 194 - 190 - 12)},
        {3, 0, QPoint(512 - 70, 194 - 190)},           {4, 3, QPoint(512 - 380 + 3, 194 - 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(form->arrowPoint(c.seat, c.d), c.at) << c.seat << " " << c.d;
}

// ------------------------------------------------------------------ sound

TEST_F(TableTest, CardSoundFollowsTheSoundFlag)
{
    state.sonactif = true;
    form->soncarte();
    ASSERT_EQ(sound.played().size(), 1);
    EXPECT_EQ(sound.played()[0], programFolder() + QStringLiteral("Carte.wav"));
    sound.clear();
    state.sonactif = false;
    form->soncarte();
    form->PlayClouc();
    EXPECT_TRUE(sound.played().isEmpty());
}

} // namespace
} // namespace korvane
