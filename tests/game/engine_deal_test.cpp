// The engine alone: a whole deal through its interfaces, with doubles for the
// table, the bar, the modal windows and the options.
#include <gtest/gtest.h>

#include "engine_doubles.h"

using namespace korvane;
using namespace korvane::test;

namespace {

int pointsIn(const QString& field) { return field.isEmpty() ? 0 : field.toInt(); }

} // namespace

TEST(EngineDeal, AHumanTakeReachesTheWindowsAndTheBarThroughTheInterfaces)
{
    EngineRig r;
    r.options.underDealer = true; // seat 4 deals, so seat 1 is asked first
    r.windows.take = [] { return true; };
    int nous = -1, eux = -1, arrowsAtSheet = -1;
    r.windows.onScoreSheet = [&] {
        if (arrowsAtSheet >= 0)
            return;
        nous = pointsIn(r.bar.points[1]);
        eux = pointsIn(r.bar.points[2]);
        arrowsAtSheet = r.table.arrowsStarted;
    };
    r.bar.points = {QString(), QStringLiteral("57"), QStringLiteral("95")}; // left by an earlier deal
    r.flow.nouvellepartieClick();

    EXPECT_EQ(r.windows.shown, (QStringList{QStringLiteral("clearScores"), QStringLiteral("take")}));
    ASSERT_EQ(r.state.quiprend, 1);
    EXPECT_TRUE(r.bar.trumpShown);
    EXPECT_EQ(r.bar.taker, QStringLiteral("JOUEUR"));
    EXPECT_EQ(r.bar.trumpSuit, r.cards.trumpSuit());
    static const char* const suits[5] = {"", "coeur", "carreau", "pique", "trèfle"};
    EXPECT_EQ(r.bar.messages,
              QStringList{QStringLiteral("Vous avez pris à ") + QString::fromUtf8(suits[r.cards.trumpSuit()])});
    EXPECT_TRUE(r.bar.points[1].isEmpty() && r.bar.points[2].isEmpty()) << "the bidding blanks both fields";

    // Seat 1 leads (the dealer's next seat deals the rest and leads); play any
    // card the rules accept until the deal has been counted.
    for (int step = 0; step < 1000 && arrowsAtSheet < 0; ++step) {
        if (r.table.movingCount() > 0) {
            r.table.finishGlide();
        } else if (r.table.arrowTimerOn()) {
            r.table.finishArrow();
        } else {
            ASSERT_EQ(r.state.joueur, 1) << "nothing moves and it is not the human's turn";
            for (int slot = 1; slot <= kSlots && r.state.cartejouee == 0; ++slot)
                if (r.cards.hands[1][slot] != 0)
                    r.table.press(r.table.slotX(slot), RecordingTable::handY());
            ASSERT_NE(r.state.cartejouee, 0) << "no card of seat 1 accepted";
        }
    }
    ASSERT_GE(arrowsAtSheet, 0) << "the score sheet never opened";
    EXPECT_EQ(arrowsAtSheet, 8) << "the sheet opens once the eighth trick is gathered";
    // Every card point of the pack, the dix de der aside: 3 plain suits of
    // 11 + 10 + 4 + 3 + 2 and the trump 20 + 14 + 11 + 10 + 4 + 3.
    EXPECT_EQ(nous + eux, 3 * 30 + 62);
    EXPECT_EQ(r.windows.shown.mid(0, 3),
              (QStringList{QStringLiteral("clearScores"), QStringLiteral("take"), QStringLiteral("scores")}))
        << "a human take shows no trump window";
}
