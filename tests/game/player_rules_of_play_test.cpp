/*
 * Checks rulesOfPlay on small hand-built positions in which seat 1 is about to play. A Table lays
 * out the hand and the trick, then play() turns a card number into its slot and returns the
 * verdict. Verdicts gives each position a fresh Table, while some later tests play several cards
 * on one Table to see what the rules leave in the state: the plusdatout mark, and the call in
 * appelcouleur and appeljoueur.
 */
#include <gtest/gtest.h>

#include "game/rules_of_play.h"
#include "player_fixtures.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

const char* const kMustTrumpHigher = "Vous devez monter à l'atout";
const char* const kMustTrump = "Vous devez couper";
const char* const kMustFollowSuit = "Vous devez fournir la couleur demandée";

// Coeur trumps throughout: 1 Sept, 2 Huit, 5 Valet, 6 Dame de coeur. Pique 17 Sept, 18 Huit,
// 20 Dix, 24 As; carreau 9 Sept, 12 Dix; trèfle 25 Sept.
struct Table {
    CardModel cards;
    GameState state;
    Table(std::initializer_list<int> hand, std::initializer_list<int> played, int trump = 2)
    {
        cards.trump = trump;
        setHand(cards, 1, hand);
        // Sorting moves cards between slots, so a slot is only worth reading after this. The hand
        // 9, 1, 5 ends with its trumps in slots 7 and 8.
        cards.sortHands();
        setTrick(cards, played);
        state.joueur = 1;
        // Seat 1 plays next: after three cards it is at position 4, and with an empty trick at
        // position 1, leading.
        state.positionpli = static_cast<Byte>(cards.cardsInTrick() + 1);
        state.carteentame = cards.trick[1];
    }
    // Neither takes the card out of the hand nor adds it to the trick, so a test can try several
    // cards on one position. Marks and calls in the state carry over from one try to the next.
    RuleVerdict play(int card)
    {
        state.cartejouee = cards.slotOfCard(1, card);
        EXPECT_NE(state.cartejouee, 0);
        return rulesOfPlay(cards, state);
    }
};

// The lists don't own their numbers. The braces in the cases array keep them alive as long as that
// array, so a Case copied out of it must not outlive it.
struct Case {
    const char* name;
    std::initializer_list<int> hand;
    std::initializer_list<int> trick;
    int card;
    bool accepted;
    const char* message; // nullptr when accepted
};

} // namespace

TEST(RulesOfPlay, Verdicts)
{
    // The partner's card is the one two places before seat 1. With {17, 24, 18} seat 1 plays
    // fourth and the partner's As, 24, is winning at position 2; with {24, 17} it plays third and
    // the partner led the As. With a single card in the trick the partner hasn't played, so an
    // opponent is winning.
    const Case cases[] = {
        {"follows the plain led suit", {18, 20, 25, 3}, {17}, 20, true, nullptr},
        {"holding the led suit, plays another plain suit", {18, 20, 25, 3}, {17}, 25, false, kMustFollowSuit},
        {"holding the led suit, trumps", {18, 20, 25, 3}, {17}, 3, false, kMustFollowSuit},
        {"void, opponent winning with a plain card: trumps", {9, 25, 1, 5}, {24}, 1, true, nullptr},
        {"void, opponent winning with a plain card: discards", {9, 25, 1, 5}, {24}, 9, false, kMustTrump},
        {"void, partner winning at position 2: discards", {9, 25, 1, 5}, {17, 24, 18}, 9, true, nullptr},
        {"void, partner winning at position 1: discards", {9, 25, 1, 5}, {24, 17}, 9, true, nullptr},
        {"void, partner winning with a trump: under-trumps", {9, 1, 5}, {17, 6, 18}, 1, true, nullptr},
        {"trump Sept on the partner's winning trump Huit", {9, 1, 5}, {17, 2, 18}, 1, false, kMustTrumpHigher},
        {"discard on the partner's winning trump Huit", {9, 1, 5}, {17, 2, 18}, 9, true, nullptr},
        {"opponent trumped, higher trump held: lower trump", {9, 1, 5}, {17, 6}, 1, false, kMustTrumpHigher},
        {"opponent trumped, higher trump held: over-trumps", {9, 1, 5}, {17, 6}, 5, true, nullptr},
        {"opponent trumped, higher trump held: discards", {9, 1, 5}, {17, 6}, 9, false, kMustTrump},
        {"opponent trumped, no higher trump: any trump", {9, 1, 2}, {17, 6}, 1, true, nullptr},
        {"trump Huit on a winning trump Sept", {9, 2, 5}, {17, 1}, 2, true, nullptr},
        {"trump Sept on a winning trump Huit, no other trump", {9, 1}, {17, 2}, 1, true, nullptr},
        {"trump Sept on a winning trump Huit, higher trump held", {9, 1, 5}, {17, 2}, 1, false, kMustTrumpHigher},
        {"trump led, higher trump held: lower trump", {9, 1, 5}, {6}, 1, false, kMustTrumpHigher},
        {"trump led, higher trump held: higher trump", {9, 1, 5}, {6}, 5, true, nullptr},
        {"trump led, trumps held: plain card", {9, 1, 5}, {6}, 9, false, kMustFollowSuit},
        {"trump led, partner winning: lower trump still refused", {9, 1, 5}, {6, 17}, 1, false, kMustTrumpHigher},
        // The partner's exception only frees a seat void in the led suit.
        {"partner winning at position 2, led suit held: discards",
         {9, 20, 25, 1},
         {17, 24, 18},
         9,
         false,
         kMustFollowSuit},
        {"partner winning at position 2, led suit held: trumps",
         {9, 20, 25, 1},
         {17, 24, 18},
         1,
         false,
         kMustFollowSuit},
        {"partner winning at position 1, led suit held: discards",
         {9, 20, 25, 1},
         {24, 17},
         25,
         false,
         kMustFollowSuit},
        {"partner winning at position 1, led suit held: trumps", {9, 20, 25, 1}, {24, 17}, 1, false, kMustFollowSuit},
        {"partner trumped at position 2, led suit held: under-trumps",
         {9, 20, 1, 5},
         {17, 6, 18},
         1,
         false,
         kMustFollowSuit},
        {"trump led, no trump held: any card", {9, 25}, {6}, 25, true, nullptr},
        {"neither led suit nor trump: any card", {9, 25, 12}, {17}, 12, true, nullptr},
        {"trump Sept on the winning Huit with the led suit in hand", {20, 1, 5}, {17, 2}, 1, false, kMustFollowSuit},
        {"leading: any card", {9, 1, 5}, {}, 9, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Table s(c.hand, c.trick);
        // Read before the play, so the last check can tell whether the rules changed cartejouee.
        const int slot = s.cards.slotOfCard(1, c.card);
        const RuleVerdict v = s.play(c.card);
        EXPECT_EQ(v.accepted, c.accepted);
        EXPECT_EQ(v.message, c.message ? QString(c.message) : QString());
        EXPECT_EQ(s.state.cartejouee, slot); // the flow clears it, not the rules
    }
}

TEST(RulesOfPlay, EmptySlotAsksForACard)
{
    Table s({9, 1, 5}, {17});
    // The slot is set directly, because play() would report slot 0 as a failure. Slots 2 and 6 are
    // left empty by the three-card hand.
    for (int slot : {0, 2, 6}) { // the trumps went to slots 7 and 8
        s.state.cartejouee = slot;
        const RuleVerdict v = rulesOfPlay(s.cards, s.state);
        EXPECT_FALSE(v.accepted);
        EXPECT_EQ(v.message, "Vous devez choisir une carte");
    }
}

TEST(RulesOfPlay, NoLedSuitNorTrumpMarksSeatOneAndCallsWithWorthlessCards)
{
    Table s({9, 25, 12}, {17});
    // A Dix is accepted and marks the seat, but calls nothing.
    EXPECT_TRUE(s.play(12).accepted);
    EXPECT_TRUE(s.state.plusdatout[1]);
    // 0 means no call; otherwise appeljoueur holds the seat that called.
    EXPECT_EQ(s.state.appeljoueur, 0);
    // The Sept de carreau calls carreau.
    EXPECT_TRUE(s.play(9).accepted);
    EXPECT_EQ(s.state.appelcouleur, kCarreau);
    EXPECT_EQ(s.state.appeljoueur, 1);
    EXPECT_FALSE(s.state.plusdatout[2]);
}

TEST(RulesOfPlay, MarkedSeatCallsEvenWhenRefusedOrFollowing)
{
    Table s({9, 18, 20}, {17});
    // Set by hand, so the calls below don't depend on an earlier discard.
    s.state.plusdatout[1] = true;
    // Refused (pique held), yet the worthless Sept de carreau calls carreau.
    const RuleVerdict v = s.play(9);
    // The call doesn't wait for the verdict: a refused card still leaves one in the state, until
    // another call replaces it.
    EXPECT_FALSE(v.accepted);
    EXPECT_EQ(v.message, kMustFollowSuit);
    EXPECT_EQ(s.state.appelcouleur, kCarreau);
    EXPECT_EQ(s.state.appeljoueur, 1);
    // Following with the Huit de pique replaces it with a call of pique.
    EXPECT_TRUE(s.play(18).accepted);
    EXPECT_EQ(s.state.appelcouleur, kPique);
    // The Dix de pique is worth points: the call stays.
    EXPECT_TRUE(s.play(20).accepted);
    EXPECT_EQ(s.state.appelcouleur, kPique);
}

TEST(RulesOfPlay, LeadingNeverCalls)
{
    Table s({9, 25}, {});
    // With this mark the same Sept de carreau calls in the test above; here seat 1 leads, and no
    // call is made.
    s.state.plusdatout[1] = true;
    EXPECT_TRUE(s.play(9).accepted);
    EXPECT_EQ(s.state.appeljoueur, 0);
    EXPECT_EQ(s.state.appelcouleur, 0);
}

TEST(RulesOfPlay, SeatHoldingTrumpsIsNotMarked)
{
    // Void in pique but with two trumps: the 9 is refused because seat 1 must trump, the 1 is
    // accepted, and neither try sets the mark.
    Table s({9, 1, 5}, {17});
    s.play(9);
    s.play(1);
    EXPECT_FALSE(s.state.plusdatout[1]);
    EXPECT_EQ(s.state.appeljoueur, 0);
}
