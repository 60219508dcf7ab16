/*
 * Scores a computer seat's hand for a proposed trump and takes when the score m is strictly above
 * the threshold. The first round judges the turned card's suit; the second tries the other suits
 * in order and stops at the first that passes, even if a later one would score higher. Both reward
 * trumps, aces, seat position and belote, charge for lone tens, and share takeDetails for the
 * closing lines of a take. Card values depend on cards.trump, so it must hold the suit being
 * judged before the jack and nine are looked up. The fixed trace texts live in one BidLines object
 * built on first use.
 */
#include "game/bid_evaluation.h"

namespace korvane {

namespace {

QString num(int n) { return QString::number(n); }

// Seats run from 1, so the seat is shifted to 0 before the modulo and back after it: with four
// seats, one step after seat 4 is (3 + 1) % 4 + 1 = 1.
int seatAfter(int seat, int steps) { return (seat - 1 + steps) % kSeats + 1; }

// Lines that end with " Pts sur " and the take value, which is a setting: built
// anew when it changes.
class ValueLines {
public:
    explicit ValueLines(QString before) : before_(std::move(before)) {}
    // Const for its callers, yet it rebuilds the mutable cache when the threshold differs from the
    // last one. The cache has no lock, so calls must not overlap between threads.
    QString operator()(int m, int threshold) const
    {
        if (threshold != builtFor_) {
            builtFor_ = threshold;
            lines_ = NumberedLines(before_, QStringLiteral(" Pts sur ") + num(threshold));
        }
        return lines_(m);
    }

private:
    QString before_;
    mutable int builtFor_ = -1;
    mutable NumberedLines lines_{QString()};
};

// The lines written at every evaluation, built once (see NumberedLines).
struct BidLines {
    NumberedLines beforeTrumpPoints{QStringLiteral("Avant points par atout    m vaut")};
    NumberedLines beforeAcePoints{QStringLiteral("Avant points par as    m vaut")};
    NumberedLines beforeSeatBonus{QStringLiteral("Avant points par pissee  m vaut")};
    NumberedLines beforeJack{QStringLiteral("Avant Recherche du 20    m vaut")};
    NumberedLines beforeNine{QStringLiteral("Avant Recherche du 14    m vaut")};
    NumberedLines beforeLoneTens{QStringLiteral("Avant retrait pts 10 secs    m vaut")};
    NumberedLines beforeBelote{QStringLiteral("Avant ajout belote   m vaut")};
    NumberedLines beforeGayes{QStringLiteral("Avant retrait pts gayes    m vaut")};
    // The two tables are indexed in opposite orders: suit then seat here, seat then suit in
    // loneTen.
    QString suitEvaluated[5][5]; // "A Couleur " + suit name + " JoueurEvalué" + seat
    QString loneTen[5][5];       // seat + "J ai un 10 sec. " + " couleur " + suit
    NumberedLines evaluation[5]{
        // "Joueur " + seat + " Evaluation " + m
        NumberedLines(QStringLiteral("Joueur 0 Evaluation ")), NumberedLines(QStringLiteral("Joueur 1 Evaluation ")),
        NumberedLines(QStringLiteral("Joueur 2 Evaluation ")), NumberedLines(QStringLiteral("Joueur 3 Evaluation ")),
        NumberedLines(QStringLiteral("Joueur 4 Evaluation "))};

    ValueLines decision{QStringLiteral("Avant decision de prise    m vaut")};
    // The take lines.
    ValueLines handRating{QStringLiteral("Je note mon jeu à ")};
    NumberedLines trumpCount{QStringLiteral(" Premier tour j ai "), QStringLiteral(" Atouts a cette couleur")};
    NumberedLines handPointsTaking{QStringLiteral("Points en main en prenant ")};
    NumberedLines aceCount{QStringLiteral("Nombre d as ")};
    NumberedLines iAmSeat{QStringLiteral("Je suis le joueur ")};
    NumberedLines gayesCount{QStringLiteral("J ai "), QStringLiteral(" gayes")};
    QString takingIn[5] = {QString(), QStringLiteral("En Prenant a coeur"), QStringLiteral("En Prenant a carreau"),
                           QStringLiteral("En Prenant a pique"), QStringLiteral("En Prenant a trefle")};
    QString trumpConsidered[5];       // "Atout envisagé" + suit name (first round)
    QString trumpConsideredSecond[5]; // "Atout envisagé " + suit name (second round)

    BidLines()
    {
        // Index 0 is filled too, so a suit or seat of 0 still finds a text; callers test for 0 to
        // 4 before using these tables.
        for (int suit = 0; suit <= 4; ++suit)
            for (int seat = 0; seat <= 4; ++seat) {
                suitEvaluated[suit][seat] = QStringLiteral("A Couleur ") + QString::fromStdString(suitName(suit))
                                            + QStringLiteral(" JoueurEvalué") + num(seat);
                loneTen[seat][suit] = num(seat) + QStringLiteral("J ai un 10 sec. ") + QStringLiteral(" couleur ")
                                      + num(suit);
            }
        for (int suit = 0; suit <= 4; ++suit) {
            trumpConsidered[suit] = QStringLiteral("Atout envisagé") + QString::fromStdString(suitName(suit));
            trumpConsideredSecond[suit] = QStringLiteral("Atout envisagé ") + QString::fromStdString(suitName(suit));
        }
    }
};

const BidLines& lines()
{
    static const BidLines l;
    return l;
}

// Plain tens alone in their suit, among the five dealt cards.
int loneTens(const CardModel& cards, int seat, int proposed, TraceList* trace)
{
    int n = 0;
    for (int slot = 1; slot <= 5; ++slot) {
        const int c = cards.hands[seat][slot];
        // The ten of the proposed suit is worth 10 as well, hence the separate suit test: it
        // counts as a trump, not as a weakness.
        if (c == 0 || cards.cardPoints(c) != 10 || suitOf(c) == proposed)
            continue;
        if (cards.countSuit(seat, suitOf(c)) != 1)
            continue;
        // The first round passes no trace list and gets only the count; the second passes one and
        // gets a line for each lone ten.
        if (trace) {
            const int suit = suitOf(c);
            trace->add(seat >= 0 && seat <= 4 && suit >= 0 && suit <= 4
                           ? lines().loneTen[seat][suit]
                           : num(seat) + QStringLiteral("J ai un 10 sec. ") + QStringLiteral(" couleur ") + num(suit));
        }
        ++n;
    }
    return n;
}

// Lines 5 to 12 of the take lines, shared by both rounds.
void takeDetails(const CardModel& cards, int seat, int suit, int m, int threshold, int turnedCard, TraceList& trace)
{
    // suit indexes takingIn without a check, so it must lie between 0 and 4.
    const BidLines& l = lines();
    trace.add(l.handRating(m, threshold));
    trace.add(l.takingIn[suit]);
    // The bands are above 75, 69 to 75, and below 69. They don't move with the threshold, so a low
    // threshold can give a take that is described as weak.
    if (m > 75)
        trace.add(QStringLiteral("J ai un jeu exellent "));
    else if (m >= 69)
        trace.add(QStringLiteral("J ai un jeu cool "));
    else
        trace.add(QStringLiteral("J ai un jeu faible "));
    // When a suit is given, a result of 5 from cardsWithPoints is read as "the seat holds that
    // card". With suit 0, as for the aces below, the result is used as a count.
    if (cards.cardsWithPoints(seat, 20, suit) == 5)
        trace.add(QStringLiteral("j ai le 2O "));
    if (cards.cardsWithPoints(seat, 14, suit) == 5)
        trace.add(QStringLiteral("j ai le 14 "));
    trace.add(l.trumpCount(cards.countSuit(seat, suit)));
    trace.add(l.handPointsTaking(cards.handPointsWithCard(seat, turnedCard)));
    trace.add(l.aceCount(cards.cardsWithPoints(seat, 11, 0)));
}

} // namespace

bool evaluepremiertour(CardModel& cards, const GameState& state, int seat, int threshold, TraceList& trace)
{
    // The turned card is the trump proposed: the caller has put it in cards.trump.
    const int turned = cards.trump;
    const int p = suitOf(turned);

    int m = 20 * cards.countSuit(seat, p);
    m += 12 * cards.cardsWithPoints(seat, 11, 0);
    // The bonus goes to the seat two steps after quidonne here, but one step after it in the
    // second round. With quidonne 3, that is seat 1 now and seat 4 later.
    if (seat == seatAfter(state.quidonne, 2)) {
        m += 10;
        trace.add(QStringLiteral("Je suis sous la pisee"));
    }
    // Holding or missing the card moves the score either way, so the jack makes a difference of 60
    // points and the nine one of 10.
    m += cards.cardsWithPoints(seat, 20, p) == 5 ? 30 : -30;
    m += cards.cardsWithPoints(seat, 14, p) == 5 ? 5 : -5;
    m -= 5 * loneTens(cards, seat, p, nullptr);
    if (cards.holdsBelote(seat, p)) {
        trace.add(QStringLiteral("J ai Belote et RE"));
        m += 40;
    }
    // Gayes: plain cards worth nothing. One is always counted against the hand.
    int g = 0;
    for (int slot = 1; slot <= kSlots; ++slot) {
        const int c = cards.hands[seat][slot];
        if (c != 0 && suitOf(c) != p && cards.cardPoints(c) == 0)
            ++g;
    }
    // Two gayes cost 15 * 3 = 45, and a hand without any still loses 15. The take line further
    // down reports g without the extra one.
    m -= 15 * (g + 1);
    if (seat >= 0 && seat <= 4)
        trace.add(lines().evaluation[seat](m));
    else
        trace.add(QStringLiteral("Joueur ") + num(seat) + QStringLiteral(" Evaluation ") + num(m));

    // A score equal to the threshold is a pass. The evaluation line has been written by then, the
    // take lines have not.
    if (m <= threshold)
        return false;
    const BidLines& l = lines();
    trace.add(QStringLiteral("PREMIER TOUR"));
    trace.add(l.iAmSeat(seat));
    trace.add(l.gayesCount(g));
    trace.add(p >= 0 && p <= 4 ? l.trumpConsidered[p]
                               : QStringLiteral("Atout envisagé") + QString::fromStdString(suitName(p)));
    takeDetails(cards, seat, p, m, threshold, turned, trace);
    return true;
}

int evaluedeuxiemetour(CardModel& cards, GameState& state, int turnedCard, int seat, int threshold, TraceList& trace)
{
    const int turnedSuit = suitOf(turnedCard);
    const BidLines& l = lines();
    for (int c = 1; c <= 4; ++c) {
        if (c == turnedSuit)
            continue;
        if (seat >= 0 && seat <= 4)
            trace.add(l.suitEvaluated[c][seat]);
        else
            trace.add(QStringLiteral("A Couleur ") + QString::fromStdString(suitName(c))
                      + QStringLiteral(" JoueurEvalué") + num(seat));
        // Each suit starts again from 0. Three cards of the suit, one ace, the jack and no nine
        // give 60 + 12 + 30 - 5 = 97 before the seat bonus, lone tens and belote.
        int m = 0;
        trace.add(l.beforeTrumpPoints(m));
        m += 20 * cards.countSuit(seat, c);
        trace.add(l.beforeAcePoints(m));
        m += 12 * cards.cardsWithPoints(seat, 11, 0);
        trace.add(l.beforeSeatBonus(m));
        if (seat == seatAfter(state.quidonne, 1)) {
            m += 10;
            trace.add(QStringLiteral("Je suis sous la pisee"));
        }
        // Must come before the jack and nine lookups, as these cards are worth 20 and 14 only in
        // the trump suit. The ace count above can precede it because an ace is worth 11 in trump
        // and plain suits alike.
        cards.trump = c * 8 - 6;
        trace.add(l.beforeJack(m));
        m += cards.cardsWithPoints(seat, 20, c) == 5 ? 30 : -30;
        trace.add(l.beforeNine(m));
        m += cards.cardsWithPoints(seat, 14, c) == 5 ? 5 : -5;
        trace.add(l.beforeLoneTens(m));
        m -= 5 * loneTens(cards, seat, c, &trace);
        trace.add(l.beforeBelote(m));
        if (cards.holdsBelote(seat, c)) {
            trace.add(QStringLiteral("J ai Belote et RE"));
            m += 40;
        }
        trace.add(l.beforeGayes(m));
        trace.add(l.decision(m, threshold));
        // The first suit above the threshold ends the search, so suit order decides between two
        // good suits.
        if (m > threshold) {
            trace.add(QStringLiteral("PRISE AU DEUXIEME TOUR CONFIRMEE"));
            trace.add(l.iAmSeat(seat));
            trace.add(l.gayesCount(0));
            trace.add(l.trumpConsideredSecond[c]);
            takeDetails(cards, seat, c, m, threshold, turnedCard, trace);
            state.etatprise = 1;
            return c * 8 - 6;
        }
    }
    return 0;
}

} // namespace korvane
