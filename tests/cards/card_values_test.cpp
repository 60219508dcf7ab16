#include <gtest/gtest.h>

#include "cards/cards.h"

using namespace korvane;

TEST(CardEncoding, SuitAndRankInAndOutOfRange)
{
    struct Case { int card, suit, rank; };
    const Case cases[] = {{0, 0, 0}, {33, 0, 0}, {255, 0, 0}, {-1, 0, 0}, {1, 1, 1},
                          {8, 1, 8}, {9, 2, 1},  {21, 3, 5},  {32, 4, 8}};
    for (const auto& c : cases) {
        EXPECT_EQ(suitOf(c.card), c.suit) << c.card;
        EXPECT_EQ(rankOf(c.card), c.rank) << c.card;
    }
}

TEST(CardNames, Table)
{
    EXPECT_EQ(suitName(0), "Bug 0");
    EXPECT_EQ(suitName(7), "Bug 7");
    EXPECT_EQ(suitName(4), "Trèfle");
    EXPECT_EQ(suitName(1), "Coeur");
    struct Case { int card; const char* name; const char* rank; };
    const Case cases[] = {{0, "", ""},
                          {33, "", ""},
                          {30, "La Dame de trèfle", "Dame"},
                          {8, "L'As de coeur", "As"},
                          {5, "Le Valet de coeur", "Valet"},
                          {17, "Le Sept de pique", "Sept"},
                          {12, "Le Dix de carreau", "Dix"}};
    for (const auto& c : cases) {
        EXPECT_EQ(cardName(c.card), c.name) << c.card;
        EXPECT_EQ(rankName(c.card), c.rank) << c.card;
    }
}

TEST(CardValues, PointsAndStrengthUnderTrump)
{
    CardModel m;
    m.trump = 0;
    EXPECT_EQ(m.cardPoints(21), 2);
    EXPECT_EQ(m.cardStrength(21), 4);
    for (int trump : {18, 20}) { // any card of pique gives the same results
        m.trump = trump;
        EXPECT_EQ(m.cardPoints(21), 20);
        EXPECT_EQ(m.cardStrength(21), 18);
        EXPECT_EQ(m.cardPoints(19), 14);
        EXPECT_EQ(m.cardStrength(8), 8);
        EXPECT_EQ(m.cardStrength(17), 11);
        EXPECT_EQ(m.cardPoints(0), 0);
        EXPECT_EQ(m.cardStrength(0), 0);
    }
}

TEST(CardValues, PackTotals)
{
    CardModel m;
    auto total = [&m] {
        int sum = 0;
        for (int c = 1; c <= 32; ++c)
            sum += m.cardPoints(c);
        return sum;
    };
    m.trump = 0;
    EXPECT_EQ(total(), 120);
    for (int trump : {1, 9, 20, 31}) {
        m.trump = trump;
        EXPECT_EQ(total(), 152) << trump;
    }
}

TEST(CardValues, StrengthOrdersAreStrictWithinASuit)
{
    CardModel m;
    m.trump = 1; // coeur
    for (int a = 1; a <= 32; ++a) {
        for (int b = a + 1; b <= 32; ++b) {
            if (suitOf(a) == suitOf(b)) {
                EXPECT_NE(m.cardStrength(a), m.cardStrength(b));
            }
        }
    }
    // Every trump beats every plain card.
    for (int t = 1; t <= 8; ++t)
        for (int p = 9; p <= 32; ++p)
            EXPECT_GT(m.cardStrength(t), m.cardStrength(p));
}

TEST(CardValues, MaxOf)
{
    EXPECT_EQ(maxOf(3, 3), 3);
    EXPECT_EQ(maxOf(-1, 0), 0);
}
