/*
 * Checks how a card number is turned into suit, rank, name, points and strength. The encoding and
 * name tests call free functions, while the value tests set the trump of a fresh CardModel and
 * then ask it about single cards or the whole pack. No model is shared between tests.
 */
#include <gtest/gtest.h>

#include "cards/cards.h"

using namespace korvane;

TEST(CardEncoding, SuitAndRankInAndOutOfRange)
{
    struct Case {
        int card, suit, rank;
    };
    // Suits and ranks count from 1 in blocks of eight: card 21 gives 20 / 8 + 1 = 3 and 20 % 8 + 1
    // = 5. Numbers outside 1..32 give 0 for both.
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
    struct Case {
        int card;
        const char* name;
        const char* rank;
    };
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
    // Card 21 is the Valet de pique: 2 points and fourth in a plain suit, but 20 points and the
    // highest strength, 18, once pique is trump.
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
    // A plain suit is worth 10 + 2 + 3 + 4 + 11 = 30, so four make 120. As trump its Valet rises
    // from 2 to 20 and its Neuf from 0 to 14, adding 32.
    EXPECT_EQ(total(), 120);
    for (int trump : {1, 9, 20, 31}) {
        m.trump = trump;
        EXPECT_EQ(total(), 152) << trump;
    }
}

// Every suit, weakest first, under no trump and under each suit as trump: a plain
// suit runs Sept, Huit, Neuf, Valet, Dame, Roi, Dix, As (strengths 1..8), the trump
// suit Sept, Huit, Dame, Roi, Dix, As, Neuf, Valet (11..18), above every plain card.
TEST(CardValues, StrengthOrdersOfEverySuitUnderEveryTrump)
{
    const int plainOrder[8] = {kSept, kHuit, kNeuf, kValet, kDame, kRoi, kDix, kAs};
    const int trumpOrder[8] = {kSept, kHuit, kDame, kRoi, kDix, kAs, kNeuf, kValet};
    CardModel m;
    for (int trumpSuit = 0; trumpSuit <= 4; ++trumpSuit) {
        // The model's trump is a card, not a suit number, so the suit is turned into one of its
        // cards; 0 means no trump.
        m.trump = trumpSuit == 0 ? 0 : cardOf(trumpSuit, kHuit);
        for (int suit = 1; suit <= 4; ++suit) {
            const bool trumps = suit == trumpSuit;
            const int* order = trumps ? trumpOrder : plainOrder;
            for (int i = 0; i < 8; ++i) {
                const int card = cardOf(suit, order[i]);
                EXPECT_EQ(m.cardStrength(card), (trumps ? 11 : 1) + i) << cardName(card) << " trump suit " << trumpSuit;
            }
        }
        // Every trump beats every plain card.
        for (int t = 1; t <= 32; ++t)
            for (int p = 1; p <= 32; ++p)
                if (suitOf(t) == trumpSuit && suitOf(p) != trumpSuit) {
                    // Not reached when trumpSuit is 0, because every card from 1 to 32 has a suit
                    // from 1 to 4.
                    EXPECT_GT(m.cardStrength(t), m.cardStrength(p)) << t << " over " << p;
                }
    }
}

TEST(CardValues, MaxOf)
{
    EXPECT_EQ(maxOf(3, 3), 3);
    EXPECT_EQ(maxOf(-1, 0), 0);
}
