/*
 * Puts one seat into a described position, lets ordinateurreflechis choose, and checks the chosen
 * card together with the exact trace lines. Table rows pair a Deal with the expected Choice;
 * expectChoice builds a new Seat from the row for each of the levels 1 to 3. Further tests look at
 * what a choice leaves in the state: calls, and the marks in plusdatout. The last two run random
 * positions and check only general properties, that the chosen slot holds a card and that the
 * advice for seat 1 passes rulesOfPlay. Seats 1 and 3 play together against 2 and 4.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/computer_player.h"
#include "game/rules_of_play.h"
#include "player_fixtures.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

// Cards: coeur 1 Sept .. 8 As; carreau 9 Sept, 10 Huit, 11 Neuf, 12 Dix, 13 Valet, 14 Dame,
// 15 Roi, 16 As; pique 17 .. 24 and trèfle 25 .. 32 likewise.
struct Deal {
    // A card number, not a suit: 2 makes coeur trump and 18 makes pique trump.
    int trump;
    int seat;
    int taker;
    std::vector<int> hand;
    std::vector<int> trick;  // cards already played this trick, in order
    // Kept apart from trumpsPlayed: a row may count two trumps as played and leave the piles
    // empty, and nothing here checks that the two agree.
    std::vector<int> piles;  // cards won earlier in the deal
    int trumpsPlayed;        // nbatoutsjoues
    std::vector<int> marked; // seats in plusdatout
    // Seat 0 means that no call is open.
    int callSeat, callSuit;  // appeljoueur, appelcouleur

    // The trailing arguments have defaults, so a row can stop after the last value that matters to
    // it. A row with only a hand describes a seat that leads.
    Deal(int trump_, int seat_, int taker_, std::vector<int> hand_, std::vector<int> trick_ = {},
         std::vector<int> piles_ = {}, int trumpsPlayed_ = 0, std::vector<int> marked_ = {}, int callSeat_ = 0,
         int callSuit_ = 0)
        : trump(trump_), seat(seat_), taker(taker_), hand(std::move(hand_)), trick(std::move(trick_)),
          piles(std::move(piles_)), trumpsPlayed(trumpsPlayed_), marked(std::move(marked_)), callSeat(callSeat_),
          callSuit(callSuit_)
    {}
};

// card is a card number, not a slot in the hand, and 0 means that no choice was given.
struct Choice {
    int card = 0;
    QStringList trace;
};

// Owns the whole position for one decision. choose writes its result and side effects into state,
// so an object shows the position before the call and the outcome after it.
struct Seat {
    CardModel cards;
    GameState state;
    TraceList trace;

    Seat(const Deal& d, int level)
    {
        cards.trump = d.trump;
        // The other three hands stay empty, so the decision can rest only on the seat's own cards,
        // the trick, the piles and the state.
        for (int s = 1; s <= 4; ++s)
            setHand(cards, s, {});
        // Slots in a hand, a trick and a pile count from 1, hence the shift from the vector's
        // index.
        for (std::size_t i = 0; i < d.hand.size(); ++i)
            cards.hands[d.seat][static_cast<int>(i) + 1] = static_cast<Card>(d.hand[i]);
        // Sorting may move cards to other slots, so the tests find the expected slot through
        // slotOfCard and never from the order written in the row.
        cards.sortHands();
        cards.clearTrick();
        for (std::size_t i = 0; i < d.trick.size(); ++i)
            cards.trick[static_cast<int>(i) + 1] = static_cast<Card>(d.trick[i]);
        cards.clearWonPiles();
        // Every earlier card goes into this one pile, whichever side would have won it. In the row
        // with pile {5} the Valet de coeur is gone, which makes the trump Neuf the master.
        for (std::size_t i = 0; i < d.piles.size(); ++i)
            cards.wonCardsNous[static_cast<int>(i) + 1] = static_cast<Card>(d.piles[i]);
        state.joueur = static_cast<Byte>(d.seat);
        // The position is one past the cards already played: an empty trick gives 1, the lead, and
        // three cards give 4, the last to play.
        state.positionpli = static_cast<Byte>(d.trick.size() + 1);
        // Has to follow the filling of the trick, since it copies the first card played.
        state.carteentame = cards.trick[1];
        state.quiprend = static_cast<Byte>(d.taker);
        state.nbcartesmain = static_cast<int>(d.hand.size());
        state.nbatoutsjoues = static_cast<Byte>(d.trumpsPlayed);
        for (int s : d.marked)
            state.plusdatout[s] = true;
        state.appeljoueur = static_cast<Byte>(d.callSeat);
        state.appelcouleur = static_cast<Byte>(d.callSuit);
        // All seats start at level 3 and the tested seat is then overwritten; in the other order
        // its own level would be lost.
        for (int s = 1; s <= 4; ++s)
            state.niveaux[s] = 3;
        state.niveaux[d.seat] = level;
    }
    void choose() { ordinateurreflechis(cards, state, trace); }
    // carteordi is a slot number, so this is meaningful only after choose and while the card is
    // still in the hand.
    int chosenCard() const { return cards.hands[state.joueur][state.carteordi]; }
};

struct Case {
    const char* name;
    Deal deal;
    Choice upper;  // levels 2 and 3
    // Usually left as {} in the table. The card number alone decides: a trace given here without a
    // card would be ignored.
    Choice level1; // card 0: as the upper levels
};

// Runs one row at all three levels. The position is rebuilt each time because choose can change
// calls and marks, which would otherwise carry over into the next level.
void expectChoice(const Case& c)
{
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(std::string(c.name) + ", level " + std::to_string(level));
        // Levels 2 and 3 always share one expectation; level 1 has its own only where the row
        // names a card for it.
        const Choice& want = (level == 1 && c.level1.card != 0) ? c.level1 : c.upper;
        Seat r(c.deal, level);
        r.choose();
        EXPECT_EQ(r.state.carteordi, r.cards.slotOfCard(c.deal.seat, want.card));
        EXPECT_EQ(r.chosenCard(), want.card);
        // The whole list is compared, so an additional, missing or reordered trace line fails even
        // when the card is right.
        EXPECT_EQ(linesOf(r.trace), want.trace) << linesOf(r.trace).join(" | ").toStdString();
    }
}

} // namespace

// Following a lead: each strategy reached at least once.
TEST(ComputerPlayer, FollowingStrategies)
{
    // The seats of the played cards follow from the seat to play. In the first row seat 4 is last,
    // so 17, 24 and 18 came from seats 1, 2 and 3, and the As de pique is the partner's. The
    // number and letter in a name say which strategy is expected. Where a second choice is filled
    // in, level 1 differs: with 18 and 24 in hand on a led 17, levels 2 and 3 play the As and
    // level 1 the Huit.
    const Case cases[] = {
        {"1a lone Dix under the partner's As at the fourth card",
         {2, 4, 1, {12, 25, 26, 1}, {17, 24, 18}},
         {12, {"jouer 10 sec"}},
         {}},
        {"1b call at the third card: the lone Dix is kept",
         {2, 3, 2, {12, 25, 32, 1}, {24, 17}},
         {25, {"faire un appel"}},
         {}},
        {"1c discard of a single card", {2, 4, 1, {9, 10, 26, 1, 5}, {17, 24, 18}}, {26, {"Se defausser"}}, {}},
        {"group 1 finds nothing: cheapest card, no trump played",
         {2, 4, 1, {9, 10, 26, 27, 1}, {17, 24, 18}},
         {9, {"impossible fournir, joue petite C."}},
         {}},
        {"1c needs a trump: without one, the cheapest card and not the single Huit de trefle",
         {2, 4, 1, {9, 10, 26}, {17, 24, 18}},
         {9, {"impossible fournir, joue petite C."}},
         {}},
        {"only trumps under the partner's As: trumps (3b)",
         {2, 4, 2, {1, 6}, {17, 24, 18}},
         {1, {"Couper je n'ai pas de Pique"}},
         {}},
        {"2a master trump on a trump lead, though the Roi would win",
         {2, 2, 1, {5, 7, 9}, {6}},
         {5, {"monter avec atout maitre"}},
         {}},
        {"2b at the fourth card: first trump worth more",
         {2, 4, 1, {9, 7, 5}, {6, 17, 18}},
         {7, {"monter à l atout"}},
         {}},
        {"2b trump Dame over the trump Sept, not the Huit",
         {2, 4, 1, {2, 6}, {1, 17, 18}},
         {6, {"monter à l atout"}},
         {}},
        {"trump Huit alone on the trump Sept: 5a",
         {2, 4, 1, {2, 9}, {1, 17, 18}},
         {2, {"fourni une petite carte"}},
         {}},
        {"2c weakest trump on the partner's trump Valet, trump led",
         {2, 3, 1, {1, 6, 9}, {5, 17}},
         {1, {"jouer atout plus faible"}},
         {}},
        {"2c the partner's trumping Valet, only trumps",
         {2, 4, 1, {1, 3}, {17, 5, 18}},
         {1, {"jouer atout plus faible"}},
         {}},
        {"2c seat 1 third: the winning seat wraps round to seat 3",
         {2, 1, 3, {2, 7, 9}, {5, 6}},
         {2, {"jouer atout plus faible"}},
         {}},
        {"2c not on the partner's trump As: the smallest trump through 5a",
         {2, 3, 1, {2, 6, 9}, {8, 1}},
         {2, {"fourni une petite carte"}},
         {}},
        {"3a saves the trump Neuf", {2, 2, 1, {9, 10, 3, 1}, {17}}, {3, {"sauver le 14"}}, {}},
        {"3a needs exactly two trumps: with three, the partner's take makes it 3b",
         {2, 2, 4, {9, 10, 1, 2, 3}, {17}},
         {1, {"Couper je n'ai pas de Pique"}},
         {}},
        {"3a not when the Neuf is master: 3c",
         {2, 2, 1, {9, 10, 3, 1}, {17}, {5}},
         {1, {"Couper en passant les gros je n'ai pas de Pique"}},
         {}},
        {"3b partner took, no trump Valet: weakest trump",
         {2, 2, 4, {9, 10, 1, 6, 7}, {17}},
         {1, {"Couper je n'ai pas de Pique"}},
         {}},
        {"3c partner took but the Valet is held: strongest non-master trump",
         {2, 2, 4, {9, 10, 1, 6, 5}, {17}},
         {6, {"Couper en passant les gros je n'ai pas de Pique"}},
         {}},
        {"3c the seat took itself",
         {2, 2, 2, {9, 10, 1, 6, 7}, {17}},
         {7, {"Couper en passant les gros je n'ai pas de Pique"}},
         {}},
        {"3d every trump is master",
         {2, 2, 1, {9, 5}, {17}},
         {5, {"Couper en passant les gros mais jai du maitre, je n'ai pas de Pique"}},
         {}},
        {"4a the As under the partner's trump",
         {2, 4, 1, {12, 14, 16, 25}, {9, 1, 10}},
         {16, {"se débarrasser de l as "}},
         {}},
        {"4a the Dix under the partner's As", {2, 3, 2, {20, 22, 25}, {24, 17}}, {20, {"se débarrasser du 10 "}}, {}},
        {"4a with every trump accounted for keeps the As",
         {2, 4, 1, {12, 14, 16, 25}, {9, 1, 10}, {}, 7},
         {14, {"donner points au part."}},
         {}},
        {"4a points to the partner, who took",
         {2, 4, 2, {11, 13, 15, 16, 25}, {9, 1, 10}},
         {13, {"donner points au part."}},
         {}},
        {"4b closes the trick with the Sept under a Neuf (no Dix)",
         {2, 4, 1, {17, 21, 23, 25}, {19, 9, 10}},
         {17, {"ferme la pli et j ai pas le dix"}},
         {17, {"fourni une petite carte"}}},
        {"4b plays a master card",
         {2, 2, 1, {18, 24, 25}, {17}},
         {24, {"placer une carte maitre"}},
         {18, {"fourni une petite carte"}}},
        {"4b master card kept once the trick is trumped",
         {2, 3, 2, {18, 24, 25}, {17, 1}},
         {18, {"placer une carte maitre", "non quelqun  a coupe", "fourni une petite carte"}},
         {18, {"fourni une petite carte"}}},
        {"both opponents of the taker marked",
         {2, 2, 1, {18, 24, 25}, {17}, {}, 0, {2, 4}},
         {24, {"yen a un qui pisse", "placer une carte maitre"}},
         {18, {"yen a un qui pisse", "fourni une petite carte"}}},
    };
    // The row's name and the level are in the scoped trace, so a failure can be found in the
    // table.
    for (const auto& c : cases)
        expectChoice(c);
}

// The partner, seat 1, holds the trick with the As de pique. Seat 3 discards the Sept de trèfle
// while holding the As of that suit, and this must be stored as its call for trèfle.
TEST(ComputerPlayer, CallRegisteredUnderThePartnersWinningCard)
{
    Seat r({2, 3, 2, {12, 25, 32, 1}, {24, 17}}, 1);
    r.state.appeljoueur = 4; // a new call replaces the old
    r.state.appelcouleur = 2;
    r.choose();
    EXPECT_EQ(r.state.appeljoueur, 3);
    EXPECT_EQ(r.state.appelcouleur, kTrefle);
}

// Checks the side effect of the fallback choice: plusdatout is set for a computer seat, but not
// when the same code only advises seat 1.
TEST(ComputerPlayer, LastResortMarksComputerSeatsOnly)
{
    // Void in pique under the partner's As, holding a trump: marked all the same.
    Seat computer({2, 4, 1, {9, 10, 26, 27, 1}, {17, 24, 18}}, 3);
    computer.choose();
    EXPECT_TRUE(computer.state.plusdatout[4]);
    // The advice for seat 1 in the same spot never marks seat 1.
    Seat advice({2, 1, 2, {9, 10, 26, 27, 1}, {17, 24, 18}}, 3);
    // The position is the one above turned by one seat, so card and trace come out the same and
    // only the mark differs.
    advice.choose();
    EXPECT_EQ(advice.chosenCard(), 9);
    EXPECT_EQ(linesOf(advice.trace), QStringList{"impossible fournir, joue petite C."});
    EXPECT_FALSE(advice.state.plusdatout[1]);
}

// Leading a trick.
TEST(ComputerPlayer, LeadingStrategies)
{
    // The opening lines shared by rows in which the leader's side took. If the opponents took, the
    // trace holds just the choice; if an opponent is marked, the third line changes, so those rows
    // spell out their list.
    const QStringList taker2 = {"le preneur est le joueur 2", "Je suis le preneur",
                                "Les adversaires ne pissent pas encore"};
    // Seat 4 leads here, and the taker, seat 2, is its partner.
    const QStringList partner2 = {"le preneur est le joueur 2", "Je suis le partenaire",
                                  "Les adversaires ne pissent pas encore"};
    // The count after "dehors" is eight trumps less those in hand and those played: with 5, 6, 7
    // in hand and two played it is 3, and the next line shows the other part, 5. With three in
    // hand and five played it reaches 0, and the taker leads a plain card instead of drawing
    // trumps. A marked opponent also stops the draw, even with 6 trumps still out.
    const Case cases[] = {
        {"1a taker draws with its master trump",
         {2, 2, 2, {5, 6, 7, 9, 17, 25}, {}, {}, 2},
         {5,
          taker2 + QStringList{"atouts encore dehors3", "OK atouts main + plis+ passe = 5", "jouer un atout maitre"}},
         {}},
        {"1b taker without a master trump leads its weakest",
         {2, 2, 2, {1, 6, 7, 9, 17, 25}, {}, {}, 2},
         {1, taker2
                 + QStringList{"atouts encore dehors3", "OK atouts main + plis+ passe = 5",
                               "Il faut faire un tour d atout", "Preneur fais un tour d atout "}},
         {}},
        {"1b the taker's partner leads a small trump",
         {2, 4, 2, {1, 6, 9, 17}},
         {1, partner2
                 + QStringList{"atouts encore dehors6", "OK atouts main + plis+ passe = 2",
                               "Il faut faire un tour d atout", "partenaire : jouer un A. pas maitre si "}},
         {}},
        {"the taker's partner after two trumps seen: no draw",
         {2, 4, 2, {1, 6, 9, 17, 24}, {}, {}, 2},
         {24, partner2
                  + QStringList{"atouts encore dehors4", "OK atouts main + plis+ passe = 4",
                                "Il faut faire un tour d atout", "jouer une carte maitre 1er Tour"}},
         {9, partner2
                 + QStringList{"atouts encore dehors4", "OK atouts main + plis+ passe = 4",
                               "Il faut faire un tour d atout", "joue une carte non maitre"}}},
        {"the taker's partner whose weakest trump is the Neuf: no draw",
         {2, 4, 2, {3, 9, 17}},
         {9, partner2
                 + QStringList{"atouts encore dehors7", "OK atouts main + plis+ passe = 1",
                               "Il faut faire un tour d atout", "joue une carte non maitre"}},
         {}},
        {"an opponent of the taker is marked: no draw",
         {2, 2, 2, {5, 6, 9, 17}, {}, {}, 0, {1}},
         {9,
          {"le preneur est le joueur 2", "Je suis le preneur", "1 pisse", "atouts encore dehors6",
           "joue une carte non maitre"}},
         {}},
        {"both opponents marked",
         {2, 2, 2, {5, 6, 9, 17}, {}, {}, 0, {1, 3}},
         {9,
          {"yen a un qui pisse", "le preneur est le joueur 2", "Je suis le preneur", "1 pisse", "3 pisse",
           "atouts encore dehors6", "joue une carte non maitre"}},
         {}},
        {"every trump accounted for",
         {2, 2, 2, {5, 6, 7, 9, 17}, {}, {}, 5},
         {9, taker2 + QStringList{"atouts encore dehors0", "joue une carte non maitre"}},
         {}},
        {"side did not take: master card, or the cheapest at level 1",
         {2, 2, 1, {9, 24, 26, 6}},
         {24, {"jouer une carte maitre 1er Tour"}},
         {9, {"joue une carte non maitre"}}},
        {"answer to the partner's call on coeur (pique trumps)",
         {18, 3, 2, {1, 7, 12, 25}, {}, {}, 0, {}, 1, 1},
         {1, {"reponse à un appel a coeur"}},
         {}},
        {"answer to a call on trefle",
         {18, 2, 1, {9, 26, 30}, {}, {}, 0, {}, 4, 4},
         {26, {"reponse à un appel a trefle"}},
         {}},
        {"called As held: no answer, call cleared",
         {18, 3, 2, {1, 8, 12}, {}, {}, 0, {}, 1, 1},
         {8, {"jouer une carte maitre 1er Tour"}},
         {1, {"joue une carte non maitre"}}},
        {"a call by an opponent is not answered",
         {18, 3, 2, {1, 7, 12}, {}, {}, 0, {}, 2, 1},
         {1, {"joue une carte non maitre"}},
         {}},
        {"long suit of three",
         {2, 2, 1, {9, 26, 27, 29}},
         {26, {"joue une carte sur ma longue3 coul 4"}},
         {9, {"joue une carte non maitre"}}},
        {"two cards are not a long suit", {2, 2, 1, {9, 26, 27}}, {9, {"joue une carte non maitre"}}, {}},
    };
    for (const auto& c : cases)
        expectChoice(c);
}

// An answer does not use up the call: the same seat can lead the called suit again at its next
// turn.
TEST(ComputerPlayer, AnsweredCallStaysAndTheNextAnswerIsTheRoi)
{
    Seat r({18, 3, 2, {1, 7, 12, 25}, {}, {}, 0, {}, 1, 1}, 3);
    r.choose();
    EXPECT_EQ(r.chosenCard(), 1);
    EXPECT_EQ(r.state.appeljoueur, 1);
    EXPECT_EQ(r.state.appelcouleur, kCoeur);
    // Emptying the slot stands in for playing the card. The rest of the state stays as it was, so
    // the second decision differs only by the missing Sept.
    r.cards.hands[3][r.state.carteordi] = 0; // the Sept is played
    r.choose();
    // With the Sept gone the Roi is the only coeur left, and it still serves as an answer.
    EXPECT_EQ(r.chosenCard(), 7);
    EXPECT_EQ(r.state.appeljoueur, 1);
}

// A partner's call that cannot be answered is dropped, while a call from the other side is left
// alone.
TEST(ComputerPlayer, UnansweredCallIsCleared)
{
    // No coeur below the Dix: the call goes.
    Seat r({18, 3, 2, {4, 12, 25}, {}, {}, 0, {}, 1, 1}, 1);
    // In a plain suit the Dix ranks above the Roi although its number is lower. So the Dix de
    // coeur, the only coeur here, is no answer, whereas the Roi was one in the test before.
    r.choose();
    EXPECT_EQ(r.state.appeljoueur, 0);
    EXPECT_EQ(r.state.appelcouleur, 0);
    // A call of another seat than the partner stays.
    Seat other({18, 3, 2, {4, 12, 25}, {}, {}, 0, {}, 2, 1}, 1);
    // Seat 2 is an opponent of seat 3, so its call is neither answered nor cleared.
    other.choose();
    EXPECT_EQ(other.state.appeljoueur, 2);
}

TEST(ComputerPlayer, EveryChoiceHoldsACard)
{
    // Any hand, any position: the chosen slot holds a card of the seat.
    StdRandomSource rng(7);
    for (int round = 0; round < 2000; ++round) {
        CardModel cards;
        cards.resetDeck();
        cards.shuffleDeck(rng);
        // The first card fixes the trump suit and is dealt to nobody. The hand takes cards 2 to 9
        // at most and the trick 21 to 23, so no card appears twice.
        cards.trump = cards.deck[1];
        const int seat = static_cast<int>(rng.random(4)) + 1;
        // Zero to three cards already played, so leading and each of the following positions all
        // occur.
        const int inTrick = static_cast<int>(rng.random(4));
        const int handSize = static_cast<int>(rng.random(8)) + 1;
        for (int s = 1; s <= 4; ++s)
            setHand(cards, s, {});
        for (int i = 1; i <= handSize; ++i)
            cards.hands[seat][i] = cards.deck[1 + i];
        cards.sortHands();
        cards.clearTrick();
        for (int i = 1; i <= inTrick; ++i)
            cards.trick[i] = cards.deck[20 + i];
        GameState state;
        state.joueur = static_cast<Byte>(seat);
        state.positionpli = static_cast<Byte>(inTrick + 1);
        state.carteentame = cards.trick[1];
        state.quiprend = static_cast<Byte>(rng.random(4) + 1);
        state.nbcartesmain = handSize;
        for (int s = 1; s <= 4; ++s)
            state.niveaux[s] = static_cast<int>(rng.random(3)) + 1;
        // 0 stands for no call. The value may also name the seat itself or an opponent, and a suit
        // is set in any case, so combinations are tried that need not arise in play.
        state.appeljoueur = static_cast<Byte>(rng.random(5));
        state.appelcouleur = static_cast<Byte>(rng.random(4) + 1);
        TraceList trace;
        ordinateurreflechis(cards, state, trace);
        // Has to stop the test on failure, because the next line uses carteordi as an index into
        // the hand.
        ASSERT_TRUE(state.carteordi >= 1 && state.carteordi <= 8) << round;
        ASSERT_NE(cards.hands[seat][state.carteordi], 0) << round;
        // Whichever strategy decides, it must leave at least one trace line.
        ASSERT_GT(trace.count(), 0);
    }
}

// Random positions for seat 1, with the choice handed to the same check that judges a played card.
TEST(ComputerPlayer, AdviceForSeatOneKeepsTheRulesOfPlay)
{
    // The card that the computer would play for seat 1 is one the rules accept.
    StdRandomSource rng(11);
    for (int round = 0; round < 5000; ++round) {
        CardModel cards;
        cards.resetDeck();
        cards.shuffleDeck(rng);
        // The last card of the deck gives the trump suit. The hand uses cards 1 to 8, the trick 9
        // to 11 and the won pile 13 to 27, so none of them can be dealt twice.
        cards.trump = cards.deck[32];
        const int inTrick = static_cast<int>(rng.random(4));
        const int handSize = static_cast<int>(rng.random(8)) + 1;
        // At most 15 cards, which ends at deck card 27 and stays clear of the trump card at 32.
        const int wonCount = static_cast<int>(rng.random(16));
        for (int s = 1; s <= 4; ++s)
            setHand(cards, s, {});
        for (int i = 1; i <= handSize; ++i)
            cards.hands[1][i] = cards.deck[i];
        cards.sortHands();
        cards.clearTrick();
        for (int i = 1; i <= inTrick; ++i)
            cards.trick[i] = cards.deck[8 + i];
        cards.clearWonPiles();
        // The pile varies which cards count as masters, so different strategies get their turn in
        // front of the rules.
        for (int i = 1; i <= wonCount; ++i)
            cards.wonCardsEux[i] = cards.deck[12 + i];
        GameState state;
        state.joueur = 1;
        state.positionpli = static_cast<Byte>(inTrick + 1);
        state.carteentame = cards.trick[1];
        state.quiprend = static_cast<Byte>(rng.random(4) + 1);
        state.nbcartesmain = handSize;
        state.niveaux[1] = 3;
        TraceList trace;
        ordinateurreflechis(cards, state, trace);
        // The choice is a slot in carteordi; it is copied to cartejouee, as if seat 1 had played
        // it, before the rules are asked.
        state.cartejouee = state.carteordi;
        const RuleVerdict v = rulesOfPlay(cards, state);
        // On failure the round, the rule's message and the trace are printed together, which shows
        // both the refused rule and the strategy that led to the card.
        ASSERT_TRUE(v.accepted) << "round " << round << ": " << v.message.toStdString() << " | "
                                << linesOf(trace).join(" | ").toStdString();
    }
}
