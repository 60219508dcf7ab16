/*
 * Checks the questions CardModel answers about a hand, the trick and the won piles. The fixture
 * gives each test a new model with pique as trump and a full hand for seat 1; tests then overwrite
 * single slots, fill other seats or change the trump. Within a test these changes add up, so the
 * order of the statements matters. Slots and seats count from 1, and 0 stands for an empty slot.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cards/cards.h"

using namespace korvane;

namespace {

// Pique trumps; the hand of the worked examples.
class Queries : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The hand set next is Sept and Dix de coeur, Valet and As de carreau, then Sept, Dame,
        // Neuf and Valet de pique. It holds no trèfle, and the trumps fill slots 5 to 8.
        m.trump = 20;
        set(1, {1, 4, 13, 16, 17, 22, 19, 21});
    }
    void set(int seat, std::vector<int> cards)
    {
        // Reads eight entries whatever the vector's size, so callers must pad short hands with
        // zeros.
        for (int k = 1; k <= 8; ++k)
            m.hands[seat][k] = static_cast<Card>(cards[static_cast<std::size_t>(k - 1)]);
    }
    CardModel m;
};

} // namespace

TEST_F(Queries, CheapestCardSlot)
{
    struct Case {
        int suit;
        int slot;
    };
    // Suit 0 means any suit here, and 200 is the answer when no slot fits, including for suits
    // outside the range.
    const Case cases[] = {{0, 1}, {kCoeur, 1}, {kCarreau, 3}, {kPique, 5}, {kTrefle, 200}, {5, 200}, {-1, 200}};
    for (const auto& c : cases)
        EXPECT_EQ(m.cheapestCardSlot(1, c.suit), c.slot) << "suit " << c.suit;
    m.hands[1][1] = 0;
    // With the Sept de coeur gone, the Valet de carreau in slot 3 (2 points) goes before the Dix
    // in slot 2, and also before the trump Sept in slot 5, which is worth 0: plain cards are given
    // up first.
    EXPECT_EQ(m.cheapestCardSlot(1, 0), 3);
    set(2, {0, 4, 0, 16, 0, 0, 0, 0});
    EXPECT_EQ(m.cheapestCardSlot(2, 0), 2) << "pass 4";
    set(2, {0, 0, 0, 0, 17, 22, 0, 0});
    EXPECT_EQ(m.cheapestCardSlot(2, 0), 5) << "pass 5, trumps only";
    set(2, {0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(m.cheapestCardSlot(2, 0), 200);
    EXPECT_EQ(m.cheapestCardSlot(0, 0), 200);
    EXPECT_EQ(m.cheapestCardSlot(5, 0), 200);
}

// Pass 3 takes a card worth less than 10: a Dame or Roi goes before a Dix, which
// waits for pass 4 with the As, in the trump suit as in a plain one.
TEST_F(Queries, CheapestCardSlotKeepsTheDixForTheFourthPass)
{
    struct Case {
        const char* name;
        std::vector<int> hand;
        int suit;
        int slot;
    };
    // In the first five cases the Dix lies in a lower slot than the expected card, so a search
    // that merely took the first card found would fail.
    const Case cases[] = {
        {"any suit: Roi de carreau after the Dix de coeur", {4, 15, 0, 0, 0, 0, 0, 0}, 0, 2},
        {"any suit: Dame de trèfle after Dix and As", {4, 16, 30, 0, 0, 0, 0, 0}, 0, 3},
        {"coeur: Roi after the Dix", {4, 7, 0, 0, 0, 0, 0, 0}, kCoeur, 2},
        {"pique trumps: Dame after the Dix", {0, 0, 0, 0, 20, 22, 0, 0}, kPique, 6},
        {"pique trumps: Roi after Dix and As", {0, 0, 0, 0, 20, 24, 23, 0}, kPique, 7},
        {"only a Dix and an As: pass 4 takes the Dix", {12, 16, 0, 0, 0, 0, 0, 0}, kCarreau, 1},
    };
    for (const auto& c : cases) {
        set(2, c.hand);
        EXPECT_EQ(m.cheapestCardSlot(2, c.suit), c.slot) << c.name;
    }
}

// A single card in each slot in turn, the last slot included.
TEST_F(Queries, HoldsSuitSeesEverySlot)
{
    for (int slot = 1; slot <= 8; ++slot) {
        std::vector<int> cards(8, 0);
        cards[static_cast<std::size_t>(slot - 1)] = cardOf(kTrefle, kValet);
        set(2, cards);
        for (int suit = 1; suit <= 4; ++suit)
            EXPECT_EQ(m.holdsSuit(2, suit), suit == kTrefle) << "slot " << slot << " suit " << suit;
    }
    // A full hand whose only trèfle lies in slot 8.
    set(3, {1, 2, 9, 10, 17, 18, 19, 32});
    EXPECT_TRUE(m.holdsSuit(3, kTrefle));
    EXPECT_TRUE(m.holdsSuit(3, kCoeur));
}

TEST_F(Queries, TrumpsAndCounts)
{
    EXPECT_EQ(m.firstTrumpSlot(1), 5);
    set(2, {1, 2, 3, 9, 10, 11, 25, 0});
    // No trump gives 0 here, unlike the 200 of cheapestCardSlot.
    EXPECT_EQ(m.firstTrumpSlot(2), 0);
    EXPECT_EQ(m.countSuit(1, kPique), 4);
    EXPECT_EQ(m.countSuit(1, kTrefle), 0);
    EXPECT_EQ(m.countSuit(2, 0), 1) << "suit 0 counts empty slots";
    EXPECT_EQ(m.countSuit(0, kPique), 0);
    EXPECT_FALSE(m.trickHasTrump());
    m.trick[3] = 18;
    EXPECT_TRUE(m.trickHasTrump());
}

TEST_F(Queries, LongestPlainSuit)
{
    m.trump = 1;
    set(2, {1, 2, 3, 9, 10, 11, 17, 25});
    // Coeur and carreau both have three cards, but coeur is trump and does not count.
    EXPECT_EQ(m.longestPlainSuit(2), kCarreau);
    set(3, {1, 2, 3, 4, 5, 6, 7, 8}); // only trumps
    // Each plain suit counts 0, and the tie goes to the lowest suit that is not trump. Below, with
    // no trump, coeur wins its 3 to 3 tie with carreau for the same reason.
    EXPECT_EQ(m.longestPlainSuit(3), kCarreau);
    m.trump = 0;
    EXPECT_EQ(m.longestPlainSuit(2), kCoeur);
}

TEST_F(Queries, Belote)
{
    EXPECT_FALSE(m.holdsBelote(1, kPique));
    // Roi de pique, joining the Dame already in slot 6.
    m.hands[1][1] = 23;
    EXPECT_TRUE(m.holdsBelote(1, kPique));
    EXPECT_FALSE(m.holdsBelote(1, kCoeur));
    EXPECT_FALSE(m.holdsBelote(0, kPique));
    EXPECT_FALSE(m.holdsBelote(1, 0)); // suit 0 is not "any suit" here: Dame and Roi of one suit
}

TEST_F(Queries, MasterCards)
{
    EXPECT_TRUE(m.isMasterCard(16));
    EXPECT_FALSE(m.isMasterCard(12));
    // The Neuf of trump is second only to the Valet, card 21, which has not been played yet.
    EXPECT_FALSE(m.isMasterCard(19));
    EXPECT_TRUE(m.isMasterCard(0));
    EXPECT_TRUE(m.isMasterCard(40));
    m.trick[1] = 16; // a card in the trick is not yet played
    EXPECT_FALSE(m.isMasterCard(12));
    m.wonCardsEux[1] = 16;
    // Place 5 is filled while the places before it are left alone, and either side's pile counts
    // as played.
    m.wonCardsNous[5] = 21;
    EXPECT_TRUE(m.isMasterCard(12));
    EXPECT_TRUE(m.isMasterCard(19));
    EXPECT_TRUE(m.cardAlreadyPlayed(21));
    EXPECT_FALSE(m.cardAlreadyPlayed(0));
}

TEST_F(Queries, PointsQueries)
{
    // With suit 0 the points must match exactly: only the As de carreau counts, not the trump Neuf
    // (14) or Valet (20).
    EXPECT_EQ(m.cardsWithPoints(1, 11, 0), 1);
    m.hands[1][2] = 8; // As de coeur in place of the Dix
    EXPECT_EQ(m.cardsWithPoints(1, 11, 0), 2);
    set(2, {24, 0, 0, 0, 0, 0, 0, 0}); // trump As counts 11 too; empty slots never count
    EXPECT_EQ(m.cardsWithPoints(2, 11, 0), 1);
    EXPECT_EQ(m.cardsWithPoints(2, 0, 0), 0);
    m.trump = 0;
    EXPECT_EQ(m.cardsWithPoints(2, 0, 0), 0);
    m.trump = 20;
    EXPECT_EQ(m.cardsWithPoints(1, 20, kPique), 5);
    EXPECT_EQ(m.cardsWithPoints(1, 20, kCoeur), 0);
    EXPECT_TRUE(m.withPointsInHand(1, 14, kPique));
    EXPECT_FALSE(m.withPointsInHand(1, 14, kCoeur));
    // Suit 0 does not mean any suit here, although the hand holds the Neuf of trump, worth 14.
    EXPECT_FALSE(m.withPointsInHand(1, 14, 0));
    EXPECT_EQ(m.cardsWithPoints(7, 11, 0), 0);
}

TEST_F(Queries, HandPointsWithCard)
{
    // Slots 1..5: 1, 8, 13, 16, 17 after the change below.
    m.hands[1][2] = 8;
    m.trump = 0;
    // Only slots 1 to 5 and the extra card are added up: the trumps in slots 6 to 8 leave the sum
    // unchanged.
    EXPECT_EQ(m.handPointsWithCard(1, 21), 0 + 11 + 2 + 11 + 0 + 2);
    m.trump = 20;
    EXPECT_EQ(m.handPointsWithCard(1, 21), 0 + 11 + 2 + 11 + 0 + 20);
    // Card 0 adds nothing, leaving 11 + 2 + 11 = 24 from the hand.
    EXPECT_EQ(m.handPointsWithCard(1, 0), 24);
    EXPECT_EQ(m.handPointsWithCard(9, 21), 0);
}

TEST_F(Queries, OutOfRangeSeatsAndCards)
{
    for (int seat : {0, 5, -1, 255}) {
        EXPECT_FALSE(m.holdsSuit(seat, kPique));
        EXPECT_FALSE(m.cardInHand(seat, 21));
        EXPECT_EQ(m.slotOfCard(seat, 21), 0);
        EXPECT_EQ(m.countSuit(seat, kPique), 0);
        EXPECT_EQ(m.firstTrumpSlot(seat), 0);
        EXPECT_EQ(m.longestPlainSuit(seat), kCoeur); // counts are all 0
    }
    for (int card : {0, 33, -3}) {
        EXPECT_FALSE(m.cardInHand(1, card));
        EXPECT_EQ(m.slotOfCard(1, card), 0);
    }
    EXPECT_FALSE(m.holdsSuit(1, 0));
    EXPECT_FALSE(m.holdsSuit(1, 5));
    EXPECT_EQ(m.slotOfCard(1, 21), 8);
    EXPECT_TRUE(m.cardInHand(1, 13));
}
