// New game, the deal and both bidding rounds, through the real flow with
// scripted windows and the recording table.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <set>
#include <vector>

#include "flow_support.h"

using namespace korvane;
using namespace korvane::test;

namespace {

int seatAfter(int seat, int n) { return (seat - 1 + n) % 4 + 1; }
int seatBefore(int seat) { return seat == 1 ? 4 : seat - 1; }

std::multiset<int> handSet(const CardModel& c, int seat)
{
    std::multiset<int> out;
    for (int k = 1; k <= 9; ++k)
        if (c.hands[seat][k] != 0)
            out.insert(c.hands[seat][k]);
    return out;
}

// The cards each seat must hold after the second distribution, from the pack
// places: dealing order from the seat after the dealer, three then two cards,
// the turned card and two more to the taker, three to the others.
void expectDistribution(const CardModel& c, int dealer, int taker)
{
    std::multiset<int> expected[5];
    int place = 0;
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 3; ++i)
            expected[seatAfter(dealer, k + 1)].insert(c.deck[++place]);
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 2; ++i)
            expected[seatAfter(dealer, k + 1)].insert(c.deck[++place]);
    place = 21;
    for (int k = 0; k < 4; ++k) {
        const int seat = seatAfter(dealer, k + 1);
        if (seat == taker) {
            expected[seat].insert(c.deck[21]);
            expected[seat].insert(c.deck[++place]);
            expected[seat].insert(c.deck[++place]);
        } else {
            for (int i = 0; i < 3; ++i)
                expected[seat].insert(c.deck[++place]);
        }
    }
    EXPECT_EQ(place, 32);
    for (int seat = 1; seat <= 4; ++seat)
        EXPECT_EQ(handSet(c, seat), expected[seat]) << "seat " << seat << " dealer " << dealer << " taker " << taker;
}

bool hasTrace(const FlowRig& r, const QString& line) { return r.traceLines().contains(line); }

// The next shuffle: its first exchange swaps places a and b, the other 31 draw
// place 1 twice and change nothing.
void forceShuffle(RecordingRandom& rng, int a, int b)
{
    rng.force(32, a - 1);
    rng.force(32, b - 1);
    for (int i = 1; i < 32; ++i) {
        rng.force(32, 0);
        rng.force(32, 0);
    }
}

// Cards from `from` to `to`, up or down, each end included.
std::vector<int> run(int from, int to)
{
    std::vector<int> out;
    for (int c = from;; c += from < to ? 1 : -1) {
        out.push_back(c);
        if (c == to)
            break;
    }
    return out;
}

std::vector<int> join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<int> deckOf(const CardModel& c) { return std::vector<int>(c.deck.begin(), c.deck.end()); }

// What a counted deal leaves for the next one: Eux won 32 down to 17 and Nous 16
// down to 1, so the pack rebuilt from the piles is 32, 31, ..., 1.
void setUpNextDeal(FlowRig& r, int dealer)
{
    r.cards.clearHands();
    r.cards.clearTrick();
    r.cards.clearWonPiles();
    r.cards.clearDeck();
    for (int i = 1; i <= 16; ++i) {
        r.cards.wonCardsEux[i] = static_cast<Card>(33 - i);
        r.cards.wonCardsNous[i] = static_cast<Card>(17 - i);
    }
    r.state.nbcarteseux = 16;
    r.state.nbcartesnous = 16;
    r.cards.trump = 0;
    r.state.etatprise = 0;
    r.state.debutpartie = false;
    r.state.partieencours = true;
    r.state.quidonne = static_cast<Byte>(dealer);
    r.state.nbcartesmain = 0;
    r.state.positionpli = 1;
    r.state.gauchemain = r.table.placeHandStrip();
}

} // namespace

TEST(FlowDeal, DebutSousDonneGivesDealerFourAndTheHumanIsAskedFirstAndLeads)
{
    FlowRig r(3);
    r.form6.CheckBox3->setChecked(true);
    r.modal.answerResult(QStringLiteral("Form4"), 1);
    r.flow.nouvellepartieClick();

    ASSERT_EQ(r.modal.shown().value(0), QStringLiteral("Form4"));
    EXPECT_EQ(r.bids(), QStringList{QStringLiteral("prends:1")});
    EXPECT_EQ(r.state.quiprend, 1);
    EXPECT_EQ(r.state.quidonne, 1) << "seat 1 leads and deals next";
    EXPECT_EQ(r.state.joueur, 1);
    EXPECT_EQ(r.cards.trump, r.cards.deck[21]) << "the human's first-round take stores the turned card";
    EXPECT_EQ(r.state.etatprise, 1);
    EXPECT_EQ(r.state.nbcartesmain, 8);
    EXPECT_EQ(r.state.nbdistribuees, 0);
    // Seat 1 received places 1-3 and 13-14, seat 4 places 10-12 and 19-20.
    expectDistribution(r.cards, 4, 1);
    const std::multiset<int> h1 = handSet(r.cards, 1);
    for (int place : {1, 2, 3, 13, 14, 21, 22, 23})
        EXPECT_EQ(h1.count(r.cards.deck[place]), 1u) << place;
    const std::multiset<int> h4 = handSet(r.cards, 4);
    for (int place : {10, 11, 12, 19, 20, 30, 31, 32})
        EXPECT_EQ(h4.count(r.cards.deck[place]), 1u) << place;
    // Nobody plays before the human's card.
    EXPECT_EQ(r.table.glidesAsked, 0);
    static const char* const suits[5] = {"", " à coeur", " à carreau", " à pique", " à trèfle"};
    EXPECT_EQ(r.messages(),
              QStringList{QStringLiteral("Vous avez pris") + QString::fromUtf8(suits[r.cards.trumpSuit()])});
    EXPECT_EQ(r.controls.labelpreneur->text(), QStringLiteral("JOUEUR"));
    EXPECT_FALSE(r.controls.panelAtout->isHidden());
    for (int suit = 1; suit <= 4; ++suit)
        EXPECT_EQ(r.controls.suitIcon(suit)->isHidden(), suit != r.cards.trumpSuit());
    EXPECT_TRUE(cardsConserved(r.cards));
    EXPECT_FALSE(r.modal.shown().contains(QStringLiteral("Form8"))) << "a human take never shows the trump window";
}

TEST(FlowDeal, FirstDealerIsOneTwoOrThreeWithoutDebutSousDonne)
{
    FlowRig r(11);
    r.form6.CheckBox3->setChecked(false);
    r.modal.setDefaultAnswer([](ModalForm&) { return 2; });
    std::set<int> dealers;
    for (int game = 0; game < 60; ++game) {
        r.table.events.clear();
        r.flow.nouvellepartieClick();
        ASSERT_FALSE(r.bids().isEmpty());
        const int firstBidder = r.bids().first().section(QLatin1Char(':'), 1).toInt();
        dealers.insert(seatBefore(firstBidder));
    }
    EXPECT_EQ(dealers, (std::set<int>{1, 2, 3}));
}

// The three shapes of the second distribution, whoever takes: found over seeds.
TEST(FlowDeal, PackPlacesForEveryTakerAndDealer)
{
    bool takerAfterDealer = false, takerIsDealer = false, otherTaker = false;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        FlowRig r(seed);
        r.form6.Valeurprise->setValue(35 + static_cast<int>(seed % 60));
        r.modal.setDefaultAnswer([](ModalForm&) { return 2; });
        r.takeAfterGeneralPass();
        r.flow.nouvellepartieClick();
        ASSERT_NE(r.state.etatprise, 0);
        const int dealer = seatBefore(r.state.quidonne);
        const int taker = r.state.quiprend;
        expectDistribution(r.cards, dealer, taker);
        EXPECT_EQ(r.state.joueur, seatAfter(dealer, 1)) << "the seat after the dealer leads";
        EXPECT_TRUE(cardsConserved(r.cards));
        for (int seat = 1; seat <= 4; ++seat)
            EXPECT_EQ(r.cards.hands[seat][9], 0);
        takerAfterDealer |= taker == seatAfter(dealer, 1);
        takerIsDealer |= taker == dealer;
        otherTaker |= taker != dealer && taker != seatAfter(dealer, 1);
    }
    EXPECT_TRUE(takerAfterDealer);
    EXPECT_TRUE(takerIsDealer);
    EXPECT_TRUE(otherTaker);
}

// Bidding order: dealer 3 asks 4, 1, 2, 3 in both rounds; windows closed without
// an answer are passes.
TEST(FlowDeal, EightPassesRedealFromAFreshPackWithTheNextDealer)
{
    bool found = false;
    for (std::uint32_t seed = 1; seed <= 300 && !found; ++seed) {
        FlowRig r(seed);
        r.form6.Valeurprise->setValue(120);
        r.rng.force(3, 2); // first dealer 3
        // The notice fixes the redeal's fresh shuffle (its first exchange swaps
        // places 1 and 32) and its cut of 3 cards; then the human takes.
        r.modal.answer(QStringLiteral("Form3"), [&r](ModalForm&) {
            forceShuffle(r.rng, 1, 32);
            r.rng.force(28, 2);
            r.form6.Valeurprise->setValue(35);
            r.modal.answerResult(QStringLiteral("Form4"), 1);
            return 1;
        });
        r.takeAfterGeneralPass();
        // No other answers: the bid windows close with result 0.
        r.flow.nouvellepartieClick();
        if (!hasTrace(r, QStringLiteral("Jeu mixé")))
            continue;
        found = true;
        // 1..32 with its ends swapped is 32, 2, ..., 31, 1; cut by 3 cards.
        EXPECT_EQ(deckOf(r.cards), join({{30, 31, 1, 32}, run(2, 29)}));
        const QStringList bids = r.bids();
        const QStringList eightPasses = {
            QStringLiteral("passe:4"), QStringLiteral("passe:1"), QStringLiteral("passe:2"), QStringLiteral("passe:3"),
            QStringLiteral("passe:4"), QStringLiteral("passe:1"), QStringLiteral("passe:2"), QStringLiteral("passe:3")};
        ASSERT_GE(bids.size(), 9);
        EXPECT_EQ(bids.mid(0, 8), eightPasses);
        EXPECT_TRUE(bids[8] == QStringLiteral("passe:1") || bids[8] == QStringLiteral("prends:1"))
            << "the next deal is dealt by seat 4 and asks seat 1 first: " << bids[8].toStdString();
        const QStringList shown = r.modal.shown();
        EXPECT_EQ(shown.mid(0, 3),
                  (QStringList{QStringLiteral("Form4"), QStringLiteral("Form7"), QStringLiteral("Form3")}));
        // The notice came up after the table was restored without bubbles.
        const int notice = r.table.events.indexOf(QStringLiteral("modal:Form3"));
        ASSERT_GT(notice, 2);
        EXPECT_EQ(r.table.events[notice - 2], QStringLiteral("ecrandefond"));
        EXPECT_EQ(r.table.events[notice - 1], QStringLiteral("afficheecran"));
        if (r.state.etatprise != 0) {
            EXPECT_EQ(r.state.personnenapris, false);
            EXPECT_TRUE(cardsConserved(r.cards));
        }
    }
    EXPECT_TRUE(found) << "no seed gave eight passes";
}

TEST(FlowDeal, NoticeTextAndStateAfterAGeneralPass)
{
    // Stop at the notice of the first general pass and look at the state then and after.
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        FlowRig r(seed);
        r.form6.Valeurprise->setValue(120);
        r.rng.force(3, 0); // dealer 1
        int dealerAtNotice = -1;
        QString label;
        r.modal.answer(QStringLiteral("Form3"), [&](ModalForm& f) {
            label = static_cast<TForm3&>(f).Label1->text();
            dealerAtNotice = r.state.quidonne;
            r.form6.Valeurprise->setValue(35);
            r.modal.answerResult(QStringLiteral("Form4"), 1);
            return 1;
        });
        r.modal.setDefaultAnswer([](ModalForm&) { return 2; });
        r.takeAfterGeneralPass();
        r.flow.nouvellepartieClick();
        if (dealerAtNotice < 0)
            continue;
        EXPECT_EQ(label, QStringLiteral("Personne n'a pris, poursuite du jeu."));
        EXPECT_EQ(dealerAtNotice, 1) << "the dealer moves on after the notice";
        // After the redeal (if somebody took) the dealer of that deal was seat 2.
        if (r.state.etatprise != 0 && r.traceLines().count(QStringLiteral("Jeu mixé")) == 1) {
            EXPECT_EQ(seatBefore(r.state.quidonne), 2);
        }
        return;
    }
    FAIL() << "no seed gave eight passes";
}

// Before the cut the pack is shuffled under "Mélange à chaque donne" whoever deals,
// and under "Mélange au donneur" only when the human deals.
TEST(FlowDeal, ShuffleOptionsOfTheNextDeal)
{
    struct Case {
        const char* name;
        bool atDealer;
        bool everyDeal;
        int dealer;
        int shuffles;
    };
    const Case cases[] = {
        {"no option", false, false, 1, 0},
        {"au donneur, the human deals", true, false, 1, 1},
        {"au donneur, seat 2 deals", true, false, 2, 0},
        {"au donneur, seat 3 deals", true, false, 3, 0},
        {"au donneur, seat 4 deals", true, false, 4, 0},
        {"chaque donne, seat 3 deals", false, true, 3, 1},
        {"chaque donne, the human deals", false, true, 1, 1},
        {"both, the human deals", true, true, 1, 2},
        {"both, seat 2 deals", true, true, 2, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FlowRig r;
        setUpNextDeal(r, k.dealer);
        r.form6.melangecheck->setChecked(k.atDealer);
        r.state.melangechaquedonne = k.everyDeal;
        for (int i = 0; i < 2; ++i)
            forceShuffle(r.rng, 1, 32);
        r.rng.force(28, 0);                                     // cut by one card
        r.modal.setDefaultAnswer([](ModalForm&) { return 1; }); // the human takes in the first round
        r.flow.Battre1Click();
        ASSERT_NE(r.state.etatprise, 0);
        EXPECT_EQ(r.rng.calls(32), 64 * k.shuffles) << "32 exchanges of two places a shuffle";
        // 32..1; each shuffle swaps its ends; the cut puts the last card on top.
        const std::vector<int> expected = k.shuffles % 2 == 0 ? join({{1}, run(32, 2)}) : join({{32, 1}, run(31, 2)});
        EXPECT_EQ(deckOf(r.cards), expected);
        EXPECT_TRUE(cardsConserved(r.cards));
    }
}

// A new game during a game that goes on keeps the dealer and the pack (only its
// first deal's shuffle acts); otherwise it draws the dealer and starts from 1..32.
TEST(FlowDeal, NewGameKeepsDealerAndPackOnlyWhileAGameGoesOn)
{
    struct Case {
        const char* name;
        bool underWay;
        int dealer;
        int shuffles;
        std::vector<int> pack;
    };
    const Case cases[] = {
        // 32..1, ends swapped by the deal's shuffle: 1, 31..2, 32; cut by one.
        {"game under way", true, 3, 1, join({{32, 1}, run(31, 2)})},
        // 1..32, ends swapped by the new game's shuffle, the deal's changes nothing; cut by one.
        {"no game under way", false, 2, 2, join({{1, 32}, run(2, 31)})},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FlowRig r;
        setUpNextDeal(r, 3);
        r.state.partieencours = k.underWay;
        for (int i = 1; i <= 32; ++i)
            r.cards.deck[i] = static_cast<Card>(33 - i);
        // "Debut sous donne" would make seat 4 deal a new game.
        r.form6.CheckBox3->setChecked(k.underWay);
        r.rng.force(3, k.dealer - 1);
        forceShuffle(r.rng, 1, 32);
        forceShuffle(r.rng, 1, 1);
        r.rng.force(28, 0);
        r.modal.setDefaultAnswer([](ModalForm&) { return 1; });
        r.flow.nouvellepartieClick();
        ASSERT_NE(r.state.etatprise, 0);
        EXPECT_EQ(r.rng.calls(3), k.underWay ? 0 : 1);
        EXPECT_EQ(r.rng.calls(32), 64 * k.shuffles);
        ASSERT_FALSE(r.bids().isEmpty());
        EXPECT_TRUE(r.bids().first().endsWith(QStringLiteral(":%1").arg(seatAfter(k.dealer, 1))))
            << "the seat after the dealer bids first: " << r.bids().first().toStdString();
        EXPECT_EQ(r.state.quidonne, seatAfter(k.dealer, 1));
        EXPECT_EQ(deckOf(r.cards), k.pack);
    }
}

// When the bidding starts, the message list holds only the dealer's line and the
// running points of the last deal are gone.
TEST(FlowDeal, BiddingStartsWithTheDealerLineAndNoRunningPoints)
{
    struct Case {
        int dealer;
        const char* line;
    };
    const Case cases[] = {
        {1, "Vous distribuez."}, {2, "J-DROITE distribue."}, {3, "PARTENAIRE distribue."}, {4, "J-GAUCHE distribue."}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.dealer);
        FlowRig r;
        setUpNextDeal(r, k.dealer);
        r.controls.setPoints(r.controls.Edit_Nous, QStringLiteral("57"));
        r.controls.setPoints(r.controls.Edit_Eux, QStringLiteral("95"));
        r.controls.flushPoints();
        QStringList atFirstBid;
        QString nous = QStringLiteral("?"), eux = QStringLiteral("?");
        r.table.onBid = [&](int, bool) {
            if (!atFirstBid.isEmpty())
                return;
            atFirstBid = r.messages();
            nous = r.controls.pointsText(r.controls.Edit_Nous);
            eux = r.controls.pointsText(r.controls.Edit_Eux);
        };
        r.modal.setDefaultAnswer([](ModalForm&) { return 1; });
        r.flow.Battre1Click();
        EXPECT_EQ(atFirstBid, QStringList{QString::fromUtf8(k.line)});
        EXPECT_EQ(nous, QString());
        EXPECT_EQ(eux, QString());
        QCoreApplication::processEvents();
        EXPECT_EQ(r.controls.Edit_Nous->text(), QString());
        EXPECT_EQ(r.controls.Edit_Eux->text(), QString());
    }
}

// A seat that passes leaves no trump behind, in either round.
TEST(FlowDeal, NoTrumpIsLeftSetAtAPass)
{
    int computerFirstRound = 0, computerSecondRound = 0;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        FlowRig r(seed);
        r.form6.Valeurprise->setValue(100);
        r.table.onBid = [&](int seat, bool take) {
            if (take)
                return;
            EXPECT_EQ(r.cards.trump, 0) << "seed " << seed << " seat " << seat;
            if (seat != 1)
                ++(r.messages().contains(QStringLiteral("Deuxieme tour")) ? computerSecondRound : computerFirstRound);
        };
        r.modal.setDefaultAnswer([](ModalForm&) { return 2; });
        r.takeAfterGeneralPass();
        r.flow.nouvellepartieClick();
    }
    EXPECT_GT(computerFirstRound, 0);
    EXPECT_GT(computerSecondRound, 0);
}

TEST(FlowDeal, TrumpStoredForEachWayOfTaking)
{
    // Human, second round, each suit the window offers.
    struct Case {
        int suit;
        int trump;
    };
    const Case cases[] = {{1, 1}, {2, 9}, {3, 20}, {4, 31}};
    for (const Case& k : cases) {
        bool done = false;
        for (std::uint32_t seed = 1; seed <= 400 && !done; ++seed) {
            FlowRig r(seed);
            r.form6.Valeurprise->setValue(120);
            r.form6.CheckBox3->setChecked(true); // seat 1 asked first
            bool offered = true;
            r.modal.answer(QStringLiteral("Form7"), [&](ModalForm& f) {
                auto& w = static_cast<TForm7&>(f);
                const int turned = suitOf(r.cards.deck[21]);
                for (int suit = 1; suit <= 4; ++suit)
                    EXPECT_EQ(w.suitButton(suit)->isHidden(), suit == turned) << "suit " << suit;
                EXPECT_EQ(r.messages(), QStringList{QStringLiteral("Deuxieme tour")});
                EXPECT_EQ(r.state.choixcouleur, 0);
                offered = turned != k.suit;
                if (!offered)
                    return 1; // "Ne pas Prendre"
                switch (k.suit) {
                case 1: w.BitBtn1Click(); break;
                case 2: w.BitBtn2Click(); break;
                case 3: w.BitBtn3Click(); break;
                case 4: w.BitBtn4Click(); break;
                }
                return -1;
            });
            r.modal.setDefaultAnswer([](ModalForm&) { return 2; });
            r.takeAfterGeneralPass();
            r.flow.nouvellepartieClick();
            if (!r.modal.shown().contains(QStringLiteral("Form7")) || !offered)
                continue;
            if (r.state.quiprend != 1)
                continue;
            done = true;
            EXPECT_EQ(r.cards.trump, k.trump);
            EXPECT_EQ(r.state.etatprise, 2);
            for (int suit = 1; suit <= 4; ++suit)
                EXPECT_FALSE(r.form7.suitButton(suit)->isHidden()) << "all four suits shown again";
            EXPECT_EQ(r.bids().last(), QStringLiteral("prends:1"));
        }
        EXPECT_TRUE(done) << "suit " << k.suit;
    }

    // Computer seats: the Huit of the turned suit (first round) or of the chosen suit (second).
    bool first = false, second = false;
    for (std::uint32_t seed = 1; seed <= 300 && !(first && second); ++seed) {
        FlowRig r(seed);
        r.form6.Valeurprise->setValue(45 + static_cast<int>(seed % 50));
        r.modal.setDefaultAnswer([](ModalForm&) { return 2; });
        r.takeAfterGeneralPass();
        r.flow.nouvellepartieClick();
        if (r.state.quiprend <= 1 || r.traceLines().contains(QStringLiteral("Jeu mixé")))
            continue;
        EXPECT_EQ(rankOf(r.cards.trump), kHuit);
        const bool secondRound = r.table.events.count(QStringLiteral("passe:%1").arg(r.state.quiprend)) == 1;
        if (secondRound) {
            second = true;
            EXPECT_NE(suitOf(r.cards.trump), suitOf(r.cards.deck[21]));
        } else {
            first = true;
            EXPECT_EQ(r.cards.trump, suitOf(r.cards.deck[21]) * 8 - 6);
        }
    }
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
}

TEST(FlowDeal, TrumpWindowAfterAComputerTakeOnlyWithTheOption)
{
    for (bool show : {false, true}) {
        bool seen = false;
        for (std::uint32_t seed = 1; seed <= 200 && !seen; ++seed) {
            FlowRig r(seed);
            r.form6.CheckBox5->setChecked(show);
            r.form6.Valeurprise->setValue(40);
            QString taker, trumpLine;
            r.modal.answer(QStringLiteral("Form8"), [&](ModalForm& f) {
                auto& w = static_cast<TForm8&>(f);
                taker = w.vlmscroll1->text();
                trumpLine = w.Vlmscroll2->text();
                return 0; // closed without its button: decides nothing
            });
            r.modal.setDefaultAnswer([](ModalForm&) { return 2; });
            r.takeAfterGeneralPass();
            r.flow.nouvellepartieClick();
            if (r.state.quiprend <= 1)
                continue;
            seen = true;
            const QStringList& ev = r.table.events;
            const int take = ev.indexOf(QStringLiteral("prends:%1").arg(r.state.quiprend));
            ASSERT_GE(take, 0);
            if (!show) {
                EXPECT_FALSE(r.modal.shown().contains(QStringLiteral("Form8")));
                continue;
            }
            ASSERT_EQ(ev.value(take + 1), QStringLiteral("modal:Form8"));
            EXPECT_EQ(ev.value(take + 2), QStringLiteral("afficheecran"));
            EXPECT_EQ(taker, r.flow.playerName(r.state.quiprend) + QStringLiteral(" à pris"));
            static const char* const lines[5] = {"", "L'atout est coeur", "L'atout est carreau", "L'atout est pique",
                                                 "L'atout est trèfle"};
            EXPECT_EQ(trumpLine, QString::fromUtf8(lines[r.cards.trumpSuit()]));
            EXPECT_NE(r.state.etatprise, 0) << "the take stands whatever the window returns";
        }
        EXPECT_TRUE(seen);
    }
}

TEST(FlowDeal, TakeMessageNamesTheComputerTaker)
{
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        FlowRig r(seed);
        r.form6.Valeurprise->setValue(40);
        r.modal.setDefaultAnswer([](ModalForm&) { return 2; });
        r.takeAfterGeneralPass();
        r.flow.nouvellepartieClick();
        if (r.state.quiprend != 3)
            continue;
        static const char* const suits[5] = {"", " à coeur", " à carreau", " à pique", " à trèfle"};
        EXPECT_EQ(r.messages(),
                  QStringList{QStringLiteral("PARTENAIRE a pris") + QString::fromUtf8(suits[r.cards.trumpSuit()])});
        EXPECT_EQ(r.controls.labelpreneur->text(), QStringLiteral("PARTENAIRE"));
        return;
    }
    FAIL() << "the partner never took";
}

TEST(FlowDeal, NewGameResetsTheGameAndReadsTheOptions)
{
    FlowRig r(5);
    r.state.melangechaquedonne = true;
    r.state.totalnous = 300;
    r.state.totaleux = 120;
    r.state.numerodonne = 7;
    r.state.litigeenattente = true;
    r.state.detenteurbelote = 3;
    r.form6.SpinEdit1->setValue(1500);
    r.form6.RadioButton4->setChecked(true); // seat 2 Débutant
    r.form6.RadioButton2->setChecked(true); // seat 3 intermediaire
    r.state.niveaux[4] = 2;                 // seat 4: no button on, keeps its level
    r.state.niveaux[1] = 1;
    r.form5.ListBox1->addItem(QStringLiteral("+80 = 80"));
    r.form5.ListBox2->addItem(QStringLiteral("+82 = 82"));
    r.form5.ListBox3->addItem(QStringLiteral("Le Sept de coeur"));
    r.modal.setDefaultAnswer([](ModalForm&) { return 2; });
    r.flow.nouvellepartieClick();

    EXPECT_FALSE(r.state.melangechaquedonne);
    EXPECT_EQ(r.state.totalnous, 0);
    EXPECT_EQ(r.state.totaleux, 0);
    EXPECT_EQ(r.state.numerodonne, 1);
    EXPECT_FALSE(r.state.litigeenattente);
    EXPECT_EQ(r.state.detenteurbelote, 0);
    EXPECT_EQ(r.state.pointspartie, 1500);
    EXPECT_EQ(r.state.niveaux[1], 3);
    EXPECT_EQ(r.state.niveaux[2], 1);
    EXPECT_EQ(r.state.niveaux[3], 2);
    EXPECT_EQ(r.state.niveaux[4], 2);
    EXPECT_EQ(r.form5.ListBox1->count(), 0);
    EXPECT_EQ(r.form5.ListBox2->count(), 0);
    EXPECT_EQ(r.form5.ListBox3->count(), 0);
    EXPECT_FALSE(r.state.premierepartie);
    EXPECT_FALSE(r.controls.List->isHidden());
    EXPECT_EQ(r.state.gauchemain, RecordingTable::kWindowWidth / 2 - RecordingTable::kStripWidth / 2);
    EXPECT_FALSE(r.state.partieencours);
    EXPECT_TRUE(r.table.events.indexOf(QStringLiteral("stopMotion")) == 0);
    EXPECT_TRUE(r.table.events.contains(QStringLiteral("hideHelpPane")));
}

// A new game that comes in while the deal runs its bidding windows (their modal
// loops let events through) waits until the deal has reached its first card.
TEST(FlowDeal, NewGameDuringTheBiddingWaitsForTheDeal)
{
    FlowRig r(9);
    r.form6.CheckBox3->setChecked(true); // seat 1 asked first
    bool pressed = false;
    int handsDuringBid = 0;
    r.modal.answer(QStringLiteral("Form4"), [&](ModalForm&) {
        pressed = true;
        r.flow.nouvellepartieClick();
        for (int s = 1; s <= 4; ++s)
            handsDuringBid += r.cards.hands[s][6] == r.cards.deck[21];
        return 1; // the human takes
    });
    r.modal.setDefaultAnswer([](ModalForm&) { return 1; });
    r.table.events.clear();
    r.flow.nouvellepartieClick();
    ASSERT_TRUE(pressed);
    EXPECT_EQ(handsDuringBid, 4) << "the first deal was not disturbed while its window was open";
    // The second new game ran after the first deal: one more reset, and a whole deal in place.
    EXPECT_EQ(r.table.events.count(QStringLiteral("resetPictures")), 2);
    EXPECT_NE(r.state.etatprise, 0);
    EXPECT_EQ(r.state.nbcartesmain, 8);
    EXPECT_TRUE(cardsConserved(r.cards));
    for (int s = 1; s <= 4; ++s)
        EXPECT_EQ(r.cards.hands[s][9], 0);
    EXPECT_FALSE(r.flow.running());
}
