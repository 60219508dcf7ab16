// The turn loop, the human's press, the hand-overs at the end of a glide and of
// the arrow, belote, the advice and the announcements.
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "flow_support.h"

using namespace korvane;
using namespace korvane::test;

namespace {

const QString kStars(36, QLatin1Char('*'));

// A deal in play with hands chosen by the test: trump coeur, taken by seat 2.
void setUpPlay(FlowRig& r, const std::array<std::array<int, 8>, 4>& hands, int leader)
{
    r.cards.clearHands();
    r.cards.clearTrick();
    r.cards.clearWonPiles();
    for (int s = 1; s <= 4; ++s)
        for (int k = 1; k <= 8; ++k)
            r.cards.hands[s][k] = static_cast<Card>(hands[s - 1][k - 1]);
    r.cards.trump = cardOf(kCoeur, kHuit);
    r.state.etatprise = 1;
    r.state.quiprend = 2;
    r.state.joueur = static_cast<Byte>(leader);
    r.state.positionpli = 1;
    r.state.nbcartesmain = 8;
    r.state.gauchemain = r.table.placeHandStrip();
    r.state.cartejouee = 0;
    r.state.cartearrivee = 0;
}

// Hands sorted as the deal leaves them (plain by number, trumps at the right).
const std::array<std::array<int, 8>, 4> kHands = {{
    {cardOf(kCarreau, kSept), cardOf(kCarreau, kAs), cardOf(kPique, kDix), cardOf(kPique, kRoi), cardOf(kTrefle, kSept),
     cardOf(kTrefle, kNeuf), cardOf(kCoeur, kSept), cardOf(kCoeur, kValet)},
    {cardOf(kCarreau, kHuit), cardOf(kCarreau, kNeuf), cardOf(kPique, kSept), cardOf(kPique, kAs),
     cardOf(kTrefle, kHuit), cardOf(kTrefle, kDix), cardOf(kCoeur, kDame), cardOf(kCoeur, kRoi)},
    {cardOf(kCarreau, kDix), cardOf(kCarreau, kValet), cardOf(kPique, kHuit), cardOf(kPique, kValet),
     cardOf(kTrefle, kValet), cardOf(kTrefle, kDame), cardOf(kCoeur, kHuit), cardOf(kCoeur, kNeuf)},
    {cardOf(kCarreau, kDame), cardOf(kCarreau, kRoi), cardOf(kPique, kNeuf), cardOf(kPique, kDame),
     cardOf(kTrefle, kRoi), cardOf(kTrefle, kAs), cardOf(kCoeur, kDix), cardOf(kCoeur, kAs)},
}};

// What a refused press or card leaves as it was.
struct PlaySnapshot {
    explicit PlaySnapshot(const FlowRig& r)
        : hands(r.cards.hands), trick(r.cards.trick), positionpli(r.state.positionpli), joueur(r.state.joueur),
          carteentame(r.state.carteentame), evenementbelote(r.state.evenementbelote),
          detenteurbelote(r.state.detenteurbelote)
    {}
    void expectSame(const FlowRig& r) const
    {
        EXPECT_TRUE(r.cards.hands == hands);
        EXPECT_TRUE(r.cards.trick == trick);
        EXPECT_EQ(r.state.positionpli, positionpli);
        EXPECT_EQ(r.state.joueur, joueur);
        EXPECT_EQ(r.state.carteentame, carteentame);
        EXPECT_EQ(r.state.evenementbelote, evenementbelote);
        EXPECT_EQ(r.state.detenteurbelote, detenteurbelote);
        EXPECT_EQ(r.table.glidesAsked, 0);
    }
    OneBased<Hand, kSeats> hands;
    OneBased<Card, 4> trick;
    int positionpli, joueur, carteentame, evenementbelote, detenteurbelote;
};

} // namespace

TEST(FlowPress, RefusedPressesChangeNothingButTheirTraceLine)
{
    struct Case {
        const char* name;
        std::function<void(FlowRig&)> arrange;
        const char* trace;
    };
    const Case cases[] = {
        {"glide", [](FlowRig& r) { r.table.setGlideTimer(true); },
         " Impossible de lancer carte, deplacecarte.enabled=true"},
        {"arrow", [](FlowRig& r) { r.table.setArrowTimer(true); },
         " Impossible de lancer carte, flechetimer.enabled=true"},
        {"chosen", [](FlowRig& r) { r.state.cartejouee = 3; }, " Impossible de lancer carte, cartejouee<>0"},
        {"turn", [](FlowRig& r) { r.state.joueur = 2; }, " Impossible de lancer carte, joueur<>1"},
        {"off the cards", [](FlowRig& r) { r.table.moveMouse(5, 5); },
         " Impossible de lancer carte, clic pas sur une carte"},
        {"glide before arrow",
         [](FlowRig& r) {
             r.table.setGlideTimer(true);
             r.table.setArrowTimer(true);
             r.state.joueur = 3;
         },
         " Impossible de lancer carte, deplacecarte.enabled=true"},
    };
    for (const Case& k : cases) {
        FlowRig r;
        setUpPlay(r, kHands, 1);
        const int x = r.table.slotX(2), y = RecordingTable::handY();
        r.table.moveMouse(x, y);
        SCOPED_TRACE(k.name);
        k.arrange(r);
        const PlaySnapshot before(r);
        const int chosen = r.state.cartejouee;
        const int traces = r.controls.trace.count();
        r.flow.cliquecarte(x, y);
        ASSERT_EQ(r.controls.trace.count(), traces + 1);
        EXPECT_EQ(r.controls.trace.line(traces), QString::fromLatin1(k.trace));
        EXPECT_EQ(r.state.cartejouee, chosen);
        before.expectSame(r);
        EXPECT_TRUE(r.messages().isEmpty());
    }
}

TEST(FlowPress, ColumnHitTest)
{
    // Card pictures are 106 wide, 60 apart: the right 46 pixels of a card lie under
    // its right neighbour unless that one has been played.
    FlowRig r;
    setUpPlay(r, kHands, 1);
    const int g = r.state.gauchemain;
    const int y = RecordingTable::handY();
    struct Case {
        int x;
        int emptySlot;
        int expected;
    };
    const Case cases[] = {
        {g + 60 * 2 + 70, 0, 4}, // right part of card 3, card 4 in hand: card 4
        {g + 60 * 2 + 70, 4, 3}, // the same with card 4 played: card 3
        {g + 60 * 7 + 80, 0, 8}, // the uncovered right part of the eighth card
        {g + 1, 0, 1},
    };
    for (const Case& k : cases) {
        setUpPlay(r, kHands, 1);
        if (k.emptySlot)
            r.cards.hands[1][k.emptySlot] = 0;
        r.table.moveMouse(k.x, y);
        const int traces = r.controls.trace.count();
        r.flow.cliquecarte(k.x, y);
        const int card = kHands[0][k.expected - 1];
        ASSERT_GT(r.controls.trace.count(), traces);
        EXPECT_EQ(r.controls.trace.line(traces), QStringLiteral(" Joueur 1 joue carte num :") + QString::number(card)
                                                     + QStringLiteral("! ") + QString::fromStdString(cardName(card)))
            << k.x - g;
        EXPECT_EQ(r.state.cartejouee, k.expected) << "leading: any card is accepted";
        r.table.stopMotion();
        r.state.cartejouee = 0;
    }
}

TEST(FlowPress, NoCardUnderThePressIsAnIncorrectValue)
{
    FlowRig r;
    setUpPlay(r, kHands, 1);
    r.cards.hands[1][1] = 0;
    // The pointer shows the hand cursor over card 2, but the press comes in column 1,
    // which is empty and has no card to its left.
    r.table.moveMouse(r.state.gauchemain + 61, RecordingTable::handY());
    const PlaySnapshot before(r);
    const int traces = r.controls.trace.count();
    r.flow.cliquecarte(r.state.gauchemain + 30, RecordingTable::handY());
    ASSERT_EQ(r.controls.trace.count(), traces + 1);
    EXPECT_EQ(r.controls.trace.line(traces), QStringLiteral(" Impossible de lancer carte, valeur incorrecte"));
    EXPECT_EQ(r.state.cartejouee, 0);
    before.expectSame(r);
}

TEST(FlowPress, RuleRefusalLeavesTheMessageAndTheCard)
{
    FlowRig r;
    setUpPlay(r, kHands, 2);
    // Seat 2 led the Huit de carreau; seat 1 holds carreau and offers a pique.
    r.cards.trick[1] = static_cast<Card>(cardOf(kCarreau, kHuit));
    r.cards.hands[2][1] = 0;
    r.state.carteentame = r.cards.trick[1];
    r.state.positionpli = 2;
    r.state.joueur = 1;
    r.controls.setMessage(QStringLiteral("ancien"));
    r.table.press(r.table.slotX(3), RecordingTable::handY());
    EXPECT_EQ(r.messages(), QStringList{QStringLiteral("Vous devez fournir la couleur demandée")});
    EXPECT_EQ(r.state.cartejouee, 0);
    EXPECT_EQ(r.cards.hands[1][3], cardOf(kPique, kDix));
    EXPECT_EQ(r.table.glidesAsked, 0);
    // A card of the led suit goes.
    r.table.press(r.table.slotX(1), RecordingTable::handY());
    EXPECT_TRUE(r.messages().isEmpty());
    EXPECT_EQ(r.state.cartejouee, 1);
    EXPECT_EQ(r.cards.trick[2], cardOf(kCarreau, kSept));
    EXPECT_EQ(r.table.events.filter(QStringLiteral("glide:")).value(0),
              QStringLiteral("glide:1:%1").arg(cardOf(kCarreau, kSept)));
    // A second press while it glides.
    const int traces = r.controls.trace.count();
    r.table.press(r.table.slotX(2), RecordingTable::handY());
    EXPECT_EQ(r.controls.trace.line(traces), QStringLiteral(" Impossible de lancer carte, deplacecarte.enabled=true"));
    EXPECT_EQ(r.table.glidesAsked, 1);
}

// A card the rules refuse leaves the play as it was: hand, trick, position, turn,
// led card and belote state; only its message shows.
TEST(FlowPress, RefusedCardsLeaveThePlayUnchanged)
{
    struct Case {
        const char* name;
        std::array<int, 8> hand; // seat 1, sorted as dealt (coeur trumps at the right)
        std::vector<int> trick;  // cards already played this trick
        int slot;                // the slot pressed
        const char* message;
    };
    const Case cases[] = {
        {"a pique on the Dame de carreau, carreau held",
         {9, 16, 20, 23, 25, 27, 1, 5},
         {14},
         3,
         "Vous devez fournir la couleur demandée"},
        {"a carreau on the Dame de trèfle, void in trèfle, trumps held",
         {9, 16, 20, 23, 0, 0, 1, 5},
         {30},
         1,
         "Vous devez couper"},
        {"the Sept under the Dame of trump, the Valet held",
         {9, 16, 20, 23, 0, 0, 1, 5},
         {30, 6},
         7,
         "Vous devez monter à l'atout"},
        {"the Roi of trump of a belote on the Dame de carreau",
         {9, 16, 20, 23, 25, 27, 6, 7},
         {14},
         8,
         "Vous devez fournir la couleur demandée"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FlowRig r;
        std::array<std::array<int, 8>, 4> hands = kHands;
        hands[0] = k.hand;
        if (k.hand[6] == cardOf(kCoeur, kDame)) { // seat 2 gives up its Dame and Roi
            hands[1][6] = cardOf(kCoeur, kSept);
            hands[1][7] = cardOf(kCoeur, kValet);
        }
        setUpPlay(r, hands, 1);
        const int n = static_cast<int>(k.trick.size());
        for (int p = 1; p <= n; ++p)
            r.cards.trick[p] = static_cast<Card>(k.trick[static_cast<std::size_t>(p - 1)]);
        r.state.positionpli = static_cast<Byte>(n + 1);
        r.state.carteentame = r.cards.trick[1];
        const PlaySnapshot before(r);
        r.table.press(r.table.slotX(k.slot), RecordingTable::handY());
        EXPECT_EQ(r.messages(), QStringList{QString::fromUtf8(k.message)});
        before.expectSame(r);
        EXPECT_EQ(r.cards.cardsInTrick(), n);
        EXPECT_EQ(r.state.cartejouee, 0);
        EXPECT_EQ(r.state.evenementbelote, 0);
        EXPECT_EQ(r.state.detenteurbelote, 0);
        EXPECT_FALSE(r.table.glideTimerOn());
    }
}

TEST(FlowTurn, OneTrickFromTheHumansLeadToTheArrowAndTheNextLead)
{
    FlowRig r;
    setUpPlay(r, kHands, 1);
    r.table.events.clear();
    // Human leads the As de carreau.
    r.table.press(r.table.slotX(2), RecordingTable::handY());
    ASSERT_EQ(r.state.cartejouee, 2);
    EXPECT_EQ(r.state.carteentame, cardOf(kCarreau, kAs));
    EXPECT_EQ(r.cards.trick[1], cardOf(kCarreau, kAs));
    QStringList t = r.traceLines();
    ASSERT_GE(t.size(), 3);
    EXPECT_EQ(t.mid(t.size() - 2), (QStringList{QStringLiteral("  "), QStringLiteral("Joueur :1 Coup : 1")}));

    // Its arrival: the card leaves the hand, the sound, and seat 2 plays at once.
    const int before = r.controls.trace.count();
    ASSERT_TRUE(r.table.finishGlide());
    t = r.traceLines().mid(before);
    ASSERT_GE(t.size(), 2);
    EXPECT_EQ(t[0], QStringLiteral("Joueur 1 a joué L'As de carreau"));
    EXPECT_EQ(t[1], QStringLiteral("fin de l'annim joueur 1 ") + kStars);
    EXPECT_EQ(r.cards.hands[1][2], 0);
    EXPECT_EQ(r.state.cartejouee, 0);
    EXPECT_EQ(r.table.sounds, 1);
    EXPECT_EQ(r.state.joueur, 2);
    EXPECT_EQ(r.state.positionpli, 2);
    EXPECT_EQ(r.table.movingSeat(), 2);
    EXPECT_TRUE(r.table.glideTimerOn());
    EXPECT_NE(r.cards.trick[2], 0) << "a computer's card is in the trick from its glide's start";

    // Seats 2, 3, 4.
    for (int seat = 2; seat <= 4; ++seat) {
        ASSERT_EQ(r.table.movingSeat(), seat);
        const int slot = r.state.carteordi;
        const int card = r.cards.hands[seat][slot];
        const int n = r.controls.trace.count();
        ASSERT_TRUE(r.table.finishGlide());
        EXPECT_EQ(r.controls.trace.line(n),
                  QStringLiteral("Joueur %1 a joué ").arg(seat) + QString::fromStdString(cardName(card)));
        EXPECT_EQ(r.controls.trace.line(n + 1), QStringLiteral("fin de l'annim joueur 2 a 4 ") + kStars);
        EXPECT_EQ(r.cards.hands[seat][slot], 0);
    }
    EXPECT_EQ(r.table.movingCount(), 0);
    EXPECT_TRUE(r.table.arrowTimerOn());
    EXPECT_EQ(r.state.nbcartesmain, 7);
    EXPECT_EQ(r.state.positionpli, 5);
    EXPECT_EQ(r.state.gagnantpli, r.state.joueur);
    EXPECT_EQ(r.cards.cardsInTrick(), 0) << "gathered: the trick is cleared";
    EXPECT_EQ(r.state.nbcartesnous + r.state.nbcarteseux, 4);
    EXPECT_EQ(r.table.sounds, 4);
    const bool nous = r.state.joueur == 1 || r.state.joueur == 3;
    // The running points reach the edit when the event loop runs.
    QCoreApplication::processEvents();
    const QLineEdit* winnerEdit = nous ? r.controls.Edit_Nous : r.controls.Edit_Eux;
    const QLineEdit* otherEdit = nous ? r.controls.Edit_Eux : r.controls.Edit_Nous;
    EXPECT_EQ(winnerEdit->text(),
              QString::number(pilePoints(r.cards, nous ? r.cards.wonCardsNous : r.cards.wonCardsEux)));
    EXPECT_TRUE(otherEdit->text().isEmpty());
    EXPECT_EQ(r.state.campdernierpli, nous ? 1 : 2);
    for (int p = 1; p <= 4; ++p)
        EXPECT_NE(r.cards.lastTrick[p], 0);

    // The arrow's end: the winner leads (at once for a computer seat).
    const int winner = r.state.joueur;
    ASSERT_TRUE(r.table.finishArrow());
    EXPECT_EQ(r.state.carteentame, winner == 1 ? 0 : r.cards.trick[1]);
    EXPECT_FALSE(r.state.sautetour);
    if (winner == 1) {
        EXPECT_EQ(r.table.movingCount(), 0);
        EXPECT_EQ(r.state.positionpli, 1);
    } else {
        EXPECT_EQ(r.table.movingSeat(), winner) << "the same seat leads, nobody in between";
    }
}

TEST(FlowTurn, ComputerWinnerLeadsAndHumanWinnerWaits)
{
    for (int winner : {1, 3}) {
        FlowRig r;
        setUpPlay(r, kHands, 1);
        // The trick is full and counted: the arrow points at `winner`.
        r.state.joueur = static_cast<Byte>(winner);
        r.state.positionpli = 5;
        r.state.nbcartesmain = 7;
        r.table.setArrowTimer(true);
        ASSERT_TRUE(r.table.finishArrow());
        EXPECT_EQ(r.state.positionpli, 1) << "the table is cleared for the next lead";
        if (winner == 1) {
            EXPECT_EQ(r.table.glidesAsked, 0);
            EXPECT_EQ(r.state.joueur, 1);
        } else {
            EXPECT_EQ(r.table.movingSeat(), 3);
            EXPECT_EQ(r.state.joueur, 3);
            EXPECT_EQ(r.state.carteentame, r.cards.trick[1]);
        }
    }
}

TEST(FlowTurn, LoopDoesNothingWithoutATake)
{
    FlowRig r;
    setUpPlay(r, kHands, 2);
    r.state.etatprise = 0;
    r.state.sautetour = true;
    r.flow.jeuencours();
    EXPECT_FALSE(r.state.sautetour);
    EXPECT_EQ(r.table.glidesAsked, 0);
    EXPECT_EQ(r.table.pumps, 1);
}

// Whichever of the Dame and Roi of trump its holder plays first announces the
// belote, the other the rebelote, at every seat; a card between them announces
// nothing and leaves the holder.
TEST(FlowTurn, BeloteAndRebeloteInEitherOrderAtEverySeat)
{
    for (int seat = 1; seat <= 4; ++seat) {
        for (bool kingFirst : {true, false}) {
            SCOPED_TRACE(testing::Message() << "seat " << seat << (kingFirst ? " Roi first" : " Dame first"));
            FlowRig r;
            // Seat 2 holds Dame and Roi de coeur in slots 7 and 8: hand them to `seat`.
            std::array<std::array<int, 8>, 4> hands = kHands;
            std::swap(hands[1][6], hands[static_cast<std::size_t>(seat - 1)][6]);
            std::swap(hands[1][7], hands[static_cast<std::size_t>(seat - 1)][7]);
            setUpPlay(r, hands, seat);
            const int other = seat % 4 + 1;
            auto play = [&r](int who, int slot) {
                r.state.joueur = static_cast<Byte>(who);
                (who == 1 ? r.state.cartejouee : r.state.carteordi) = slot;
                r.flow.beloteoupas();
                r.cards.hands[who][slot] = 0; // played
            };
            play(seat, kingFirst ? 8 : 7);
            EXPECT_EQ(r.state.evenementbelote, seat);
            EXPECT_EQ(r.state.detenteurbelote, seat);
            play(other, 1);
            EXPECT_EQ(r.state.evenementbelote, 0);
            EXPECT_EQ(r.state.detenteurbelote, seat);
            play(seat, kingFirst ? 7 : 8);
            EXPECT_EQ(r.state.evenementbelote, seat + 10);
            EXPECT_EQ(r.state.detenteurbelote, seat);
        }
    }
}

TEST(FlowTurn, BeloteNeedsBothCardsAndATrumpDameOrRoi)
{
    // Seat 4 plays the Dix of trump: nothing, while seat 2 holds the belote.
    FlowRig r;
    setUpPlay(r, kHands, 2);
    r.state.joueur = 4;
    r.state.carteordi = 7;
    r.flow.beloteoupas();
    EXPECT_EQ(r.state.evenementbelote, 0);
    EXPECT_EQ(r.state.detenteurbelote, 0);
    // A seat with only one of the two never announces.
    FlowRig o;
    setUpPlay(o, kHands, 2);
    o.cards.hands[2][7] = static_cast<Card>(cardOf(kTrefle, kSept));
    o.state.joueur = 2;
    o.state.carteordi = 8;
    o.flow.beloteoupas();
    EXPECT_EQ(o.state.evenementbelote, 0);
    EXPECT_EQ(o.state.detenteurbelote, 0);
    // The human's accepted card is examined: slot cartejouee.
    FlowRig h;
    setUpPlay(h, kHands, 1);
    h.cards.hands[1][6] = static_cast<Card>(cardOf(kCoeur, kDame));
    h.cards.hands[1][7] = static_cast<Card>(cardOf(kCoeur, kRoi));
    h.cards.hands[2][7] = static_cast<Card>(cardOf(kTrefle, kSept));
    h.cards.hands[2][8] = static_cast<Card>(cardOf(kTrefle, kAs));
    h.table.press(h.table.slotX(7), RecordingTable::handY());
    EXPECT_EQ(h.state.evenementbelote, 1);
    EXPECT_EQ(h.state.detenteurbelote, 1);
}

// Gathering a full trick, coeur trumps. Nous had won 16 12 9 13 (23 points), Eux
// 8 24 17 18 (22 points, one trump); the edits showed 23 and 22.
TEST(FlowTurn, GatheringATrick)
{
    struct Case {
        const char* name;
        std::array<int, 4> trick;
        int lastSeat; // seat that played position 4
        int winner;
        int side;         // 1 Nous, 2 Eux
        const char* nous; // the edits afterwards
        const char* eux;
        int trumps; // trumps gathered in the deal
    };
    const Case cases[] = {
        // Dix, Roi, Valet, Neuf de pique, led by seat 1: the Dix wins; 23 + 10 + 4 + 2.
        {"Nous, no trump", {20, 23, 21, 19}, 4, 1, 1, "39", "22", 1},
        // Huit de trèfle led by seat 3, Valet and Sept of trump: the Valet at seat 4; 22 + 20 + 11.
        {"Eux, two trumps", {26, 5, 32, 1}, 2, 4, 2, "23", "53", 3},
        // Neuf de trèfle led by seat 1, the Neuf of trump at seat 3; 23 + 10 + 14.
        {"Nous by the partner's trump", {27, 28, 3, 25}, 4, 3, 1, "47", "22", 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FlowRig r;
        setUpPlay(r, kHands, 1);
        const int nous[4] = {16, 12, 9, 13}, eux[4] = {8, 24, 17, 18};
        for (int i = 1; i <= 4; ++i) {
            r.cards.wonCardsNous[i] = static_cast<Card>(nous[i - 1]);
            r.cards.wonCardsEux[i] = static_cast<Card>(eux[i - 1]);
            r.cards.trick[i] = static_cast<Card>(k.trick[static_cast<std::size_t>(i - 1)]);
        }
        r.state.nbcartesnous = 4;
        r.state.nbcarteseux = 4;
        r.state.nbatoutsjoues = 1;
        r.state.campdernierpli = k.side == 1 ? 2 : 1;
        r.controls.setPoints(r.controls.Edit_Nous, QStringLiteral("23"));
        r.controls.setPoints(r.controls.Edit_Eux, QStringLiteral("22"));
        r.state.joueur = static_cast<Byte>(k.lastSeat);
        r.flow.trielaplie();
        EXPECT_EQ(r.state.joueur, k.winner);
        EXPECT_EQ(r.state.campdernierpli, k.side);
        EXPECT_EQ(r.state.nbatoutsjoues, k.trumps);
        EXPECT_EQ(r.controls.pointsText(r.controls.Edit_Nous), QString::fromLatin1(k.nous));
        EXPECT_EQ(r.controls.pointsText(r.controls.Edit_Eux), QString::fromLatin1(k.eux));
        const OneBased<Card, kCards>& pile = k.side == 1 ? r.cards.wonCardsNous : r.cards.wonCardsEux;
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(pile[4 + i], k.trick[static_cast<std::size_t>(i - 1)]) << "appended in trick order";
            EXPECT_EQ(r.cards.lastTrick[i], k.trick[static_cast<std::size_t>(i - 1)]);
        }
        EXPECT_EQ(k.side == 1 ? r.state.nbcartesnous : r.state.nbcarteseux, 8);
        EXPECT_EQ(k.side == 1 ? r.state.nbcarteseux : r.state.nbcartesnous, 4);
        EXPECT_EQ(r.cards.cardsInTrick(), 0);
    }
}

TEST(FlowAdvice, NamesTheChosenCardOnlyOnTheHumansTurn)
{
    FlowRig r;
    setUpPlay(r, kHands, 2);
    r.controls.setMessage(QStringLiteral("Vous avez pris à coeur"));
    r.flow.GradBtn8Click();
    EXPECT_EQ(r.table.events.count(QStringLiteral("PlayClouc")), 1);
    EXPECT_EQ(r.messages(), QStringList{QStringLiteral("Vous avez pris à coeur")}) << "not seat 1's turn";

    // Seat 1 leads at level 3, as every game sets it, and the opponents took: no
    // trump to draw, no call, so its first master plain card, the As de carreau.
    r.state.joueur = 1;
    r.state.niveaux[1] = 3;
    r.flow.GradBtn8Click();
    const QString line = QStringLiteral("je conseille L'As de carreau");
    EXPECT_EQ(r.messages(), QStringList{line});
    EXPECT_EQ(r.controls.List->palette().color(QPalette::Text), QColor(255, 0, 0));
    r.flow.GradBtn8Click();
    EXPECT_EQ(r.messages(), QStringList{line}) << "twice at one turn: the same card";
    EXPECT_EQ(r.table.glidesAsked, 0) << "the advice plays nothing";

    // Third, on the partner's trump Valet (seat 3 led it, seat 4 played the Roi):
    // the weakest trump, the Sept de coeur, not the Dame.
    r.cards.clearHands();
    r.cards.hands[1][1] = static_cast<Card>(cardOf(kCarreau, kSept));
    r.cards.hands[1][2] = static_cast<Card>(cardOf(kPique, kRoi));
    r.cards.hands[1][3] = static_cast<Card>(cardOf(kCoeur, kSept));
    r.cards.hands[1][4] = static_cast<Card>(cardOf(kCoeur, kDame));
    r.cards.trick[1] = static_cast<Card>(cardOf(kCoeur, kValet));
    r.cards.trick[2] = static_cast<Card>(cardOf(kCoeur, kRoi));
    r.state.carteentame = r.cards.trick[1];
    r.state.positionpli = 3;
    r.state.nbcartesmain = 4;
    r.flow.GradBtn8Click();
    EXPECT_EQ(r.messages(), QStringList{QStringLiteral("je conseille Le Sept de coeur")});
}

TEST(FlowAdvice, AnswersWhileTheHumansCardGlides)
{
    FlowRig r;
    setUpPlay(r, kHands, 1);
    r.state.niveaux[1] = 3;
    // Seat 1 leads the Sept de carreau; while it glides it is still seat 1's turn.
    r.table.press(r.table.slotX(1), RecordingTable::handY());
    ASSERT_EQ(r.state.cartejouee, 1);
    ASSERT_TRUE(r.table.glideTimerOn());
    r.flow.GradBtn8Click();
    // The hand still holds the gliding card: the lead of the test above, the As de carreau.
    EXPECT_EQ(r.messages(), QStringList{QStringLiteral("je conseille L'As de carreau")});
    EXPECT_EQ(r.table.glidesAsked, 1) << "the advice starts no glide";
    EXPECT_EQ(r.state.cartejouee, 1) << "nor changes the human's card";
    // The chosen card arrives and is the one played.
    ASSERT_TRUE(r.table.finishGlide());
    EXPECT_EQ(r.cards.trick[1], cardOf(kCarreau, kSept));
    EXPECT_EQ(r.cards.hands[1][1], 0);
}

TEST(FlowAnnouncements, OptionOffLeavesTheMessages)
{
    FlowRig r;
    setUpPlay(r, kHands, 1);
    r.form6.CheckBox15->setChecked(false);
    r.controls.setMessage(QStringLiteral("Vous avez pris à coeur"));
    r.flow.annoncesjoueur(1);
    EXPECT_EQ(r.messages().size(), 1);
    EXPECT_EQ(r.controls.ListBox2->count(), 0);
    r.form6.CheckBox15->setChecked(true);
    r.flow.annoncesjoueur(1);
    EXPECT_TRUE(r.messages().isEmpty()) << "the message list is emptied for each seat asked";
}
