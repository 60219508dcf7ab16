#include "game/rules_of_play.h"

namespace korvane {

namespace {

const QString kMustChooseCard = QStringLiteral("Vous devez choisir une carte");
const QString kMustTrumpHigher = QStringLiteral("Vous devez monter à l'atout");
const QString kMustTrump = QStringLiteral("Vous devez couper");
const QString kMustFollowSuit = QStringLiteral("Vous devez fournir la couleur demandée");

bool isTrumpCard(const CardModel& cards, int card) { return card != 0 && suitOf(card) == cards.trumpSuit(); }

// The strongest trump of hand 1 beats the winning card on points. The hand keeps its
// trumps at the right end in rising strength, so the rightmost trump is the strongest.
bool overTrumpPossible(const CardModel& cards, int winning)
{
    for (int slot = kSlots; slot >= 1; --slot) {
        const int c = cards.hands[1][slot];
        if (isTrumpCard(cards, c))
            return cards.cardPoints(c) > cards.cardPoints(winning);
    }
    return false;
}

} // namespace

RuleVerdict rulesOfPlay(const CardModel& cards, GameState& state)
{
    const int slot = state.cartejouee;
    const int c = (slot >= 1 && slot <= kSlots) ? cards.hands[1][slot] : 0;
    if (!isCard(c))
        return {false, kMustChooseCard};
    if (state.positionpli == 1)
        return {true, QString()};

    const int led = suitOf(state.carteentame);
    const int t = cards.trumpSuit();
    const int w = cards.trick[cards.trickWinnerPosition()];
    const bool holdsLed = cards.holdsSuit(1, led);
    const bool holdsTrump = cards.holdsSuit(1, t);
    const bool cTrump = isTrumpCard(cards, c);
    const bool wTrump = isTrumpCard(cards, w);
    const bool canOverTrump = overTrumpPossible(cards, w);
    const int winPos = cards.trickWinnerPosition();

    bool accepted = false;
    bool mustOverTrump = false;

    if (suitOf(c) == led && led != t)
        accepted = true;
    if (!holdsLed && !holdsTrump) {
        accepted = true;
        state.plusdatout[1] = true;
    }
    if (state.positionpli == 4 && winPos == 2 && !holdsLed)
        accepted = true;
    if (state.positionpli == 3 && winPos == 1 && !holdsLed)
        accepted = true;
    if (cTrump) {
        if (!holdsLed && !wTrump) {
            accepted = true;
        } else if ((!holdsLed && wTrump) || led == t) {
            const int cp = cards.cardPoints(c), wp = cards.cardPoints(w);
            if ((cp == 0 && wp == 0) || !canOverTrump || cp > wp)
                accepted = true;
            else
                mustOverTrump = true;
        }
    }
    // The trump Sept may not go under a winning trump Huit while a higher trump is held.
    if (cTrump && wTrump && cards.cardPoints(c) == cards.cardPoints(w) && canOverTrump && rankOf(w) == kHuit
        && rankOf(c) == kSept) {
        accepted = false;
        mustOverTrump = true;
    }
    // Once out of trumps, every worthless card offered calls its suit.
    if (state.plusdatout[1] && cards.cardPoints(c) == 0) {
        state.appelcouleur = static_cast<Byte>(suitOf(c));
        state.appeljoueur = 1;
    }

    if (accepted)
        return {true, QString()};
    // Each message that applies replaces the one before.
    QString message;
    if (mustOverTrump)
        message = kMustTrumpHigher;
    if (!mustOverTrump && !holdsLed && holdsTrump)
        message = kMustTrump;
    if (suitOf(c) != led && holdsLed)
        message = kMustFollowSuit;
    return {false, message};
}

} // namespace korvane
