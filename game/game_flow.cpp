/*
 * Runs a whole belote game as a chain of short steps that share one card model and one game state.
 * A new game sets the state and starts a deal, which gathers, cuts and deals the pack, holds the
 * bidding and deals the rest. The turn loop then starts one card's glide and returns; the end of
 * that glide calls back in, removes the card from the hand and re-enters the loop. After the
 * fourth card the trick is gathered and the arrow timer starts, and its end leads to the next
 * trick, or to the score sheet and the next deal. Since control leaves between steps, whatever the
 * next one needs must already be in the state, notably joueur, positionpli, cartearrivee and
 * sautetour.
 */
#include "game/game_flow.h"

#include "game/announcements.h"
#include "game/bid_evaluation.h"
#include "game/computer_player.h"
#include "game/rules_of_play.h"
#include "game/trace_list.h"

namespace korvane {

namespace {

// Seats run 1 to 4 and wrap: 3 gives 4, and 4 gives 4 % 4 + 1 = 1.
int nextSeat(int seat) { return seat % kSeats + 1; }

// The trace lines written for every card are built once: appending a shared
// string to the trace list then costs no allocation.
struct TraceTexts {
    QString blank = QStringLiteral("  ");
    QString glideEndSeat1 = QStringLiteral("fin de l'annim joueur 1 ") + QString(36, QLatin1Char('*'));
    QString glideEndSeats2to4 = QStringLiteral("fin de l'annim joueur 2 a 4 ") + QString(36, QLatin1Char('*'));
    // Position 5 has a text too, since positionpli stands at 5 between the fourth card and
    // rammasse().
    QString turn[5][6];     // "Joueur :" + seat + " Coup : " + position
    QString played[5][33];  // "Joueur " + seat + " a joué " + card name
    QString humanPlays[33]; // " Joueur 1 joue carte num :" + card + "! " + card name
    QString advice[33];     // "je conseille " + card name (index 0: no card)

    TraceTexts()
    {
        for (int seat = 0; seat <= 4; ++seat)
            for (int pos = 0; pos <= 5; ++pos)
                turn[seat][pos] = QStringLiteral("Joueur :") + QString::number(seat) + QStringLiteral(" Coup : ")
                                  + QString::number(pos);
        // Card 0 is built as well: cardArrived() uses it as the index when the slot it reads is
        // not a valid one.
        for (int card = 0; card <= kCards; ++card) {
            const QString name = QString::fromStdString(cardName(card));
            for (int seat = 0; seat <= 4; ++seat)
                played[seat][card] = QStringLiteral("Joueur ") + QString::number(seat) + QStringLiteral(" a joué ")
                                     + name;
            humanPlays[card] = QStringLiteral(" Joueur 1 joue carte num :") + QString::number(card)
                               + QStringLiteral("! ") + name;
            advice[card] = QStringLiteral("je conseille ") + name;
        }
    }
};

const TraceTexts& texts()
{
    // Built on the first call and kept until the program ends, so references to its strings stay
    // valid.
    static const TraceTexts t;
    return t;
}

// Slots count from 1; 0 in cartejouee or carteordi means that no card is chosen, so it must be
// refused before a hand is indexed.
bool validSlot(int slot) { return slot >= 1 && slot <= kSlots; }

} // namespace

// Counts the entries into the flow; commands that come in meanwhile wait for the
// outermost one to return.
class GameFlow::Running {
public:
    // Entries nest: arrowFinished() calls Battre1Click(), which may call jeuencours(), and depth_
    // is then 3.
    explicit Running(GameFlow& f) : f_(f) { ++f_.depth_; }
    ~Running()
    {
        // Done in the destructor so that every return path of the guarded method counts down; only
        // the step from 1 to 0 releases the queue.
        if (--f_.depth_ == 0)
            f_.runPending();
    }

private:
    GameFlow& f_;
};

// All the collaborators are kept by reference, so they must outlive this object.
GameFlow::GameFlow(CardModel& cards, GameState& state, RandomSource& rng, TableView& table, BarView& bar,
                   GameWindows& windows, const GameOptions& options, TraceList& trace)
    : cards_(cards), state_(state), rng_(rng), table_(table), bar_(bar), windows_(windows), options_(options),
      trace_(trace)
{}

void GameFlow::command(std::function<void()> fn)
{
    // An empty function is dropped here, because calling it later from the queue would throw.
    if (!fn)
        return;
    if (depth_ > 0) {
        pending_.push_back(std::move(fn));
        return;
    }
    fn();
}

void GameFlow::runPending()
{
    // A command may itself enter the flow, whose outermost exit calls this method again and can
    // drain the queue. Both conditions are therefore tested afresh before each command.
    while (!pending_.empty() && depth_ == 0) {
        // The command is moved out and erased before it runs: it may add to pending_, which can
        // move the elements, and a nested runPending() would otherwise find it still at the front
        // and run it twice.
        auto fn = std::move(pending_.front());
        pending_.erase(pending_.begin());
        fn();
    }
}

QString GameFlow::playerName(int seat) const { return options_.playerName(seat); }

// ---------------------------------------------------------------------------
// New game

void GameFlow::nouvellepartieClick()
{
    // The whole method is queued rather than run in part, since it clears the hands and the trick
    // that a running turn still uses.
    if (depth_ > 0) {
        pending_.push_back([this] { nouvellepartieClick(); });
        return;
    }
    GameState& s = state_;
    const GameOptions& opt = options_;

    table_.stopMotion();
    s.numerodonne = 1;
    if (s.premierepartie) {
        s.premierepartie = false;
        bar_.showMessageList();
    }
    s.gauchemain = table_.placeHandStrip();
    table_.hideHelpPane();
    table_.resetPictures();
    cards_.clearTrick();
    cards_.clearHands();
    s.joueur = 0;
    s.plusdatout.fill(false);
    s.positionpli = 1;
    s.decalagefleche = kArrowOffset;
    s.etatprise = 0;
    // partieencours is set once a deal has been counted and the game goes on. A new game started
    // after that keeps the present dealer and pack; otherwise both are set up afresh.
    if (!s.partieencours) {
        // With dealer 4, seat 1 is the first to receive cards, to bid and to lead.
        s.quidonne = opt.startUnderDealer() ? 4 : static_cast<Byte>(rng_.random(3) + 1);
        cards_.resetDeck();
        cards_.shuffleDeck(rng_);
    }
    bar_.hideTrumpPanel();
    s.pointspartie = opt.pointsTarget();
    // Makes Battre1Click() shuffle the pack and skip the gathering of won piles, which may still
    // hold cards of the abandoned game.
    s.debutpartie = true;
    s.nbdistribuees = 0;
    cards_.trump = 0;
    s.cartejouee = 0;
    s.nbcartesmain = 0;
    s.evenementbelote = 0;
    s.detenteurbelote = 0;
    table_.setArrowTimer(false);
    table_.setGlideTimer(false);
    s.cyclesfleche = 0;
    s.nbatoutsjoues = 0;
    s.gagnantpli = 0;
    s.campdernierpli = 0;
    s.carteordi = 0;

    // Seat 1 is fixed at 3. For the other seats a level of 0 from the options leaves the value
    // already in the state.
    s.niveaux[1] = 3;
    for (int seat = 2; seat <= kSeats; ++seat)
        if (const int level = opt.level(seat))
            s.niveaux[seat] = level;

    s.litigeenattente = false;
    s.carteentame = 0;
    s.quiprend = 0;
    s.nbcartesnous = 0;
    s.nbcarteseux = 0;
    s.totalnous = 0;
    s.totaleux = 0;
    s.cartearrivee = 0;
    windows_.clearScores();
    s.melangechaquedonne = false;
    s.partieencours = false;
    // Must come last: the deal reads the dealer, the pack and the flags set above, and may play on
    // until the first computer card glides.
    Battre1Click();
}

// ---------------------------------------------------------------------------
// The deal

void GameFlow::Battre1Click()
{
    // Held over the bidding too, so that a command arriving while one of its windows is open waits
    // for the deal to be finished.
    Running running(*this);
    GameState& s = state_;
    const GameOptions& opt = options_;
    CardModel& c = cards_;

    // Each pass is one attempt at a deal. Only a take leaves the loop; a general pass comes round
    // again with the next dealer.
    for (;;) {
        rng_.randomize();
        s.montreratout = opt.showTrumpAtEachTake();
        // etatprise is 0 after a finished deal and after a general pass. Only the finished deal
        // has full won piles; after a pass the pack was already rebuilt at the foot of the loop,
        // and gathering the empty piles would wipe it.
        if (s.etatprise == 0 && !s.debutpartie) {
            c.clearHands();
            if (!s.personnenapris) {
                // The Eux pile first, then the Nous pile, both in gathering order.
                c.clearDeck();
                // Cards of the Eux pile keep their index and next walks the Nous pile from its
                // start. With 12 Eux cards, deck[1] to deck[12] come from Eux and deck[13] to
                // deck[32] from wonCardsNous[1] to [20].
                int next = 1;
                for (int i = 1; i <= kCards; ++i) {
                    if (c.wonCardsEux[i] != 0) {
                        c.deck[i] = c.wonCardsEux[i];
                    } else if (next <= kCards) {
                        if (c.wonCardsNous[next] != 0)
                            c.deck[i] = c.wonCardsNous[next];
                        ++next;
                    }
                }
            }
        }
        // debutpartie is used up here, so the later deals of a game keep the gathered order unless
        // melangechaquedonne or the dealer's option asks for a shuffle.
        if (s.debutpartie || s.melangechaquedonne) {
            c.shuffleDeck(rng_);
            s.debutpartie = false;
        }
        bar_.hideTrumpPanel();
        if (opt.shuffleAtDealer() && s.quidonne == 1)
            c.shuffleDeck(rng_);

        // Cut: the last cut cards come on top.
        {
            // With cut = 10, old[23] to old[32] become deck[1] to deck[10], and old[1] follows at
            // deck[11].
            const int cut = rng_.random(28) + 1;
            // A copy is needed because the loop overwrites entries that it still has to read.
            const OneBased<Card, kCards> old = c.deck;
            for (int i = 1; i <= kCards; ++i)
                c.deck[i] = i <= cut ? old[kCards - cut + i] : old[i - cut];
        }

        // Only now may the piles be emptied, as the pack has just been rebuilt from them.
        c.clearWonPiles();
        s.nbcarteseux = 0;
        s.nbcartesnous = 0;
        s.nbdistribuees = 0;
        s.positionpli = 1;
        s.carteordi = 1;
        // The 5 also marks the second part of the deal as still to come; it is tested after the
        // take.
        s.nbcartesmain = 5;
        s.nbatoutsjoues = 0;
        s.plusdatout.fill(false);
        s.decalagefleche = kArrowOffset;
        s.appelcouleur = 0;
        s.appeljoueur = 0;
        c.clearHands();

        bar_.setMessage(s.quidonne == 1 ? QStringLiteral("Vous distribuez.")
                                        : playerName(s.quidonne) + QStringLiteral(" distribue."));

        // Three cards to each seat from the seat after the dealer, then two.
        int seat = s.quidonne;
        // Four steps of nextSeat() bring seat back to the dealer, so the round of two starts again
        // with the seat after him. The counter ends at 4 x 3 + 4 x 2 = 20, which leaves deck[21]
        // as the turned card.
        for (int k = 0; k < kSeats; ++k) {
            seat = nextSeat(seat);
            for (int slot = 1; slot <= 3; ++slot)
                c.hands[seat][slot] = c.deck[++s.nbdistribuees];
        }
        for (int k = 0; k < kSeats; ++k) {
            seat = nextSeat(seat);
            for (int slot = 4; slot <= 5; ++slot)
                c.hands[seat][slot] = c.deck[++s.nbdistribuees];
        }
        c.trump = 0;
        c.sortHands();

        table_.dessinetapis();
        table_.affichecartesclick();
        table_.AfficheAtoutDansEcranVirtuel();
        table_.sauvefond();
        table_.afficheecran();
        // Cleared before the bidding, which only ever sets it to true.
        s.personnenapris = false;
        table_.repaintWindow();

        choisisquiprends();

        // The bidding put the turned card into slot 6 of all four hands. It has to go before the
        // real cards are dealt there, or three seats would hold a card that is not theirs.
        for (int p = 1; p <= kSeats; ++p)
            c.hands[p][6] = 0;
        table_.dessinetapis();
        table_.affichecartesclick();
        table_.sauvefond();
        table_.afficheecran();

        if (!s.personnenapris)
            break;
        // The cards dealt for the bidding are simply dropped and a complete pack is set up again.
        // personnenapris stays true so that the next pass keeps this pack.
        c.resetDeck();
        c.shuffleDeck(rng_);
        trace_.add(QStringLiteral("Jeu mixé"));
    }

    // After the take.
    bar_.showTrumpPanel(playerName(s.quiprend), c.trumpSuit());
    static const char* const suffixes[5] = {"", " à coeur", " à carreau", " à pique", " à trèfle"};
    const QString suffix = c.trumpSuit() >= 1 ? QString::fromUtf8(suffixes[c.trumpSuit()]) : QString();
    bar_.setMessage(s.quiprend == 1 ? QStringLiteral("Vous avez pris") + suffix
                                    : playerName(s.quiprend) + QStringLiteral(" a pris") + suffix);

    // The count starts at 21 because that card is set aside for the taker, who gets it in slot 6
    // plus two from the pack. The others get three each, so 2 + 9 = 11 more cards are drawn and
    // the count ends at 32.
    if (s.nbcartesmain == 5) {
        s.nbcartesmain = 8;
        s.nbdistribuees = 21;
        int seat = s.quidonne;
        for (int k = 0; k < kSeats; ++k) {
            seat = nextSeat(seat);
            for (int slot = 6; slot <= 8; ++slot) {
                if (seat == s.quiprend && slot == 6)
                    c.hands[seat][slot] = c.deck[21];
                else
                    c.hands[seat][slot] = c.deck[++s.nbdistribuees];
            }
        }
        // Moves on to the seat after the dealer, which both leads this deal and deals the next
        // one. A general pass never gets here; choisisquiprends() moves the dealer itself.
        ++s.quidonne;
    }
    if (s.quidonne > 4)
        s.quidonne = 1;
    s.nbdistribuees = 0;
    c.sortHands();
    table_.affichecartesclick();

    // Replaces the taker's seat, which the bidding left in joueur: the lead belongs to the seat
    // after the dealer, whoever took.
    s.joueur = s.quidonne;
    bar_.clearAnnouncements();
    for (int p = 1; p <= kSeats; ++p)
        annoncesjoueur(p);
    // When seat 1 leads there is nothing to start; play begins with the human's press in
    // cliquecarte().
    if (s.joueur != 1)
        jeuencours();
    table_.afficheecran();
    s.findepartie = false;
}

// ---------------------------------------------------------------------------
// Bidding

void GameFlow::choisisquiprends()
{
    GameState& s = state_;
    CardModel& c = cards_;
    const int threshold = options_.takeThreshold();

    bar_.setCardPoints(1, QString());
    bar_.setCardPoints(2, QString());
    const int turned = suitOf(c.deck[21]);
    bool second = false;
    for (int p = 1; p <= kSeats; ++p)
        c.hands[p][6] = c.deck[21];

    int seat = s.quidonne + 1;
    // Eight turns make two rounds of four, both starting with the seat after the dealer; from turn
    // 5 on, another suit may be named.
    for (int turn = 1; turn <= 8; ++turn) {
        if (seat > 4)
            seat = 1;
        if (turn == 5) {
            bar_.setMessage(QStringLiteral("Deuxieme tour"));
            second = true;
        }
        if (seat == 1 && !second) {
            if (windows_.askTake()) {
                s.quiprend = 1;
                s.joueur = 1;
                c.trump = c.deck[21];
                s.etatprise = 1;
                table_.afficheprends();
                table_.afficheecran();
                return;
            }
        } else if (seat == 1) {
            // The answer to askSuit() is read from this field, so it is cleared first. Anything
            // outside 1 to 4 counts as a pass.
            s.choixcouleur = 0;
            windows_.askSuit(turned);
            if (s.choixcouleur >= 1 && s.choixcouleur <= 4) {
                // trump holds a card and not a suit number, so the chosen suit is turned into one
                // card of that suit.
                static const int humanTrump[5] = {0, 1, 9, 20, 31};
                s.joueur = 1;
                c.trump = humanTrump[s.choixcouleur];
                s.quiprend = 1;
                s.etatprise = 1;
                table_.afficheprends();
                // Either value, 1 or 2, lets the turn loop run; only 0 stops it.
                s.etatprise = 2;
                table_.afficheecran();
                return;
            }
            s.choixcouleur = 0;
        } else if (!second) {
            // The turned card stands as trump while the hand is judged, and is taken back below if
            // the seat passes.
            c.trump = c.deck[21];
            if (evaluepremiertour(c, s, seat, threshold, trace_)) {
                s.quiprend = static_cast<Byte>(seat);
                s.joueur = static_cast<Byte>(seat);
                s.etatprise = 1;
                table_.afficheprends();
                // Changes the turned card for a fixed card of the same suit: suit 3 gives 3 x 8 -
                // 6 = 18.
                c.trump = turned * 8 - 6;
                if (s.montreratout)
                    windows_.showTrumpTaken();
                table_.afficheecran();
                return;
            }
            c.trump = 0;
        } else {
            // The result is both answer and trump: 0 is a pass, which leaves trump cleared for the
            // next seat.
            c.trump = evaluedeuxiemetour(c, s, c.deck[21], seat, threshold, trace_);
            if (c.trump != 0) {
                s.quiprend = static_cast<Byte>(seat);
                table_.afficheprends();
                s.joueur = static_cast<Byte>(seat);
                s.etatprise = 1;
                if (s.montreratout)
                    windows_.showTrumpTaken();
                table_.afficheecran();
                return;
            }
        }
        table_.affichepasse(seat);
        table_.afficheecran();
        ++seat;
    }

    table_.ecrandefond();
    table_.afficheecran();
    windows_.notice(QStringLiteral("Personne n'a pris, poursuite du jeu."));
    // Tells Battre1Click() to deal again. The dealer moves on here, 4 going back to 1, because the
    // step after a take is not reached.
    s.personnenapris = true;
    s.quidonne = static_cast<Byte>(s.quidonne % 4 + 1);
    s.etatprise = 0;
    c.trump = 0;
}

// ---------------------------------------------------------------------------
// Turn loop

void GameFlow::jeuencours()
{
    Running running(*this);
    GameState& s = state_;

    // The pump only repaints the table: commands of the main window that come in
    // through it wait (command()) until the flow has returned, so a new game or
    // the options never run between a seat's choice and its glide.
    table_.pumpMessages();

    // sautetour is set by arrowFinished(). joueur is then already the winner of the trick, so the
    // first pass must skip the hand-over, which would give the turn to the seat after him.
    bool resume = false;
    if (s.sautetour) {
        s.sautetour = false;
        resume = true;
    }
    for (;;) {
        if (!resume) {
            if (s.etatprise == 0)
                return;
            // True when a computer seat has still to play. If its card has just arrived
            // (cartearrivee is 1), or if the human's has (joueur is 1), control falls through to
            // the hand-over below.
            if (s.cartearrivee == 0 && s.joueur >= 2 && s.joueur <= 4) {
                // The chosen slot comes back in carteordi.
                ordinateurreflechis(cards_, s, trace_);
                Hand& hand = cards_.hands[s.joueur];
                if (!validSlot(s.carteordi) || hand[s.carteordi] == 0) {
                    // The chooser always finds a card for a seat that holds one: this
                    // is its fault. Say so in the trace (tests fail on this line), then
                    // play the first card held rather than glide an empty slot.
                    trace_.add(QStringLiteral("Aucune carte choisie, joueur ") + QString::number(s.joueur));
                    s.carteordi = 0;
                    for (int slot = 1; slot <= kSlots && s.carteordi == 0; ++slot)
                        if (hand[slot] != 0)
                            s.carteordi = slot;
                    if (s.carteordi == 0)
                        return;
                }
                // Must run while the card is still in the hand, since it looks for both the queen
                // and the king there.
                beloteoupas();
                const Card card = hand[s.carteordi];
                cards_.trick[s.positionpli] = card;
                s.cartearrivee = 0;
                // Only starts the glide. The loop returns and is entered again from
                // finanimjoueurs2a4() once the card has landed.
                deplacecartes();
                if (s.positionpli == 1)
                    s.carteentame = card;
                return;
            }
            s.cartearrivee = 0;
            ++s.positionpli;
            // Position 5 means that four cards lie on the table. The loop stops here and
            // arrowFinished() takes the game on.
            if (s.positionpli > 4) {
                --s.nbcartesmain;
                // Needs joueur to be still the seat that played fourth, and leaves the winner in
                // it, which is why gagnantpli is copied afterwards.
                trielaplie();
                s.gagnantpli = s.joueur;
                table_.setArrowTimer(true);
                return;
            }
            s.joueur = static_cast<Byte>(nextSeat(s.joueur));
        }
        resume = false;
        // The human's turn waits for cliquecarte(). For a computer seat the loop goes round and
        // picks its card.
        if (s.joueur == 1)
            return;
    }
}

// Hands the finished trick to the winning side: finds the winner, copies the cards to lastTrick
// and to the side's pile, then clears the trick and shows the new points.
void GameFlow::trielaplie()
{
    GameState& s = state_;
    CardModel& c = cards_;
    const int w = c.trickWinnerPosition();
    for (int p = 1; p <= 4; ++p) {
        if (c.trick[p] != 0 && suitOf(c.trick[p]) == c.trumpSuit())
            ++s.nbatoutsjoues;
        c.lastTrick[p] = c.trick[p];
    }
    // joueur played fourth, so position 1 belongs to the seat after him and position w to joueur +
    // w. If seat 3 played last and position 2 wins, 3 + 2 = 5 becomes seat 1.
    int winner = s.joueur + w;
    if (winner > 4)
        winner -= 4;
    s.joueur = static_cast<Byte>(winner);

    const bool nous = winner == 1 || winner == 3;
    OneBased<Card, kCards>& pile = nous ? c.wonCardsNous : c.wonCardsEux;
    Byte& filled = nous ? s.nbcartesnous : s.nbcarteseux;
    // The four cards go behind those already won, in playing order. With 8 in the pile they fill
    // entries 9 to 12; this unbroken filling is what the gathering of the next deal relies on.
    for (int p = 1; p <= 4; ++p)
        pile[filled + p] = c.trick[p];
    filled = static_cast<Byte>(filled + 4);
    // Overwritten at each trick, so after the eighth it names the side that took the last one.
    s.campdernierpli = nous ? 1 : 2;
    c.clearTrick();

    // Recounted from the whole pile each time, so no running sum has to be kept in step with it.
    int points = 0;
    for (int i = 1; i <= kCards; ++i)
        if (pile[i] != 0)
            points += c.cardPoints(pile[i]);
    static const NumberedLines pointTexts{QString()};
    bar_.setCardPoints(nous ? 1 : 2, pointTexts(points));
}

// Clears the table for the next trick. The cards themselves have already left in trielaplie();
// positionpli comes back here from 5 to 1.
void GameFlow::rammasse()
{
    table_.dessinetapis();
    state_.carteentame = 0;
    state_.positionpli = 1;
    table_.affichecartesclick();
    table_.afficheecran();
}

// Notes in evenementbelote whether the card about to be played is one of the trump queen and king
// held together. The first of the two gives the seat number, the second the seat plus 10: seat 3
// gives 3, then 13.
void GameFlow::beloteoupas()
{
    GameState& s = state_;
    s.evenementbelote = 0;
    const int seat = s.joueur;
    if (seat < 1 || seat > 4)
        return;
    const int slot = seat == 1 ? s.cartejouee : s.carteordi;
    if (!validSlot(slot))
        return;
    const int card = cards_.hands[seat][slot];
    const int t = cards_.trumpSuit();
    if (t == 0)
        return;
    const int queen = cardOf(t, kDame), king = cardOf(t, kRoi);
    if (card != queen && card != king)
        return;
    if (s.detenteurbelote == 0) {
        // Both cards must be in the hand at the first play. A seat with only one of them sets
        // nothing, and detenteurbelote stays 0.
        if (cards_.cardInHand(seat, queen) && cards_.cardInHand(seat, king)) {
            s.evenementbelote = static_cast<Byte>(seat);
            s.detenteurbelote = static_cast<Byte>(seat);
        }
    } else {
        // The holder had both cards, so another trump queen or king can only be his second one.
        s.evenementbelote = static_cast<Byte>(s.detenteurbelote + 10);
    }
}

// ---------------------------------------------------------------------------
// The human's card

void GameFlow::cliquecarte(int x, int y)
{
    if (depth_ > 0) {
        // A press that the turn loop's pump lets through waits for the loop, which
        // may be handing the turn on from the human's previous card.
        pending_.push_back([this, x, y] { cliquecarte(x, y); });
        return;
    }
    GameState& s = state_;
    if (table_.glideTimerOn()) {
        trace_.add(QStringLiteral(" Impossible de lancer carte, deplacecarte.enabled=true"));
        return;
    }
    if (table_.arrowTimerOn()) {
        trace_.add(QStringLiteral(" Impossible de lancer carte, flechetimer.enabled=true"));
        return;
    }
    // Stays nonzero from an accepted press until finanimjoueur1(), so a second card cannot be
    // thrown in between.
    if (s.cartejouee != 0) {
        trace_.add(QStringLiteral(" Impossible de lancer carte, cartejouee<>0"));
        return;
    }
    if (s.joueur != 1) {
        trace_.add(QStringLiteral(" Impossible de lancer carte, joueur<>1"));
        return;
    }
    const std::optional<int> pressed = table_.pressedSlot(x);
    if (!pressed) {
        trace_.add(QStringLiteral(" Impossible de lancer carte, clic pas sur une carte"));
        return;
    }
    const int slot = *pressed;
    const Hand& hand = cards_.hands[1];
    auto cardAt = [&hand](int slot) -> int { return Hand::inRange(slot) ? hand[slot] : 0; };
    // Set before the checks because the steps after it read the slot from the state. Each refusal
    // must put it back to 0, or all later presses would be turned away.
    s.cartejouee = slot;
    const int card = cardAt(slot);
    if (slot < 1 || slot > kSlots || !isCard(card)) {
        trace_.add(QStringLiteral(" Impossible de lancer carte, valeur incorrecte"));
        s.cartejouee = 0;
        return;
    }
    table_.setDefaultCursor();
    trace_.add(texts().humanPlays[card]);
    testjoueur();
}

// Checks the card in cartejouee against the rules. A refusal frees the slot for another press; an
// accepted card is looked at for belote while still in the hand, then glides.
void GameFlow::testjoueur()
{
    const RuleVerdict verdict = rulesOfPlay(cards_, state_);
    if (!verdict.accepted) {
        if (verdict.message.isEmpty())
            bar_.clearMessages();
        else
            bar_.setMessage(verdict.message);
        state_.cartejouee = 0;
        return;
    }
    bar_.clearMessages();
    beloteoupas();
    deplacecartes();
}

// ---------------------------------------------------------------------------
// Glides and the arrow

void GameFlow::deplacecartes()
{
    GameState& s = state_;
    trace_.add(texts().blank);
    // The prepared texts cover seats and positions only up to these limits; beyond them the line
    // is put together on the spot.
    if (s.joueur <= 4 && s.positionpli <= 5)
        trace_.add(texts().turn[s.joueur][s.positionpli]);
    else
        trace_.add(QStringLiteral("Joueur :") + QString::number(s.joueur) + QStringLiteral(" Coup : ")
                   + QString::number(s.positionpli));
    // The human's card enters the trick here. For seats 2 to 4 jeuencours() has already stored it.
    if (s.joueur == 1) {
        const Card card = cards_.hands[1][s.cartejouee];
        table_.startGlide(1, card);
        if (s.positionpli == 1)
            s.carteentame = card;
        cards_.trick[s.positionpli] = card;
    } else {
        table_.startGlide(s.joueur, cards_.hands[s.joueur][s.carteordi]);
    }
}

void GameFlow::cardArrived(int seat)
{
    const GameState& s = state_;
    const int slot = seat == 1 ? s.cartejouee : s.carteordi;
    // Read before the calls below take the card out of the hand; a bad seat or slot gives card 0.
    const int card = validSlot(slot) && seat >= 1 && seat <= 4 ? cards_.hands[seat][slot] : 0;
    if (seat >= 0 && seat <= 4)
        trace_.add(texts().played[seat][card]);
    else
        trace_.add(QStringLiteral("Joueur ") + QString::number(seat) + QStringLiteral(" a joué ")
                   + QString::fromStdString(cardName(card)));
    if (seat == 1)
        finanimjoueur1();
    else
        finanimjoueurs2a4();
}

void GameFlow::finanimjoueur1()
{
    GameState& s = state_;
    trace_.add(texts().glideEndSeat1);
    table_.setGlideTimer(false);
    table_.sauvefond();
    if (validSlot(s.cartejouee))
        cards_.hands[1][s.cartejouee] = 0;
    // Allows the human to play again. cartearrivee needs no change, because the turn loop
    // recognises this case by joueur being 1.
    s.cartejouee = 0;
    table_.soncarte();
    jeuencours();
}

void GameFlow::finanimjoueurs2a4()
{
    GameState& s = state_;
    table_.sauvefond();
    if (s.joueur >= 1 && s.joueur <= 4 && validSlot(s.carteordi))
        cards_.hands[s.joueur][s.carteordi] = 0;
    table_.setGlideTimer(false);
    // Tells the turn loop that this seat has played; without it the loop would choose a second
    // card for the same seat.
    s.cartearrivee = 1;
    table_.soncarte();
    trace_.add(texts().glideEndSeats2to4);
    jeuencours();
}

void GameFlow::arrowFinished()
{
    Running running(*this);
    GameState& s = state_;
    s.sautetour = true;
    rammasse();
    // nbcartesmain drops by one per trick, from 8, and reaches 0 after the last trick of the deal.
    if (s.nbcartesmain != 0) {
        jeuencours();
        return;
    }
    s.etatprise = 0;
    s.donnefinie = true;
    s.positionpli = 1;
    // Shown before trump is cleared, since the count needs the trump suit. findepartie is read
    // only after it, so that the result of the count is seen.
    windows_.showScoreSheet();
    cards_.trump = 0;
    // Left set, it would skip a hand-over in the new deal: if the human led, his first card would
    // land and the turn would stay with him.
    s.sautetour = false;
    if (s.findepartie) {
        s.findepartie = false;
        cards_.clearTrick();
        if (windows_.notice(QStringLiteral("    Fin de la Partie    ")) == 1)
            table_.AproposdeKorvane1Click();
        return;
    }
    // Keeps the pack and the dealer if a new game is asked for later. The next deal then gathers
    // the won piles, as etatprise is 0.
    s.partieencours = true;
    Battre1Click();
}

// ---------------------------------------------------------------------------
// Advice and announcements

void GameFlow::GradBtn8Click()
{
    if (depth_ > 0) {
        pending_.push_back([this] { GradBtn8Click(); });
        return;
    }
    table_.PlayClouc();
    if (state_.joueur != 1)
        return;
    // The computer's own chooser is run for seat 1. It answers in carteordi, not cartejouee, so
    // nothing is played, and each computer turn chooses afresh before using that field.
    ordinateurreflechis(cards_, state_, trace_);
    const int card = validSlot(state_.carteordi) ? cards_.hands[1][state_.carteordi] : 0;
    // Index 0 is the text without a card, used when no valid card was found.
    bar_.setAdvice(texts().advice[isCard(card) ? card : 0]);
}

// Looks first for a carré and then for a sequence, so one seat can add two lines to the list.
// Battre1Click() empties the list before it goes through the seats.
void GameFlow::annoncesjoueur(int seat)
{
    if (!options_.announcementsOn())
        return;
    bar_.clearMessages();
    Annonce a;
    cherchecarre(cards_, seat, a);
    if (!a.texte.isEmpty())
        bar_.addAnnouncement(announcementLine(seat, a));
    cherchesuite(cards_, seat, a);
    if (!a.texte.isEmpty())
        bar_.addAnnouncement(announcementLine(seat, a));
}

} // namespace korvane
