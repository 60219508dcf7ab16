// Whole deals through the real code: the end of a deal and of a game, the pack
// of the next deal, commands that come in through the turn loop's pump, and
// thousands of deals played headless with the invariants checked all along.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "flow_support.h"
#include "game/rules_of_play.h"

using namespace korvane;
using namespace korvane::test;

namespace {

// Scripted bidding: the human takes now and then (first round by coin, second
// round the first suit offered); the score sheet is closed with "Fermer" and
// every other window with its button.
ScriptedModalRunner::Answer biddingScript(FlowRig& r, std::uint32_t seed)
{
    // The state lives behind a shared pointer because the returned answer is a copyable closure:
    // copies go on with the same sequence instead of restarting it. The unsigned product wraps
    // modulo 2^32, so a given seed gives the same bids on each run.
    auto coin = std::make_shared<std::uint32_t>(seed * 2654435761u + 1);
    auto flip = [coin] {
        *coin = *coin * 1103515245u + 12345u;
        // Bits from the upper half are used because the low bits of such a generator repeat after
        // very few draws. About one draw in four comes out true.
        return (*coin >> 16) % 4 == 0;
    };
    return [&r, flip](ModalForm& f) {
        const QString name = f.objectName();
        // 1 takes and 2 passes, so the human takes in the first round about one time in four.
        if (name == QLatin1String("Form4"))
            return flip() ? 1 : 2;
        if (name == QLatin1String("Form7")) {
            // The coin is drawn again for this window, so the second round does not depend on how
            // the first was answered.
            if (!flip())
                return 1; // "Ne pas Prendre"
            // isHidden() tells whether the button itself was hidden, whereas isVisible() would
            // also be false for an offered suit whose window is not on the screen.
            for (int suit = 1; suit <= 4; ++suit)
                if (!r.form7.suitButton(suit)->isHidden()) {
                    r.form7.suitButton(suit)->click();
                    // The suit's own button has done the work, so the script returns -1 rather
                    // than a button's answer. The score sheet's branch below does the same after
                    // GradBtn1Click.
                    return -1;
                }
            // With no suit on offer the script passes, so the window still gets an answer.
            return 1;
        }
        if (name == QLatin1String("Form5")) {
            r.form5.GradBtn1Click();
            return -1;
        }
        return 1;
    };
}

// Checks made at each score sheet: the deal is complete and nothing was lost.
struct DealChecks {
    // Goes up by one at each score sheet. SelfPlay::play and the tests read it to know how far a
    // run has got.
    int deals = 0;
    // The arrow count as it stood at the last sheet or the last new game. The difference from the
    // present count gives the tricks of the current deal.
    int arrowsAtLastDeal = 0;
    // The first fault found, empty while all is well. Later ones are dropped, since they are often
    // mere consequences of the first.
    QString fault;

    void atScoreSheet(FlowRig& r, int arrows)
    {
        ++deals;
        auto fail = [this](const QString& why) {
            if (fault.isEmpty())
                fault = why;
        };
        // An arrow is started for each trick, and 32 cards among four seats make 8 tricks. With 16
        // arrows at the last sheet, this one must come at 24.
        if (arrows - arrowsAtLastDeal != 8)
            fail(QStringLiteral("deal %1 had %2 tricks").arg(deals).arg(arrows - arrowsAtLastDeal));
        arrowsAtLastDeal = arrows;
        if (r.state.etatprise != 0)
            fail(QStringLiteral("etatprise still set at the score sheet"));
        // The counters are checked before the piles themselves, because the pile loop further down
        // relies on them to know where each pile ends.
        if (r.state.nbcartesmain != 0 || r.state.nbcartesnous + r.state.nbcarteseux != 32)
            fail(QStringLiteral("piles hold %1 cards").arg(r.state.nbcartesnous + r.state.nbcarteseux));
        QString why;
        if (!cardsConserved(r.cards, &why))
            fail(QStringLiteral("deal %1: ").arg(deals) + why);
        for (int s = 1; s <= 4; ++s)
            for (int k = 1; k <= 9; ++k)
                if (r.cards.hands[s][k] != 0)
                    fail(QStringLiteral("a card left in hand %1").arg(s));
        // A plain suit is worth 11 + 10 + 4 + 3 + 2 = 30 and trump 20 + 14 + 11 + 10 + 4 + 3 = 62,
        // so the pack makes 3 x 30 + 62 = 152. The ten for the last trick is not a card's value
        // and stays out.
        const int points = pilePoints(r.cards, r.cards.wonCardsNous) + pilePoints(r.cards, r.cards.wonCardsEux);
        if (points != 152)
            fail(QStringLiteral("piles worth %1").arg(points));
        // The 32 cards lie in the two piles once each, whole tricks at the front of
        // each pile and nothing behind them.
        int seen[kCards + 1] = {};
        const std::pair<const OneBased<Card, kCards>*, int> piles[] = {{&r.cards.wonCardsNous, r.state.nbcartesnous},
                                                                       {&r.cards.wonCardsEux, r.state.nbcarteseux}};
        for (const auto& [pile, n] : piles) {
            // A trick goes whole to one side, so a pile of 14 cards, say, would mean that a trick
            // was split.
            if (n % 4 != 0)
                fail(QStringLiteral("deal %1: a pile of %2 cards").arg(deals).arg(n));
            for (int i = 1; i <= kCards; ++i) {
                const int c = (*pile)[i];
                // True on either mismatch: a gap inside the pile or a card left behind its end.
                // With n = 12, entries 1 to 12 must hold a card and 13 to 32 must be 0.
                if ((i <= n) != (c != 0))
                    fail(QStringLiteral("deal %1: pile entry %2 of %3 holds %4").arg(deals).arg(i).arg(n).arg(c));
                // The range test keeps a bad card number from indexing outside the tally. Such a
                // card still shows up below, as another one that was not seen.
                if (c >= 1 && c <= kCards)
                    ++seen[c];
            }
        }
        // The counts can add up to 32 while one card lies there twice and another is gone; the
        // tally by card tells these apart.
        for (int c = 1; c <= kCards; ++c)
            if (seen[c] != 1)
                fail(QStringLiteral("deal %1: card %2 in the piles %3 times").arg(deals).arg(c).arg(seen[c]));
    }
};

// Every card that starts to glide, whoever plays it, is one that the rules of play
// accept for its seat: the seat's hand is put in seat 1's place and the trick is
// taken as it stood before the card.
struct RuleChecks {
    // The first play the rules refused, or that could not be judged; empty if there was none.
    QString fault;
    // Plays put to the rules. The self-play test compares it with the cards played, to prove that
    // no glide went by unchecked.
    int checked = 0;
    void atGlide(const FlowRig& r, int seat, Card card)
    {
        const int pos = r.state.positionpli;
        // Looked up in the seat's own hand while the card is still there; 0 means that it is not.
        // The slot stays right after the hand is copied to seat 1, since the copy keeps the order.
        const int slot = r.cards.slotOfCard(seat, card);
        auto fail = [this](const QString& why) {
            if (fault.isEmpty())
                fault = why;
        };
        // Both values serve as indexes further on, so a bad one ends the check here, and the play
        // is not counted as checked.
        if (slot == 0 || pos < 1 || pos > 4) {
            fail(QStringLiteral("seat %1 plays card %2, not in its hand, at position %3").arg(seat).arg(card).arg(pos));
            return;
        }
        // The check works on copies, so moving hands and clearing the trick leave the running game
        // untouched.
        CardModel c = r.cards;
        GameState st = r.state;
        c.hands[1] = r.cards.hands[seat];
        // The card being played and anything at later positions must not influence the verdict. At
        // position 3, entries 1 and 2 stay and 3 and 4 are emptied.
        for (int p = pos; p <= 4; ++p)
            c.trick[p] = 0;
        // The rules take the played card as a slot of the hand, but the led card on the next line
        // as a card number.
        st.cartejouee = slot;
        // At position 1 the trick was just emptied, so the led card is the played card itself.
        st.carteentame = pos == 1 ? card : c.trick[1];
        const RuleVerdict v = rulesOfPlay(c, st);
        ++checked;
        if (!v.accepted)
            fail(QStringLiteral("seat %1 played card %2 at position %3 after %4 %5 %6 (trump %7): %8")
                     .arg(seat)
                     .arg(card)
                     .arg(pos)
                     .arg(c.trick[1])
                     .arg(c.trick[2])
                     .arg(c.trick[3])
                     .arg(c.trumpSuit())
                     .arg(v.message));
    }
};

// Belote and rebelote come only from the holder of the Dame and Roi of trump.
struct BeloteChecks {
    QString fault;
    int belotes = 0, rebelotes = 0;
    void atGlide(const FlowRig& r, int seat, Card card)
    {
        // 0 means no announcement, 1 to 4 a belote by that seat, and 11 to 14 a rebelote by the
        // seat plus 10: 13 is seat 3's rebelote.
        const int ev = r.state.evenementbelote;
        if (ev == 0)
            return;
        const int t = r.cards.trumpSuit();
        const bool queenOrKing = card == cardOf(t, kDame) || card == cardOf(t, kRoi);
        auto fail = [this](const QString& why) {
            if (fault.isEmpty())
                fault = why;
        };
        if (!queenOrKing)
            fail(QStringLiteral("belote event on card %1").arg(card));
        if (ev < 10) {
            ++belotes;
            // At the belote neither card has left the hand yet, not even the one that starts to
            // glide, so both must be found there.
            if (ev != seat || !r.cards.cardInHand(seat, cardOf(t, kDame)) || !r.cards.cardInHand(seat, cardOf(t, kRoi)))
                fail(QStringLiteral("belote by seat %1 which does not hold both").arg(seat));
        } else {
            ++rebelotes;
            // By the rebelote one of the two cards has been played, so the hand can no longer
            // prove the claim; the holder noted in the state is compared instead.
            if (ev - 10 != seat || r.state.detenteurbelote != seat)
                fail(QStringLiteral("rebelote by seat %1, holder %2").arg(seat).arg(r.state.detenteurbelote));
        }
    }
};

// A rig that plays by itself, with the checks hung on its hooks. The hooks keep a pointer to this
// object, so it must stay where it was built and must not be copied or moved.
struct SelfPlay {
    explicit SelfPlay(std::uint32_t seed) : rig(seed), driver(rig)
    {
        rig.table.recordEvents = false;
        rig.modal.afterModal = nullptr;
        // Gives 50 to 89 depending on the seed, so that the runs differ in more than their cards:
        // seed 77 gives 50 + 37 = 87.
        rig.form6.Valeurprise->setValue(50 + static_cast<int>(seed % 40));
        rig.form6.CheckBox5->setChecked(seed % 2 == 0);
        rig.form6.CheckBox15->setChecked(true);
        // Count the deals at the score sheet, before the script closes it.
        rig.modal.setDefaultAnswer([this, inner = biddingScript(rig, seed)](ModalForm& f) {
            // The checks run before the inner script answers, because closing the sheet lets the
            // next deal begin and the piles would no longer be those of the finished deal.
            if (f.objectName() == QLatin1String("Form5"))
                deals.atScoreSheet(rig, rig.table.arrowsStarted);
            return inner(f);
        });
        rig.table.onGlide = [this](int seat, Card card) {
            belote.atGlide(rig, seat, card);
            rules.atGlide(rig, seat, card);
        };
        // An abandoned deal does not count its tricks.
        rig.table.onNewGame = [this] { deals.arrowsAtLastDeal = rig.table.arrowsStarted; };
    }

    // Plays until `n` deals have been counted, starting new games as games end.
    void play(int n)
    {
        // n is a total since the object was built, not a number of further deals. A caller who
        // wants three more passes the present count plus 3.
        while (deals.deals < n && driver.fault.isEmpty()) {
            // A new game is pressed only when no deal is on, no card moves and no arrow waits: at
            // the very start and after a game's end. Otherwise the deal under way goes on.
            if (rig.state.etatprise == 0 && rig.table.movingCount() == 0 && !rig.table.arrowTimerOn())
                rig.flow.nouvellepartieClick();
            const int before = deals.deals;
            // The run can also stop short of n, as when a game ends and nothing is left to step.
            // The outer loop then comes round and starts the next game.
            driver.runUntil([&] { return deals.deals > before && deals.deals >= n; });
            // An overlap is noted as a driver fault, which also ends the loop, but it does not
            // replace an earlier fault.
            if (rig.table.overlappingGlides > 0 && driver.fault.isEmpty())
                driver.fault = QStringLiteral("a glide started while another card moved");
        }
    }

    // Declared before the driver, which is built from it: members are initialised in the order of
    // their declaration.
    FlowRig rig;
    Driver driver;
    DealChecks deals;
    BeloteChecks belote;
    RuleChecks rules;
};

} // namespace

// The piles are copied while the sheet is open, the next deal is let through, and its deck is
// compared with those piles after the cut.
TEST(FlowEnd, DealEndShowsTheScoreSheetThenDealsTheNextFromThePiles)
{
    FlowRig r(21);
    r.table.recordEvents = false;
    r.form6.CheckBox3->setChecked(true);
    r.state.melangechaquedonne = true; // a new game clears it: the second deal is not shuffled
    // Copies, because the next deal empties the piles before the test gets to compare them.
    OneBased<Card, kCards> nous{}, eux{};
    int countNous = 0, countEux = 0;
    bool sheetSeen = false;
    r.modal.answer(QStringLiteral("Form5"), [&](ModalForm&) {
        sheetSeen = true;
        EXPECT_EQ(r.state.etatprise, 0);
        EXPECT_EQ(r.state.positionpli, 1);
        EXPECT_TRUE(r.form5.counted());
        nous = r.cards.wonCardsNous;
        eux = r.cards.wonCardsEux;
        countNous = r.state.nbcartesnous;
        countEux = r.state.nbcarteseux;
        r.form5.GradBtn1Click();
        return -1;
    });
    // Every other window answers yes: the first bid window takes.
    r.modal.setDefaultAnswer([](ModalForm&) { return 1; });
    r.flow.nouvellepartieClick();
    EXPECT_FALSE(r.state.melangechaquedonne);
    Driver d(r);
    // Counted after the first deal has been dealt, so any further "Jeu mixé" belongs to the
    // second.
    const int mixedBefore = r.traceLines().count(QStringLiteral("Jeu mixé"));
    ASSERT_TRUE(d.runUntil([&] { return sheetSeen; }));
    // The arrow's end dealt the next deal inside the same event.
    d.step();
    ASSERT_TRUE(sheetSeen);
    ASSERT_EQ(d.fault, QString());
    EXPECT_TRUE(r.state.partieencours);
    EXPECT_EQ(countNous + countEux, 32);
    // A shuffled pack no longer follows from the piles, so the order cannot be checked and the
    // test is skipped instead of failing.
    if (r.traceLines().count(QStringLiteral("Jeu mixé")) != mixedBefore)
        GTEST_SKIP() << "the second deal was redealt";
    // Pack before the cut: Eux then Nous, in gathering order.
    std::vector<int> pack;
    for (int i = 1; i <= countEux; ++i)
        pack.push_back(eux[i]);
    for (int i = 1; i <= countNous; ++i)
        pack.push_back(nous[i]);
    ASSERT_EQ(pack.size(), 32u);
    // The cut is worked out from the rig's generator, so nothing may draw from it between the deal
    // and this line. The asserts hold it to 1 to 28, which also keeps the indexes below inside the
    // pack.
    const int cut = r.rng.last(28) + 1;
    ASSERT_GE(cut, 1);
    ASSERT_LE(cut, 28);
    for (int i = 1; i <= 32; ++i) {
        // The last `cut` cards come to the front and the others follow. With a cut of 10, places 1
        // to 10 take pack[22] to pack[31], and places 11 to 32 take pack[0] to pack[21].
        const int expected = i <= cut ? pack[static_cast<std::size_t>(32 - cut + i - 1)]
                                      : pack[static_cast<std::size_t>(i - cut - 1)];
        EXPECT_EQ(r.cards.deck[i], expected) << "place " << i << " cut " << cut;
    }
}

TEST(FlowEnd, EndOfGameShowsTheNoticeAndItsOkWorksTheHelpToggle)
{
    // Runs once with the notice's OK and once with it closed otherwise; only the first may work
    // the help toggle.
    for (int answer : {1, 0}) {
        FlowRig r(8);
        // Events are recorded here, unlike in the other tests, because the help toggle is
        // recognised by its entry in the list.
        r.table.recordEvents = true;
        r.modal.answer(QStringLiteral("Form5"), [&](ModalForm&) {
            r.state.findepartie = true; // the sheet decided the game is over
            return 2;
        });
        QString notice;
        r.modal.answer(QStringLiteral("Form3"), [&](ModalForm& f) {
            notice = static_cast<TForm3&>(f).Label1->text();
            return answer;
        });
        r.modal.setDefaultAnswer([](ModalForm&) { return 1; });
        r.form6.Valeurprise->setValue(40);
        r.flow.nouvellepartieClick();
        // Take care that the Form3 answer is the end notice, not a general pass.
        if (r.traceLines().contains(QStringLiteral("Jeu mixé")))
            continue;
        Driver d(r);
        // The result of the run is not looked at: if the notice did not come, its text is still
        // empty and the assert below fails.
        d.runUntil([&] { return !notice.isEmpty(); });
        ASSERT_EQ(notice, QStringLiteral("    Fin de la Partie    "));
        // The flag must be down again once the notice is answered, or the next game would start as
        // one already over.
        EXPECT_FALSE(r.state.findepartie);
        EXPECT_EQ(r.cards.trump, 0);
        EXPECT_EQ(r.cards.cardsInTrick(), 0);
        EXPECT_EQ(r.table.events.contains(QStringLiteral("AproposdeKorvane1Click")), answer == 1);
        // No new deal: nothing moves until "Nouvelle Partie".
        EXPECT_EQ(r.state.etatprise, 0);
        EXPECT_FALSE(d.step());
    }
}

// The pump at the top of the turn loop: a new game pressed there runs only once
// the loop has returned, and the game carries on as if it had been pressed between events.
TEST(FlowPump, NewGameThroughThePumpWaitsForTheLoop)
{
    // Pumps early and late in the play, so that the press falls at different stages of a deal. The
    // number also varies the seed, 103 for the first.
    for (int at : {3, 10, 25, 61}) {
        SelfPlay p(100 + static_cast<std::uint32_t>(at));
        int pumps = 0;
        bool pressed = false, ranInside = false;
        int seatToPlayAtPress = -1;
        p.rig.table.onPump = [&] {
            // Acts at one pump only; the pumps of the new game count on past `at` and do nothing.
            if (++pumps != at)
                return;
            pressed = true;
            seatToPlayAtPress = p.rig.state.joueur;
            const int glides = p.rig.table.glidesAsked;
            p.rig.flow.nouvellepartieClick();
            // Had the new game run at once, a glide would have been asked for or the turn would
            // have moved before the click returned. Either is enough to tell.
            ranInside = p.rig.table.glidesAsked != glides || p.rig.state.joueur != seatToPlayAtPress;
        };
        // Six deals leave room for the latest of the chosen pumps; `pressed` is checked below so
        // that a run which did not reach it cannot pass.
        p.play(6);
        EXPECT_TRUE(pressed) << at;
        EXPECT_FALSE(ranInside) << "the new game cut into the loop at pump " << at;
        EXPECT_EQ(p.driver.fault, QString()) << at;
        EXPECT_EQ(p.deals.fault, QString()) << at;
        EXPECT_EQ(p.rig.table.overlappingGlides, 0) << at;
    }
}

TEST(FlowPump, OptionsOpenedThroughThePumpWhileGlidesWouldTick)
{
    SelfPlay p(77);
    int pumps = 0;
    p.rig.modal.answer(QStringLiteral("Form6"), [&](ModalForm& f) {
        // The options' modal loop lets the glide timer tick: a card may arrive meanwhile.
        p.rig.table.finishGlide();
        // A second finish straight after the first covers a further arrival while the window is
        // still open.
        p.rig.table.finishGlide();
        static_cast<TForm6&>(f).GradBtn1Click();
        return -1;
    });
    p.rig.table.onPump = [&] {
        // Opened as a command of the flow, not directly, because it is the handling of commands
        // given inside the loop that is tested.
        if (++pumps % 7 == 0)
            p.rig.flow.command([&] { p.rig.modal.showModal(p.rig.form6); });
    };
    p.play(10);
    // Past the seventh pump the options have been asked for at least once, so the test did not
    // pass idly.
    EXPECT_GT(pumps, 7);
    EXPECT_EQ(p.driver.fault, QString());
    EXPECT_EQ(p.deals.fault, QString());
    EXPECT_EQ(p.rig.table.overlappingGlides, 0);
}

TEST(FlowPump, PressesAndAdviceThroughThePumpWaitForTheLoop)
{
    SelfPlay p(55);
    int pressesInPump = 0;
    p.rig.table.onPump = [&] {
        FlowRig& r = p.rig;
        // Presses are tried at the human's turn only, when a card of seat 1 could really be played
        // if the loop let it through.
        if (r.state.joueur != 1)
            return;
        for (int slot = 1; slot <= kSlots; ++slot)
            if (r.cards.hands[1][slot] != 0) {
                ++pressesInPump;
                const int glides = r.table.glidesAsked;
                // A press on a held card and then the advice button, both from inside the pump:
                // neither may ask for a glide before the loop has returned.
                r.table.press(r.table.slotX(slot), RecordingTable::handY());
                r.flow.GradBtn8Click();
                EXPECT_EQ(r.table.glidesAsked, glides) << "a press ran inside the loop";
                // One slot is enough for each pump; going on would pile up presses within the same
                // call.
                break;
            }
    };
    p.play(8);
    // Without this, a run in which the human's turn did not meet the pump would pass without
    // testing anything.
    EXPECT_GT(pressesInPump, 0);
    EXPECT_TRUE(p.driver.fault.isEmpty()) << p.driver.fault.toStdString();
    EXPECT_TRUE(p.deals.fault.isEmpty()) << p.deals.fault.toStdString();
    EXPECT_EQ(p.rig.table.overlappingGlides, 0);
}

TEST(FlowPump, NewGameDuringAGlideOrTheArrow)
{
    // Both moments leave a timer running for the old deal, which must not reach into the new one.
    for (int phase : {0, 1}) {
        SelfPlay p(40 + static_cast<std::uint32_t>(phase));
        p.play(1);
        // Wait for a glide (phase 0) or the arrow (phase 1) of the next deal.
        p.driver.runUntil([&] { return phase == 0 ? p.rig.table.movingCount() > 0 : p.rig.table.arrowTimerOn(); });
        const int dealsBefore = p.deals.deals;
        p.rig.flow.nouvellepartieClick();
        // An arrow left running would gather a trick of the abandoned deal into the new game's
        // piles.
        EXPECT_FALSE(p.rig.table.arrowTimerOn());
        EXPECT_LE(p.rig.table.movingCount(), 1) << "at most the new deal's first card moves";
        EXPECT_EQ(p.rig.state.numerodonne, 1);
        QString why;
        // The deal was dropped with cards in hands, trick and piles; the new one must still have
        // all of them, once each.
        EXPECT_TRUE(cardsConserved(p.rig.cards, &why)) << why.toStdString();
        // Three more deals are played, since a leftover of the old deal may show only later, at a
        // score sheet.
        p.play(dealsBefore + 3);
        EXPECT_EQ(p.driver.fault, QString()) << phase;
        EXPECT_EQ(p.deals.fault, QString()) << phase;
        EXPECT_EQ(p.rig.table.overlappingGlides, 0);
    }
}

TEST(FlowSelfPlay, ThousandsOfDealsThroughTheRealCode)
{
    int total = 0, humanCards = 0, belotes = 0, rebelotes = 0;
    // 40 seeds of 75 deals give the 3000 deals asked for at the end.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SelfPlay p(seed);
        p.play(75);
        // Asserts rather than expectations: after a fault the counts of that run mean nothing, and
        // the seed in the message is enough to replay it.
        ASSERT_EQ(p.driver.fault, QString()) << "seed " << seed;
        ASSERT_EQ(p.deals.fault, QString()) << "seed " << seed;
        ASSERT_EQ(p.belote.fault, QString()) << "seed " << seed;
        ASSERT_EQ(p.rules.fault, QString()) << "seed " << seed;
        // A finished deal has 32 plays, and the next may already have begun its first trick. With
        // 75 deals and 2 cards on the table, 2402 plays must have been judged.
        EXPECT_EQ(p.rules.checked, 32 * p.deals.deals + p.rig.cards.cardsInTrick()) << "seed " << seed;
        EXPECT_FALSE(p.rig.traceLines().join('\n').contains(QStringLiteral("Aucune carte choisie")))
            << "seed " << seed << ": a computer seat's choice held no card";
        EXPECT_EQ(p.driver.adviceRefused, 0) << "seed " << seed << ": the rules refused a card the advice chose";
        EXPECT_EQ(p.rig.table.overlappingGlides, 0);
        total += p.deals.deals;
        humanCards += p.driver.humanCards;
        belotes += p.belote.belotes;
        rebelotes += p.belote.rebelotes;
    }
    std::printf("self-play: %d deals, %d human cards, %d belotes\n", total, humanCards, belotes);
    EXPECT_GE(total, 3000);
    // The human plays 8 cards in a full deal, so fewer would mean that another hand played for
    // seat 1.
    EXPECT_GE(humanCards, total * 8);
    EXPECT_GT(belotes, 0);
    EXPECT_EQ(belotes, rebelotes) << "every belote is followed by its rebelote";
}

namespace {

// The columns' lines "+deal = total" add up to the total they end with.
QString columnFault(const QListWidget* column, int total)
{
    // `sum` is kept from the deals alone and `last` is what the line shows, so the two are
    // independent until they are compared.
    int sum = 0, last = 0;
    for (int i = 0; i < column->count(); ++i) {
        const QString line = column->item(i)->text();
        if (line.isEmpty() || line == QLatin1String("GAGNE"))
            continue;
        // The leading plus is dropped before the split: "+90 = 252" gives 90 and 252, which is
        // right if the lines above added up to 162.
        const QStringList parts = line.mid(1).split(QStringLiteral(" = "));
        if (!line.startsWith('+') || parts.size() != 2)
            return QStringLiteral("odd column line ") + line;
        sum += parts[0].toInt();
        last = parts[1].toInt();
        if (last != sum)
            return QStringLiteral("line %1 shows %2, the deals add up to %3").arg(line).arg(last).arg(sum);
    }
    // Lines that agree with one another may still lack a deal; the comparison with the game's own
    // total finds that. An empty column is right only for a total of 0.
    if (sum != total)
        return QStringLiteral("column adds up to %1, total %2").arg(sum).arg(total);
    return {};
}

} // namespace

TEST(FlowSelfPlay, WholeGamesEndInBothModesAndAreArchived)
{
    struct Mode {
        const char* name;
        bool twelveDeals;
    };
    for (const Mode mode : {Mode{"points, target 500", false}, Mode{"12 deals", true}}) {
        SCOPED_TRACE(mode.name);
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            // A fresh rig for each seed, so that the archive starts empty and its lines can be
            // compared with the games counted here.
            FlowRig rig(seed);
            Driver driver(rig);
            rig.table.recordEvents = false;
            rig.modal.afterModal = nullptr;
            rig.form6.SpinEdit1->setValue(500);
            rig.form6.CheckBox13->setChecked(mode.twelveDeals);
            rig.form6.CheckBox11->setChecked(true);
            int games = 0, countedThisGame = 0;
            QString fault;
            auto fail = [&fault](const QString& why) {
                if (fault.isEmpty())
                    fault = why;
            };
            rig.modal.setDefaultAnswer([&, inner = biddingScript(rig, seed)](ModalForm& f) {
                if (f.objectName() == QLatin1String("Form5")) {
                    ++countedThisGame;
                    // The lists are numbered the other way round from the sides as named here:
                    // ListBox2 is the column of Nous and ListBox1 that of Eux.
                    const QString nous = columnFault(rig.form5.ListBox2, rig.state.totalnous);
                    const QString eux = columnFault(rig.form5.ListBox1, rig.state.totaleux);
                    if (!nous.isEmpty() || !eux.isEmpty())
                        fail(QStringLiteral("Nous: ") + nous + QStringLiteral(" Eux: ") + eux);
                    // The end is already decided and archived when the sheet asks for its answer,
                    // so both can be checked before the script closes it.
                    if (rig.state.findepartie) {
                        ++games;
                        if (rig.form5.ListBoxScore->count() != games)
                            fail(QStringLiteral("%1 archive lines after %2 games")
                                     .arg(rig.form5.ListBoxScore->count())
                                     .arg(games));
                        if (mode.twelveDeals && countedThisGame != 12)
                            fail(QStringLiteral("a 12-deal game ended after %1 deals").arg(countedThisGame));
                        // The target must be passed, not just reached: with 500 to make, a best
                        // total of 500 is a fault and 501 is not.
                        if (!mode.twelveDeals
                            && std::max(rig.state.totalnous, rig.state.totaleux) <= rig.state.pointspartie)
                            fail(QStringLiteral("a points game ended below its target"));
                    } else if (mode.twelveDeals && countedThisGame >= 12) {
                        // Together with the check above, this fixes the length at twelve: a
                        // shorter game fails there and a longer one here, without waiting for its
                        // end.
                        fail(QStringLiteral("a 12-deal game goes on after its twelfth deal"));
                    }
                }
                return inner(f);
            });
            // The second game runs on the same rig, to show that the columns and the deal count
            // start afresh while the archive keeps its first line.
            for (int g = 1; g <= 2 && fault.isEmpty() && driver.fault.isEmpty(); ++g) {
                countedThisGame = 0;
                rig.flow.nouvellepartieClick();
                // A fault also ends the run, so that it is reported by its own text below and not
                // as a game that did not end.
                ASSERT_TRUE(driver.runUntil([&] { return games >= g || !fault.isEmpty(); }))
                    << "seed " << seed << ": game " << g << " never ended";
            }
            EXPECT_EQ(fault, QString()) << "seed " << seed;
            EXPECT_EQ(driver.fault, QString()) << "seed " << seed;
            EXPECT_EQ(games, 2) << "seed " << seed;
        }
    }
}
