#pragma once
// The game flow's doubles that need no widgets: a random source told its next
// answers, a recording table that finishes glides and arrows when the test says
// so, and checks of the cards.
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <vector>

#include "cards/cards.h"
#include "game/game_flow.h"
#include "game/game_state.h"
#include "game/table_view.h"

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
    int last(int n) const
    {
        auto it = last_.find(n);
        return it == last_.end() ? -1 : it->second;
    }
    int calls(int n) const
    {
        auto it = calls_.find(n);
        return it == calls_.end() ? 0 : it->second;
    }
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

    void note(const char* e)
    {
        if (recordEvents)
            events << QString::fromLatin1(e);
    }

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
    void moveMouse(int x, int y)
    {
        mouseX_ = x;
        mouseY_ = y;
    }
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
        flow->arrowFinished();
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

} // namespace korvane::test
