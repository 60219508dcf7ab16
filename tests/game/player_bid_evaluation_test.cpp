#include <gtest/gtest.h>

#include "game/bid_evaluation.h"
#include "player_fixtures.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

// Five dealt cards (sorted) in slots 1-5, the turned card in slot 6, as the bidding leaves them.
void bidHand(CardModel& cards, int seat, std::initializer_list<int> five, int turned)
{
    setHand(cards, seat, five);
    cards.hands[seat][6] = static_cast<Card>(turned);
    cards.deck[21] = static_cast<Card>(turned);
}

// A seat's hand as the bidding leaves it, the dealer set and the turned card as trump.
struct Bidding {
    Bidding(int dealer, int seat, std::initializer_list<int> five, int turned)
    {
        state.quidonne = static_cast<Byte>(dealer);
        bidHand(cards, seat, five, turned);
        cards.trump = static_cast<Card>(turned);
    }
    CardModel cards;
    GameState state;
    TraceList trace;
};

struct FirstRound {
    const char* name;
    int dealer, seat;
    std::initializer_list<int> five;
    int turned, threshold;
    int score;
    bool takes;
};

} // namespace

TEST(BidEvaluation, FirstRoundWorkedExampleTakesWithEveryTraceLine)
{
    // Valet, Neuf, As de pique, As de coeur, Roi de carreau; Sept de pique turned; dealer 1.
    CardModel cards;
    GameState state;
    state.quidonne = 1;
    bidHand(cards, 3, {8, 15, 19, 21, 24}, 17);
    cards.trump = 17;
    TraceList trace;
    ASSERT_TRUE(evaluepremiertour(cards, state, 3, 75, trace));
    const QStringList expected = {
        "Je suis sous la pisee",
        "Joueur 3 Evaluation 134",
        "PREMIER TOUR",
        "Je suis le joueur 3",
        "J ai 0 gayes",
        "Atout envisagéPique",
        "Je note mon jeu à 134 Pts sur 75",
        "En Prenant a pique",
        "J ai un jeu exellent ",
        "j ai le 2O ",
        "j ai le 14 ",
        " Premier tour j ai 4 Atouts a cette couleur",
        "Points en main en prenant 60",
        "Nombre d as 2",
    };
    EXPECT_EQ(linesOf(trace), expected);
    EXPECT_EQ(cards.trump, 17); // the caller stores the trump
}

TEST(BidEvaluation, FirstRoundScoresAndThreshold)
{
    const FirstRound cases[] = {
        {"worked example, dealer 2: no seat bonus", 2, 3, {8, 15, 19, 21, 24}, 17, 120, 124, true},
        {"Huit de trefle for the As de coeur", 2, 3, {15, 19, 21, 24, 26}, 17, 120, 97, false},
        {"score equal to the threshold passes", 2, 3, {15, 19, 21, 24, 26}, 17, 97, 97, false},
        {"one point under the score takes", 2, 3, {15, 19, 21, 24, 26}, 17, 96, 97, true},
        {"turned Valet counts for every seat; negative score", 1, 2, {1, 2, 3, 9, 10}, 21, 35, -45, false},
        {"lone plain ten and belote", 1, 4, {4, 22, 23, 25, 32}, 18, 35, 42, true},
        {"dealer 4: bonus to seat 2", 4, 2, {1, 2, 3, 9, 10}, 21, 35, -35, false},
        {"a ten with a second card of its suit is not lone", 1, 4, {4, 5, 22, 23, 32}, 18, 35, 62, true},
        {"the trump Dix is never a lone plain ten", 1, 4, {1, 9, 20, 22, 25}, 18, 35, -35, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bidding b(c.dealer, c.seat, c.five, c.turned);
        EXPECT_EQ(evaluepremiertour(b.cards, b.state, c.seat, c.threshold, b.trace), c.takes);
        const QStringList lines = linesOf(b.trace);
        EXPECT_TRUE(lines.contains(QString("Joueur %1 Evaluation %2").arg(c.seat).arg(c.score)))
            << lines.join('|').toStdString();
        EXPECT_EQ(lines.contains("PREMIER TOUR"), c.takes);
    }
}

TEST(BidEvaluation, FirstRoundTakeLinesOfAWeakAndACoolHand)
{
    CardModel cards;
    GameState state;
    state.quidonne = 1;
    // Dix de coeur alone, Dame and Roi de pique, Sept and As de trèfle; Huit de pique turned.
    bidHand(cards, 4, {4, 22, 23, 25, 32}, 18);
    cards.trump = 18;
    TraceList trace;
    ASSERT_TRUE(evaluepremiertour(cards, state, 4, 35, trace));
    const QStringList weak = {
        "J ai Belote et RE",
        "Joueur 4 Evaluation 42",
        "PREMIER TOUR",
        "Je suis le joueur 4",
        "J ai 1 gayes",
        "Atout envisagéPique",
        "Je note mon jeu à 42 Pts sur 35",
        "En Prenant a pique",
        "J ai un jeu faible ",
        " Premier tour j ai 3 Atouts a cette couleur",
        "Points en main en prenant 28",
        "Nombre d as 1",
    };
    EXPECT_EQ(linesOf(trace), weak);

    // As de coeur for the Dix, dealer 2 gives seat 4 the bonus: 69 is the lowest "cool" score.
    state.quidonne = 2;
    bidHand(cards, 4, {8, 22, 23, 25, 32}, 18);
    TraceList trace2;
    ASSERT_TRUE(evaluepremiertour(cards, state, 4, 35, trace2));
    EXPECT_TRUE(linesOf(trace2).contains("Joueur 4 Evaluation 69"));
    EXPECT_TRUE(linesOf(trace2).contains("J ai un jeu cool "));
    EXPECT_FALSE(linesOf(trace2).contains("J ai un jeu faible "));
}

TEST(BidEvaluation, FirstRoundTrefleTakeLineHasNoAccent)
{
    CardModel cards;
    GameState state;
    state.quidonne = 1;
    bidHand(cards, 3, {27, 29, 30, 31, 32}, 25); // Neuf, Valet, Dame, Roi, As de trèfle; Sept turned
    cards.trump = 25;
    TraceList trace;
    ASSERT_TRUE(evaluepremiertour(cards, state, 3, 75, trace));
    EXPECT_TRUE(linesOf(trace).contains("En Prenant a trefle"));
    EXPECT_TRUE(linesOf(trace).contains("Atout envisagéTrèfle"));
}

TEST(BidEvaluation, SecondRoundWorkedExampleTakesCarreau)
{
    // Valet, Neuf, As de carreau, Dix de pique, Huit de trèfle; Sept de coeur turned; dealer 1.
    CardModel cards;
    GameState state;
    state.quidonne = 1;
    bidHand(cards, 2, {11, 13, 16, 20, 26}, 1);
    cards.trump = 1;
    TraceList trace;
    EXPECT_EQ(evaluedeuxiemetour(cards, state, 1, 2, 75, trace), 10);
    EXPECT_EQ(state.etatprise, 1);
    EXPECT_EQ(cards.trump, 10);
    const QStringList expected = {
        "A Couleur Carreau JoueurEvalué2",
        "Avant points par atout    m vaut0",
        "Avant points par as    m vaut60",
        "Avant points par pissee  m vaut72",
        "Je suis sous la pisee",
        "Avant Recherche du 20    m vaut82",
        "Avant Recherche du 14    m vaut112",
        "Avant retrait pts 10 secs    m vaut117",
        "2J ai un 10 sec.  couleur 3",
        "Avant ajout belote   m vaut112",
        "Avant retrait pts gayes    m vaut112",
        "Avant decision de prise    m vaut112 Pts sur 75",
        "PRISE AU DEUXIEME TOUR CONFIRMEE",
        "Je suis le joueur 2",
        "J ai 0 gayes",
        "Atout envisagé Carreau",
        "Je note mon jeu à 112 Pts sur 75",
        "En Prenant a carreau",
        "J ai un jeu exellent ",
        "j ai le 2O ",
        "j ai le 14 ",
        " Premier tour j ai 3 Atouts a cette couleur",
        "Points en main en prenant 55",
        "Nombre d as 1",
    };
    EXPECT_EQ(linesOf(trace), expected);
}

TEST(BidEvaluation, SecondRoundPassScoresEveryOtherSuitAndLeavesTheLastTrump)
{
    CardModel cards;
    GameState state;
    state.quidonne = 1;
    bidHand(cards, 2, {11, 13, 16, 20, 26}, 1);
    cards.trump = 1;
    TraceList trace;
    EXPECT_EQ(evaluedeuxiemetour(cards, state, 1, 2, 120, trace), 0);
    EXPECT_EQ(state.etatprise, 0);
    EXPECT_EQ(cards.trump, 26); // Huit de trèfle, the last suit scored
    const QStringList lines = linesOf(trace);
    EXPECT_EQ(lines.filter("A Couleur ").size(), 3);
    EXPECT_FALSE(lines.contains("A Couleur Coeur JoueurEvalué2"));
    EXPECT_TRUE(lines.contains("Avant decision de prise    m vaut112 Pts sur 120"));
    // Pique: its own Dix is a trump, not a lone plain ten.
    EXPECT_TRUE(lines.contains("Avant decision de prise    m vaut7 Pts sur 120"));
    // Trèfle: the lone Dix de pique costs 5.
    EXPECT_TRUE(lines.contains("Avant decision de prise    m vaut2 Pts sur 120"));
    EXPECT_FALSE(lines.contains("PRISE AU DEUXIEME TOUR CONFIRMEE"));
}

TEST(BidEvaluation, SecondRoundScores)
{
    struct Case {
        const char* name;
        int dealer, seat;
        std::initializer_list<int> five;
        int turned, threshold;
        int result;
        QStringList decisions; // every "Avant decision" line, in suit order
        QStringList loneTens;
    };
    const Case cases[] = {
        // Carreau: 2 cards 40, 2 aces 64, seat after dealer 3: 74, jack 104, no nine 99.
        // The turned Valet de coeur never counts as a candidate's jack; pique, which
        // would score more, is not scored.
        {"first passing suit, turned Valet ignored",
         3,
         4,
         {13, 16, 19, 21, 24},
         5,
         35,
         10,
         {"Avant decision de prise    m vaut99 Pts sur 35"},
         {}},
        // The turned Dix de coeur lies alone in slot 6: only slots 1 to 5 count as lone
        // tens. Carreau: 3 cards 60, one ace 72, seat after dealer 1: 82, jack 112, nine 117.
        {"turned Dix alone in slot 6 is no lone ten",
         1,
         2,
         {11, 13, 16, 23, 26},
         4,
         75,
         10,
         {"Avant decision de prise    m vaut117 Pts sur 75"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bidding b(c.dealer, c.seat, c.five, c.turned);
        EXPECT_EQ(evaluedeuxiemetour(b.cards, b.state, c.turned, c.seat, c.threshold, b.trace), c.result);
        const QStringList lines = linesOf(b.trace);
        EXPECT_EQ(lines.filter("Avant decision de prise"), c.decisions);
        EXPECT_EQ(lines.filter("J ai un 10 sec."), c.loneTens);
    }
}

TEST(BidEvaluation, SecondRoundBelote)
{
    CardModel cards;
    GameState state;
    state.quidonne = 2;
    bidHand(cards, 2, {1, 6, 7, 12, 25}, 32); // Sept, Dame, Roi de coeur; Dix de carreau; Sept de trèfle
    cards.trump = 32;
    TraceList trace;
    EXPECT_EQ(evaluedeuxiemetour(cards, state, 32, 2, 40, trace), 2);
    const QStringList lines = linesOf(trace);
    // Coeur: 60, the turned As 72, no bonus, -30, -5, lone Dix de carreau -5, belote +40.
    const int belote = lines.indexOf("J ai Belote et RE");
    ASSERT_GE(belote, 1);
    EXPECT_EQ(lines[belote - 1], "Avant ajout belote   m vaut32");
    EXPECT_EQ(lines[belote - 2], "2J ai un 10 sec.  couleur 2");
    EXPECT_EQ(lines[belote + 1], "Avant retrait pts gayes    m vaut72");
}

TEST(BidEvaluation, SeatBonusGoesToTheDealersPartnerFirstAndTheNextSeatSecond)
{
    // Rows: dealer; seat with the first-round bonus; seat with the second-round bonus.
    const int rows[4][3] = {{1, 3, 2}, {2, 4, 3}, {3, 1, 4}, {4, 2, 1}};
    for (const auto& r : rows) {
        for (int seat = 2; seat <= 4; ++seat) {
            SCOPED_TRACE(QString("dealer %1 seat %2").arg(r[0]).arg(seat).toStdString());
            CardModel cards;
            GameState state;
            state.quidonne = static_cast<Byte>(r[0]);
            bidHand(cards, seat, {1, 2, 3, 9, 10}, 17);
            cards.trump = 17;
            TraceList first, second;
            evaluepremiertour(cards, state, seat, 120, first);
            EXPECT_EQ(linesOf(first).contains("Je suis sous la pisee"), seat == r[1]);
            evaluedeuxiemetour(cards, state, 17, seat, 120, second);
            EXPECT_EQ(linesOf(second).filter("Je suis sous la pisee").size(), seat == r[2] ? 3 : 0);
        }
    }
}
