#pragma once
// Test rig of the game flow: a recording table that finishes glides and arrows
// when the test says so, scripted windows, and a driver that plays whole deals.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <vector>

#include "cards/cards.h"
#include "game/game_flow.h"
#include "game/game_state.h"
#include "game/table_view.h"
#include "platform/modal.h"
#include "windows/bid_windows.h"
#include "windows/game_windows_shown.h"
#include "windows/main_controls.h"
#include "windows/options_window.h"
#include "windows/score_sheet.h"

// GoogleTest prints QStrings as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace korvane::test {

// Random source that records what it gave, and may be told the next answers.
class RecordingRandom : public RandomSource {
public:
    explicit RecordingRandom(std::uint32_t seed) : inner_(seed) {}
    int random(int n) override
    {
        int r;
        const auto f = std::find_if(forced_.begin(), forced_.end(), [n](const auto& e) { return e.first == n; });
        if (f != forced_.end()) {
            r = f->second;
            forced_.erase(f);
        } else {
            r = inner_.random(n);
        }
        last_[n] = r;
        ++calls_[n];
        return r;
    }
    void randomize() override {}
    // The next call random(n) without an earlier forced answer for n answers r
    // (calls with another n are not affected).
    void force(int n, int r) { forced_.push_back({n, r}); }
    int last(int n) const { auto it = last_.find(n); return it == last_.end() ? -1 : it->second; }
    int calls(int n) const { auto it = calls_.find(n); return it == calls_.end() ? 0 : it->second; }
    void seed(std::uint32_t s) { inner_.seed(s); }

private:
    StdRandomSource inner_;
    std::vector<std::pair<int, int>> forced_;
    std::map<int, int> last_, calls_;
};

// The table as the game flow sees it, recording what it is asked.
class RecordingTable : public TableView {
public:
    static constexpr int kWindowWidth = 1024;
    static constexpr int kHautmain = 520;
    static constexpr int kStripWidth = 537;

    RecordingTable(CardModel& cards, GameState& state) : cards_(cards), state_(state) {}
    GameFlow* flow = nullptr;
    bool recordEvents = true;
    QStringList events;
    std::function<void()> onPump;           // runs inside the turn loop's pump
    std::function<void(int, Card)> onGlide; // runs at each started glide
    std::function<void()> onNewGame;        // runs when a new game resets the pictures
    std::function<void(int, bool)> onBid;   // runs at each take (true) or pass bubble of a seat

    void note(const char* e) { if (recordEvents) events << QString::fromLatin1(e); }

    void resetPictures() override
    {
        note("resetPictures");
        if (onNewGame)
            onNewGame();
    }
    void dessinetapis() override { note("dessinetapis"); }
    void affichecartesclick() override { note("affichecartesclick"); }
    void AfficheAtoutDansEcranVirtuel() override { note("AfficheAtout"); }
    void sauvefond() override { note("sauvefond"); }
    void ecrandefond() override { note("ecrandefond"); }
    void afficheecran() override { note("afficheecran"); }
    void repaintWindow() override { note("repaintWindow"); }
    void afficheprends() override
    {
        if (recordEvents)
            events << QStringLiteral("prends:%1").arg(state_.quiprend);
        if (onBid)
            onBid(state_.quiprend, true);
    }
    void affichepasse(int seat) override
    {
        if (recordEvents)
            events << QStringLiteral("passe:%1").arg(seat);
        if (onBid)
            onBid(seat, false);
    }
    int placeHandStrip() override { return kWindowWidth / 2 - kStripWidth / 2; }
    // As the table: the hand cursor over a card held, 60-pixel columns, and the
    // card to the left where a column's slot is empty.
    std::optional<int> pressedSlot(int x) const override
    {
        if (!handCursorShown())
            return std::nullopt;
        int slot = (x - state_.gauchemain) / 60 + 1;
        if (!Hand::inRange(slot) || cards_.hands[1][slot] == 0)
            --slot;
        return slot;
    }
    bool handCursorShown() const
    {
        if (mouseY_ < kHautmain || mouseY_ >= kHautmain + 166)
            return false;
        for (int s = 1; s <= kSlots; ++s) {
            const int left = state_.gauchemain + 60 * (s - 1);
            if (cards_.hands[1][s] != 0 && mouseX_ >= left && mouseX_ < left + 106)
                return true;
        }
        return false;
    }
    void setDefaultCursor() override { note("setDefaultCursor"); }
    void stopMotion() override
    {
        moving_.fill(0);
        glideTimer_ = false;
        note("stopMotion");
    }
    void startGlide(int seat, Card card) override
    {
        if (recordEvents)
            events << QStringLiteral("glide:%1:%2").arg(seat).arg(card);
        ++glidesAsked;
        if (movingCount() > 0)
            ++overlappingGlides; // a second seat playing while a card moves
        if (onGlide)
            onGlide(seat, card);
        if (moving_[seat] == 0)
            moving_[seat] = card;
        glideTimer_ = true;
    }
    void setGlideTimer(bool on) override { glideTimer_ = on; }
    bool glideTimerOn() const override { return glideTimer_; }
    void setArrowTimer(bool on) override
    {
        if (on)
            ++arrowsStarted;
        if (on && recordEvents)
            events << QStringLiteral("arrow:%1").arg(state_.gagnantpli);
        arrowTimer_ = on;
    }
    bool arrowTimerOn() const override { return arrowTimer_; }
    void soncarte() override { ++sounds; }
    void PlayClouc() override { note("PlayClouc"); }
    void hideHelpPane() override { note("hideHelpPane"); }
    void AproposdeKorvane1Click() override { note("AproposdeKorvane1Click"); }
    void PublicationWeb(int, int) override { note("PublicationWeb"); }
    void pumpMessages() override
    {
        ++pumps;
        if (onPump) {
            auto fn = onPump;
            fn();
        }
    }

    // The pointer over the table.
    void moveMouse(int x, int y) { mouseX_ = x; mouseY_ = y; }
    void press(int x, int y)
    {
        moveMouse(x, y);
        flow->cliquecarte(x, y);
    }
    // A point over the visible left column of a slot of the human's hand.
    int slotX(int slot) const { return state_.gauchemain + 60 * (slot - 1) + 10; }
    static int handY() { return kHautmain + 50; }

    int movingCount() const
    {
        int n = 0;
        for (Card c : moving_)
            n += c != 0;
        return n;
    }
    int movingSeat() const
    {
        for (int s = 1; s <= 4; ++s)
            if (moving_[s] != 0)
                return s;
        return 0;
    }
    // The moving card arrives, as the table's glide tick does it.
    bool finishGlide()
    {
        const int seat = movingSeat();
        if (seat == 0)
            return false;
        moving_[seat] = 0;
        note("afficheecran");
        flow->cardArrived(seat);
        note("affichecartesclick");
        return true;
    }
    // The arrow's fourth pulse ends, as the table's arrow tick does it.
    bool finishArrow()
    {
        if (!arrowTimer_)
            return false;
        state_.decalagefleche = 15;
        state_.cyclesfleche = 0;
        note("ecrandefond");
        note("afficheecran");
        arrowTimer_ = false;
        flow->finfleche();
        return true;
    }

    int glidesAsked = 0;
    int arrowsStarted = 0;
    int overlappingGlides = 0;
    int sounds = 0;
    int pumps = 0;

private:
    CardModel& cards_;
    GameState& state_;
    OneBased<Card, 4> moving_{};
    bool glideTimer_ = false;
    bool arrowTimer_ = false;
    int mouseX_ = -1, mouseY_ = -1;
};

// Everything the game flow needs, with scripted windows.
struct FlowRig {
    explicit FlowRig(std::uint32_t seed = 1) : rng(seed), table(cards, state)
    {
        form6.Joueur1_Nom->setText(QStringLiteral("JOUEUR"));
        form6.Joueur2_Nom->setText(QStringLiteral("J-DROITE"));
        form6.Joueur3_nom->setText(QStringLiteral("PARTENAIRE"));
        form6.Joueur4_nom->setText(QStringLiteral("J-GAUCHE"));
        table.flow = &flow;
        modal.afterModal = [this] {
            if (table.recordEvents)
                table.events << QStringLiteral("modal:") + modal.shown().last();
        };
    }

    CardModel cards;
    GameState state;
    RecordingRandom rng;
    ScriptedModalRunner modal;
    RecordingTable table;
    MainControls controls;
    TForm6 form6;
    TForm5 form5{cards, state, form6, *controls.Edit_Nous, *controls.Edit_Eux};
    TForm3 form3;
    TForm4 form4{cards};
    TForm7 form7{state};
    TForm8 form8{cards, state, form6};
    ShownGameWindows windows{modal, GameForms{form3, form4, &form5, form7, form8}, controls};
    GameFlow flow{cards, state, rng, table, controls, windows, form6, controls.trace};

    // After a general pass the next deals are taken: the computers take with
    // any hand and the human takes when asked, so a redeal loop always ends.
    void takeAfterGeneralPass(int times = 10)
    {
        for (int i = 0; i < times; ++i)
            modal.answer(QStringLiteral("Form3"), [this](ModalForm&) {
                form6.Valeurprise->setValue(35);
                modal.answerResult(QStringLiteral("Form4"), 1);
                return 1;
            });
    }

    QStringList messages() const { return controls.messages(); }
    QStringList traceLines() const
    {
        QStringList out;
        for (const QString& l : controls.trace.lines())
            out << l;
        return out;
    }
    // The seat order of bidding answers (bubbles) among the recorded events.
    QStringList bids() const
    {
        QStringList out;
        for (const QString& e : table.events)
            if (e.startsWith(QLatin1String("prends:")) || e.startsWith(QLatin1String("passe:")))
                out << e;
        return out;
    }
};

// Each card 1..32 exactly once across hands, won piles and the trick (a card that
// glides is in the trick and still in its hand: it counts once).
inline bool cardsConserved(const CardModel& c, QString* why = nullptr)
{
    int count[33] = {};
    bool inHand[33] = {};
    for (int s = 1; s <= 4; ++s)
        for (int k = 1; k <= 9; ++k)
            if (c.hands[s][k] != 0) {
                ++count[c.hands[s][k]];
                inHand[c.hands[s][k]] = true;
            }
    for (int i = 1; i <= kCards; ++i) {
        if (c.wonCardsNous[i] != 0)
            ++count[c.wonCardsNous[i]];
        if (c.wonCardsEux[i] != 0)
            ++count[c.wonCardsEux[i]];
    }
    for (int p = 1; p <= 4; ++p)
        if (c.trick[p] != 0 && !inHand[c.trick[p]])
            ++count[c.trick[p]];
    for (int card = 1; card <= kCards; ++card)
        if (count[card] != 1) {
            if (why)
                *why = QStringLiteral("card %1 seen %2 times").arg(card).arg(count[card]);
            return false;
        }
    return true;
}

inline int pilePoints(const CardModel& c, const OneBased<Card, kCards>& pile)
{
    int n = 0;
    for (Card card : pile)
        if (card != 0)
            n += c.cardPoints(card);
    return n;
}

// Plays the game one event at a time: a gliding card arrives, the arrow ends, or
// the human (seat 1) plays the advice's card, pressed at its column.
struct Driver {
    explicit Driver(FlowRig& r) : rig(r) {}
    FlowRig& rig;
    int humanCards = 0;        // cards of seat 1 accepted
    int adviceRefused = 0;     // advised cards the rules refused
    QString fault;             // first broken invariant

    // One event; false when nothing can happen any more.
    bool step()
    {
        RecordingTable& t = rig.table;
        GameState& s = rig.state;
        if (t.movingCount() > 1 && fault.isEmpty())
            fault = QStringLiteral("two cards moving");
        if (t.movingCount() > 0)
            return t.finishGlide();
        if (t.arrowTimerOn())
            return t.finishArrow();
        if (s.etatprise != 0 && s.joueur == 1 && s.cartejouee == 0)
            return playHuman();
        return false;
    }

    bool playHuman()
    {
        FlowRig& r = rig;
        r.flow.GradBtn8Click();
        const int advised = r.state.carteordi;
        if (advised >= 1 && advised <= kSlots && r.cards.hands[1][advised] != 0) {
            r.table.press(r.table.slotX(advised), RecordingTable::handY());
            if (r.state.cartejouee != 0) {
                ++humanCards;
                return true;
            }
            ++adviceRefused;
        }
        // Any card the rules accept.
        for (int slot = 1; slot <= kSlots; ++slot) {
            if (r.cards.hands[1][slot] == 0)
                continue;
            r.table.press(r.table.slotX(slot), RecordingTable::handY());
            if (r.state.cartejouee != 0) {
                ++humanCards;
                return true;
            }
        }
        if (fault.isEmpty())
            fault = QStringLiteral("no card of seat 1 accepted");
        return false;
    }

    // Steps until stop() is true or nothing moves; checks the cards at every step.
    bool runUntil(const std::function<bool()>& stop, int maxSteps = 100000)
    {
        for (int i = 0; i < maxSteps; ++i) {
            if (stop())
                return true;
            QString why;
            if (fault.isEmpty() && rig.state.etatprise != 0 && !cardsConserved(rig.cards, &why))
                fault = why;
            if (!step())
                return stop();
        }
        return false;
    }
};

} // namespace korvane::test
