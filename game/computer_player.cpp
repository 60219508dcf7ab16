/*
 * Picks one card for a computer seat by running through ordered groups of rules, where the first
 * rule that finds a card ends the choice. A Chooser is built for a single decision: its
 * constructor works out the trick's winner, the partner and the trump count, then run() goes to
 * lead() or follow() by trick position. The result is a slot number in state.carteordi, and the
 * hand itself is not changed. State also links decisions: a call registered while following is
 * answered when the partner leads, and the plusdatout marks influence whether trumps are drawn.
 * Reordering the groups changes how the seat plays.
 */
#include "game/computer_player.h"

namespace korvane {

namespace {

QString num(int n) { return QString::number(n); }

// The lines that carry a suit, a seat or a count, built once (see NumberedLines).
struct PlayerLines {
    QString trumpWhenVoid[5];           // "Couper je n'ai pas de " + suit name
    QString trumpPastHigh[5];           // "Couper en passant les gros je n'ai pas de " + suit name
    QString trumpPastHighWithMaster[5]; // "Couper en passant les gros mais jai du maitre, je n'ai pas de " + suit name
    QString takerIs[5];                 // "le preneur est le joueur " + seat
    QString outOfTrumps[5];             // seat + " pisse"
    NumberedLines trumpsOut{QStringLiteral("atouts encore dehors")};
    NumberedLines trumpsAccounted{QStringLiteral("OK atouts main + plis+ passe = ")};
    // Filled in suit order by the constructor, so position s holds the line for suit s.
    std::vector<NumberedLines> longSuit; // "joue une carte sur ma longue" + count + " coul " + suit

    PlayerLines()
    {
        for (int i = 0; i <= 4; ++i) {
            const QString suit = QString::fromStdString(suitName(i));
            trumpWhenVoid[i] = QStringLiteral("Couper je n'ai pas de ") + suit;
            trumpPastHigh[i] = QStringLiteral("Couper en passant les gros je n'ai pas de ") + suit;
            trumpPastHighWithMaster[i] = QStringLiteral(
                                             "Couper en passant les gros mais jai du maitre, je n'ai pas de ")
                                         + suit;
            takerIs[i] = QStringLiteral("le preneur est le joueur ") + num(i);
            outOfTrumps[i] = num(i) + QStringLiteral(" pisse");
            longSuit.emplace_back(QStringLiteral("joue une carte sur ma longue"), QStringLiteral(" coul ") + num(i));
        }
    }
};

const PlayerLines& lines()
{
    static const PlayerLines l;
    return l;
}

bool inTable(int i) { return i >= 0 && i <= 4; }

// One choice in the making: the quantities worked out at entry and the search helpers.
class Chooser {
public:
    Chooser(const CardModel& cards, GameState& state, TraceList& trace)
        : c_(cards), st_(state), trace_(trace), me_(state.joueur)
    {
        // me_ indexes the levels here and the hands later, so the seat must have been checked
        // before a Chooser is built.
        level_ = st_.niveaux[me_];
        trumpSuit_ = c_.trumpSuit();
        // Trumps of earlier tricks plus those on the table. nbatoutsjoues must not yet include the
        // current trick, or its trumps would count twice.
        trumpsSeen_ = st_.nbatoutsjoues;
        for (int pos = 1; pos <= 4; ++pos)
            if (c_.trick[pos] != 0 && suitOf(c_.trick[pos]) == trumpSuit_)
                ++trumpsSeen_;
        led_ = suitOf(st_.carteentame);
        // Partners sit two seats apart: seat 1 gives 3, seat 4 gives 2.
        partner_ = me_ + 2 > 4 ? me_ - 2 : me_ + 2;
        winPos_ = c_.trickWinnerPosition();
        winning_ = c_.trick[winPos_];
        // Turns the winner's trick position into a seat by counting back from this seat's own
        // position. Seat 1 playing third with position 2 winning gives 1 - 3 + 2 = 0, which wraps
        // to seat 4.
        winningSeat_ = me_ - st_.positionpli + winPos_;
        if (winningSeat_ < 1)
            winningSeat_ += 4;
        ownTrumps_ = c_.countSuit(me_, trumpSuit_);
        onlyTrumps_ = ownTrumps_ == st_.nbcartesmain;
    }

    void run()
    {
        if (opponentsOfTakerMarked() == 2)
            trace_.add(QStringLiteral("yen a un qui pisse"));
        if (st_.positionpli == 1)
            lead();
        else
            follow();
    }

private:
    const CardModel& c_;
    GameState& st_;
    TraceList& trace_;
    int me_;
    int level_ = 0, trumpSuit_ = 0, trumpsSeen_ = 0, led_ = 0, partner_ = 0;
    int winPos_ = 1, winning_ = 0, winningSeat_ = 0, ownTrumps_ = 0;
    // partnerMaster_ is set by Group 1 of follow() and keeps Groups 2 and 3 from trumping a trick
    // the partner is winning.
    bool onlyTrumps_ = false, partnerMaster_ = false;

    int card(int slot) const { return c_.hands[me_][slot]; }
    bool isTrump(int cd) const { return cd != 0 && suitOf(cd) == trumpSuit_; }
    int points(int cd) const { return c_.cardPoints(cd); }

    // First slot (or last, searching down) whose card meets the test; 0 when none.
    template <typename Test> int find(const Test& test, bool down = false) const
    {
        // Matches are taken in slot order, not by strength, so the direction of the search matters
        // when several cards qualify.
        for (int i = 1; i <= kSlots; ++i) {
            const int slot = down ? kSlots + 1 - i : i;
            const int cd = card(slot);
            if (cd != 0 && test(cd))
                return slot;
        }
        return 0;
    }

    // Slot 0 means the search found nothing: state and trace stay untouched, and false lets the
    // caller go on to its next rule.
    bool choose(int slot, const QString& line)
    {
        if (slot == 0)
            return false;
        st_.carteordi = slot;
        trace_.add(line);
        return true;
    }

    int opponentsOfTakerMarked() const
    {
        // The taker's opponents are the two seats of the other parity: 2 and 4 for taker 3.
        // Without a taker the answer is 0, which lead() would read as nobody marked, so it checks
        // the taker first.
        int a = 0, b = 0;
        if (st_.quiprend == 1 || st_.quiprend == 3) {
            a = 2;
            b = 4;
        } else if (st_.quiprend == 2 || st_.quiprend == 4) {
            a = 1;
            b = 3;
        } else {
            return 0;
        }
        return (st_.plusdatout[a] ? 1 : 0) + (st_.plusdatout[b] ? 1 : 0);
    }

    // ---- following a lead ----

    void follow()
    {
        const int inTrick = c_.cardsInTrick();
        const bool holdsLed = c_.holdsSuit(me_, led_);
        const PlayerLines& l = lines();
        // The fallback text must match the table's own wording, since it replaces the table when
        // led_ is outside 0 to 4.
        auto ledLine = [this](const QString(&table)[5], const char* start) {
            return inTable(led_) ? table[led_] : QString::fromUtf8(start) + QString::fromStdString(suitName(led_));
        };

        // Group 1: the partner wins and the seat cannot follow.
        if (!onlyTrumps_ && led_ != trumpSuit_ && !holdsLed
            && ((winPos_ == 1 && inTrick == 2) || (winPos_ == 2 && inTrick == 3))) {
            // The partner played two positions earlier, so position 1 winning with two cards down,
            // or position 2 with three, means the trick is the partner's. If no discard below
            // fits, the choice falls through to the later groups.
            partnerMaster_ = true;
            if (st_.positionpli == 4
                && choose(find([&](int cd) { return points(cd) == 10 && c_.countSuit(me_, suitOf(cd)) == 1; }),
                          QStringLiteral("jouer 10 sec")))
                return;
            for (int slot = 1; slot <= kSlots; ++slot) {
                const int as = card(slot);
                if (as == 0 || isTrump(as) || points(as) != 11)
                    continue;
                // The call needs a worthless card beside the ace: that card is played and the ace
                // stays in hand. The seat and suit are stored so that Group 2 of lead() can bring
                // the suit back.
                const int low = find([&](int cd) { return suitOf(cd) == suitOf(as) && points(cd) == 0; });
                if (low != 0) {
                    st_.appeljoueur = static_cast<Byte>(me_);
                    st_.appelcouleur = static_cast<Byte>(suitOf(as));
                    choose(low, QStringLiteral("faire un appel"));
                    return;
                }
            }
            // Throwing the single card of a plain suit leaves the seat void there, which is useful
            // only while it still has a trump to cut with.
            if (ownTrumps_ >= 1) {
                for (int s = 1; s <= 4; ++s) {
                    if (s == trumpSuit_ || c_.countSuit(me_, s) != 1)
                        continue;
                    choose(find([&](int cd) { return suitOf(cd) == s; }), QStringLiteral("Se defausser"));
                    return;
                }
            }
        }

        // Group 2: over-trumping.
        if (!partnerMaster_ && (led_ == trumpSuit_ || (isTrump(winning_) && !holdsLed))) {
            // The last player skips this rule: nobody can overtake a higher trump after it, so the
            // master need not be spent on purpose.
            if (st_.positionpli != 4
                && choose(find([&](int cd) { return isTrump(cd) && c_.isMasterCard(cd); }),
                          QStringLiteral("monter avec atout maitre")))
                return;
            // Trump strength is compared by points: over a winning nine at 14, only the jack at 20
            // qualifies.
            if (choose(find([&](int cd) { return isTrump(cd) && points(cd) > points(winning_); }),
                       QStringLiteral("monter à l atout")))
                return;
            // Nothing beats the trump jack, so when the partner holds the trick with it the first
            // trump found is enough.
            if (points(winning_) == 20 && winningSeat_ == partner_
                && choose(find([&](int cd) { return isTrump(cd); }), QStringLiteral("jouer atout plus faible")))
                return;
        }

        // Group 3: trumping when void.
        if (!partnerMaster_ && !holdsLed) {
            // With two trumps left, the nine is played while the jack is still to be feared,
            // rather than risk losing it later. A winning jack rules this out, as the nine would
            // be lost at once.
            if (ownTrumps_ == 2 && points(winning_) != 20 && led_ != trumpSuit_
                && choose(find([&](int cd) { return isTrump(cd) && points(cd) == 14 && !c_.isMasterCard(cd); }),
                          QStringLiteral("sauver le 14")))
                return;
            // Without the trump jack and with the partner as taker, the hand is searched from the
            // first slot. Otherwise it is searched from the last slot, first for a trump that is
            // not master, so a master goes only when no other trump is left.
            if (!c_.withPointsInHand(me_, 20, trumpSuit_) && st_.quiprend == partner_) {
                if (choose(find([&](int cd) { return isTrump(cd); }),
                           ledLine(l.trumpWhenVoid, "Couper je n'ai pas de ")))
                    return;
            } else {
                if (choose(find([&](int cd) { return isTrump(cd) && !c_.isMasterCard(cd); }, true),
                           ledLine(l.trumpPastHigh, "Couper en passant les gros je n'ai pas de ")))
                    return;
                if (choose(find([&](int cd) { return isTrump(cd); }, true),
                           ledLine(l.trumpPastHighWithMaster,
                                   "Couper en passant les gros mais jai du maitre, je n'ai pas de ")))
                    return;
            }
        }

        // Group 4: a plain suit led.
        if (led_ != trumpSuit_) {
            // Suits are blocks of eight cards with the ace last, so these four numbers are the
            // aces.
            const bool winningAs = winning_ == 8 || winning_ == 16 || winning_ == 24 || winning_ == 32;
            if (!onlyTrumps_ && (st_.positionpli == 3 || st_.positionpli == 4) && winningSeat_ == partner_
                && (isTrump(winning_) || winningAs)) {
                // Fewer than eight trumps accounted for means some are in other hands. If the
                // other side may hold them, the ace or ten is put on the partner's trick now,
                // before it can be cut later. With 2 in hand and 3 seen, 3 are still out.
                if (ownTrumps_ + trumpsSeen_ < 8 && st_.quiprend != me_ && st_.quiprend != partner_) {
                    if (choose(find([&](int cd) { return suitOf(cd) == led_ && points(cd) == 11; }),
                               QStringLiteral("se débarrasser de l as ")))
                        return;
                    if (choose(find([&](int cd) { return suitOf(cd) == led_ && points(cd) == 10; }),
                               QStringLiteral("se débarrasser du 10 ")))
                        return;
                }
                // In a plain suit these values are the king, queen and jack: points for the
                // partner without giving up the ace or ten.
                if (choose(find([&](int cd) {
                               const int p = points(cd);
                               return suitOf(cd) == led_ && (p == 4 || p == 3 || p == 2);
                           }),
                           QStringLiteral("donner points au part.")))
                    return;
            }
            if (level_ > 1) {
                // As last player, a card worth at least the winning one is accepted without being
                // master. Over a king at 4 that leaves the ace, because a seat holding the ten
                // skips this rule.
                if (st_.positionpli == 4 && !isTrump(winning_) && c_.cardsWithPoints(me_, 10, led_) != 5
                    && choose(find([&](int cd) { return suitOf(cd) == led_ && points(cd) >= points(winning_); }),
                              QStringLiteral("ferme la pli et j ai pas le dix")))
                    return;
                for (int slot = 1; slot <= kSlots; ++slot) {
                    const int cd = card(slot);
                    if (cd == 0 || suitOf(cd) != led_ || !c_.isMasterCard(cd))
                        continue;
                    trace_.add(QStringLiteral("placer une carte maitre"));
                    // The answer is the same for every slot, so once the trick has been cut no
                    // master card is placed and the choice passes to Group 5.
                    if (c_.trickHasTrump()) {
                        trace_.add(QStringLiteral("non quelqun  a coupe"));
                        continue;
                    }
                    st_.carteordi = slot;
                    return;
                }
            }
        }

        // Group 5: last resorts.
        const int cheap = c_.cheapestCardSlot(me_, led_);
        // kNoSlot is this search's own "nothing found" value, so it is tested here instead of
        // relying on the 0 that choose() refuses.
        if (cheap != CardModel::kNoSlot) {
            choose(cheap, QStringLiteral("fourni une petite carte"));
            return;
        }
        if (me_ >= 2 && me_ <= 4)
            st_.plusdatout[me_] = true;
        trace_.add(QStringLiteral("impossible fournir, joue petite C."));
        st_.carteordi = c_.cheapestCardSlot(me_, 0);
    }

    // ---- leading a trick ----

    void lead()
    {
        // Group 1: drawing trumps when the side took.
        const int taker = st_.quiprend;
        if (taker != 0 && (taker == me_ || taker == partner_)) {
            const PlayerLines& l = lines();
            trace_.add(inTable(taker) ? l.takerIs[taker] : QStringLiteral("le preneur est le joueur ") + num(taker));
            trace_.add(taker == me_ ? QStringLiteral("Je suis le preneur") : QStringLiteral("Je suis le partenaire"));
            // A single marked opponent is enough to stop the drawing of trumps below.
            const bool opponentsClear = opponentsOfTakerMarked() == 0;
            for (int s = 1; s <= 4; ++s)
                if (st_.plusdatout[s])
                    trace_.add(l.outOfTrumps[s]);
            if (opponentsClear)
                trace_.add(QStringLiteral("Les adversaires ne pissent pas encore"));
            // The deck has eight trumps. With 4 in hand and 2 already played, 6 are accounted for
            // and 2 are out; at 8 there is nothing left to draw.
            const int accounted = ownTrumps_ + trumpsSeen_;
            trace_.add(l.trumpsOut(8 - accounted));
            if (accounted < 8 && opponentsClear) {
                trace_.add(l.trumpsAccounted(accounted));
                if (choose(find([&](int cd) { return isTrump(cd) && c_.isMasterCard(cd); }),
                           QStringLiteral("jouer un atout maitre")))
                    return;
                // Guards the lookup below, which needs a trump in hand to read its points.
                if (ownTrumps_ > 0) {
                    trace_.add(QStringLiteral("Il faut faire un tour d atout"));
                    const int w = c_.firstTrumpSlot(me_);
                    // The partner helps only early, with fewer than two trumps seen, and keeps
                    // back a first trump worth 14 or more. The taker has neither limit. A partner
                    // who fails the test goes on to the next groups.
                    if (taker == partner_ && trumpsSeen_ < 2 && points(card(w)) < 14) {
                        choose(w, QStringLiteral("partenaire : jouer un A. pas maitre si "));
                        return;
                    }
                    if (taker == me_) {
                        choose(w, QStringLiteral("Preneur fais un tour d atout "));
                        return;
                    }
                }
            }
        }

        // Group 2: answering the partner's call.
        if (st_.appeljoueur != 0 && st_.appeljoueur == partner_) {
            static const char* const answers[5] = {"", "reponse à un appel a coeur", "reponse à un appel a carreau",
                                                   "reponse à un appel a pique", "reponse à un appel a trefle"};
            const int called = st_.appelcouleur;
            const bool valid = called >= 1 && called <= 4;
            // called * 8 is the ace of the called suit; holding it means the caller cannot have
            // it, so the call is not followed. Tens and aces are also kept out of the answer.
            if (valid && !c_.cardInHand(me_, called * 8)
                && choose(find([&](int cd) { return suitOf(cd) == called && !isTrump(cd) && points(cd) < 10; }),
                          QString::fromUtf8(answers[called])))
                return;
            // Reached when the call could not be answered. A successful answer returns earlier and
            // leaves the call registered.
            st_.appelcouleur = 0;
            st_.appeljoueur = 0;
        }

        // Group 3: a master card or the long suit, above the lowest level.
        if (level_ > 1) {
            if (choose(find([&](int cd) { return !isTrump(cd) && c_.isMasterCard(cd); }),
                       QStringLiteral("jouer une carte maitre 1er Tour")))
                return;
            const int s = c_.longestPlainSuit(me_);
            const int n = c_.countSuit(me_, s);
            // With two cards or fewer the suit is not long enough, and the choice drops to Group
            // 4, where level 1 seats arrive directly.
            if (n > 2) {
                const QString line = inTable(s) ? lines().longSuit[static_cast<std::size_t>(s)](n)
                                                : QStringLiteral("joue une carte sur ma longue") + num(n)
                                                      + QStringLiteral(" coul ") + num(s);
                choose(c_.cheapestCardSlot(me_, s), line);
                return;
            }
        }

        // Group 4: the cheapest card.
        st_.carteordi = c_.cheapestCardSlot(me_, 0);
        trace_.add(QStringLiteral("joue une carte non maitre"));
    }
};

} // namespace

void ordinateurreflechis(const CardModel& cards, GameState& state, TraceList& trace)
{
    // Must precede the Chooser, whose constructor uses the seat as an index.
    if (state.joueur < 1 || state.joueur > kSeats) {
        state.carteordi = 0; // nobody to choose for
        return;
    }
    // A new object for each decision, so partnerMaster_ and the counts never carry over from an
    // earlier card.
    Chooser(cards, state, trace).run();
}

} // namespace korvane
