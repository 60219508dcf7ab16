/*
 * Builds fixed hands with setHand, runs cherchecarre and cherchesuite on them, and checks both the
 * finished announcement line and the Annonce record behind it. The table test goes through
 * announce, which gives each search its own record and turns the records into text. The last test
 * instead passes one record through several searches, to show what a search keeps and what it
 * wipes.
 */
#include <gtest/gtest.h>

#include "game/announcements.h"
#include "player_fixtures.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

struct Found {
    QString carre, run; // the announcement lines, empty when nothing
};

// The trump is fixed at card 2 and the hand is sorted first, so the table may list its cards in
// any order. A record with an empty texte gives a null QString instead of a line; Qt compares that
// equal to the empty string expected in the table.
Found announce(std::initializer_list<int> hand, int seat = 2)
{
    CardModel cards;
    cards.trump = 2;
    setHand(cards, seat, hand);
    cards.sortHands();
    Annonce c, s;
    cherchecarre(cards, seat, c);
    cherchesuite(cards, seat, s);
    return {c.texte.isEmpty() ? QString() : announcementLine(seat, c),
            s.texte.isEmpty() ? QString() : announcementLine(seat, s)};
}

} // namespace

TEST(Announcements, Lines)
{
    struct Case {
        const char* name;
        std::initializer_list<int> hand;
        const char* carre;
        const char* run;
    };
    // Cards of one rank are eight numbers apart, so 5, 13, 21, 29 are the four Valets. With two
    // carrés the As at 100 points replace the Valets at 200, so the higher value does not decide.
    // Cards 7, 8, 9, 10 are consecutive numbers but cross from coeur into carreau, and must not
    // count as a run.
    const Case cases[] = {
        {"carré of Valets", {5, 13, 21, 29, 1, 10, 19, 28}, "Joueur 2 annonce Carre de Valet Pts :200", ""},
        {"carré of Neufs", {3, 11, 19, 27, 1, 14, 23, 32}, "Joueur 2 annonce Carre de Neuf Pts :150", ""},
        {"carré of Septs is worth nothing", {1, 9, 17, 25, 4, 14, 23, 32}, "Joueur 2 annonce Carre de Sept Pts :0", ""},
        {"Valets and As: the As carré stays",
         {5, 13, 21, 29, 8, 16, 24, 32},
         "Joueur 2 annonce Carre de As Pts :100",
         ""},
        {"a tierce",
         {1, 2, 3, 12, 14, 20, 27, 32},
         "",
         "Joueur 2 annonce  Une Tierce Le Sept de coeur Le Huit de coeur Le Neuf de coeur  Pts :30"},
        {"a cinquante",
         {9, 10, 11, 12, 1, 20, 27, 30},
         "",
         "Joueur 2 annonce  Un Cinquante Le Sept de carreau Le Huit de carreau Le Neuf de carreau "
         "Le Dix de carreau  Pts :50"},
        {"a cent",
         {20, 21, 22, 23, 24, 1, 11, 27},
         "",
         "Joueur 2 annonce  Un Cent Le Dix de pique Le Valet de pique La Dame de pique Le Roi de pique "
         "L'As de pique  Pts :100"},
        {"a run at the end of the hand",
         {1, 4, 10, 13, 19, 30, 31, 32},
         "",
         "Joueur 2 annonce  Une Tierce La Dame de trèfle Le Roi de trèfle L'As de trèfle  Pts :30"},
        {"two tierces in one line, points of the last",
         {1, 2, 3, 12, 25, 26, 27, 21},
         "",
         "Joueur 2 annonce  Une Tierce Le Sept de coeur Le Huit de coeur Le Neuf de coeur "
         " Une Tierce Le Sept de trèfle Le Huit de trèfle Le Neuf de trèfle  Pts :30"},
        {"a run of six is not announced", {17, 18, 19, 20, 21, 22, 1, 12}, "", ""},
        {"a run of eight is not announced", {25, 26, 27, 28, 29, 30, 31, 32}, "", ""},
        {"As de coeur and Sept de carreau do not follow", {7, 8, 9, 10, 20, 22, 27, 29}, "", ""},
        {"nothing", {1, 3, 5, 12, 14, 20, 27, 32}, "", ""},
        {"a carré and a run",
         {4, 12, 20, 28, 21, 22, 1, 9},
         "Joueur 2 annonce Carre de Dix Pts :100",
         "Joueur 2 annonce  Une Tierce Le Dix de pique Le Valet de pique La Dame de pique  Pts :30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Found f = announce(c.hand);
        EXPECT_EQ(f.carre, QString::fromUtf8(c.carre));
        EXPECT_EQ(f.run, QString::fromUtf8(c.run));
    }
}

TEST(Announcements, RecordHoldsTheLastRunAndIsClearedFirst)
{
    CardModel cards;
    setHand(cards, 3, {1, 2, 3, 4, 25, 26, 27, 12}); // a cinquante of coeur, then a tierce of trèfle
    Annonce a;
    // Stale values are planted so that a search which merely appended to texte would fail the
    // startsWith check below.
    a.texte = "old";
    a.points = 99;
    cherchesuite(cards, 3, a);
    // Points and hauteur come from the second run, 25 to 27 with the Neuf on top, while texte
    // still begins with the first one.
    EXPECT_EQ(a.points, 30);
    EXPECT_EQ(a.hauteur, kNeuf);
    EXPECT_TRUE(a.texte.startsWith(" Un Cinquante Le Sept de coeur"));

    // The record still holds the tierce here, so a hand without any announcement has to bring it
    // back to empty text and zeros.
    setHand(cards, 3, {1, 3, 5, 12, 14, 20, 27, 32});
    cherchesuite(cards, 3, a);
    cherchecarre(cards, 3, a);
    EXPECT_TRUE(a.texte.isEmpty());
    EXPECT_EQ(a.points, 0);
    EXPECT_EQ(a.hauteur, 0);

    // Cards 1 to 4 also form a run worth 50; the 100 points show that only the four Dames were
    // counted.
    setHand(cards, 3, {6, 14, 22, 30, 1, 2, 3, 4});
    cherchecarre(cards, 3, a);
    EXPECT_EQ(a.hauteur, kDame);
    EXPECT_EQ(a.points, 100);
}
