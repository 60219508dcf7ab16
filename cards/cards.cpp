/*
 * Holds the card tables and the operations on the positions of a deal. Points and strength are
 * looked up by rank in a plain or a trump table, and the trump field alone decides which, so the
 * same card changes value once trump is set. Trick winner, hand sorting, master card and cheapest
 * card all build on these two lookups. Card 0 means an empty place throughout, and the queries
 * check seat and card first because an index out of range aborts the program.
 */
#include "cards/cards.h"

#include <utility>

namespace korvane {

const char* const suitNames[5] = {"", "Coeur", "Carreau", "Pique", "Trèfle"};
const char* const suitNamesLower[5] = {"", "coeur", "carreau", "pique", "trèfle"};
const char* const rankNamesArticle[9] = {"",         "Le Sept", "Le Huit", "Le Neuf", "Le Dix",
                                         "Le Valet", "La Dame", "Le Roi",  "L'As"};
const char* const rankNames[9] = {"", "Sept", "Huit", "Neuf", "Dix", "Valet", "Dame", "Roi", "As"};
const int plainPoints[9] = {0, 0, 0, 0, 10, 2, 3, 4, 11};
// As trump the Valet rises from 2 to 20 points and the Neuf from 0 to 14; the other ranks keep
// their plain points.
const int trumpPoints[9] = {0, 0, 0, 14, 10, 20, 3, 4, 11};
const int plainStrength[9] = {0, 1, 2, 3, 7, 4, 5, 6, 8};
// The weakest trump (11) is above the strongest plain card (8), so one comparison of strengths
// settles trump against plain. Trick winner and hand sorting rely on this gap.
const int trumpStrength[9] = {0, 11, 12, 17, 15, 18, 13, 14, 16};

std::string suitName(int suit)
{
    if (suit >= 1 && suit <= 4)
        return suitNames[suit];
    return "Bug " + std::to_string(suit);
}

std::string cardName(int card)
{
    if (!isCard(card))
        return {};
    return std::string(rankNamesArticle[rankOf(card)]) + " de " + suitNamesLower[suitOf(card)];
}

std::string rankName(int card)
{
    if (!isCard(card))
        return {};
    return rankNames[rankOf(card)];
}

int CardModel::cardPoints(int card) const
{
    if (!isCard(card))
        return 0;
    return isTrump(card) ? trumpPoints[rankOf(card)] : plainPoints[rankOf(card)];
}

int CardModel::cardStrength(int card) const
{
    if (!isCard(card))
        return 0;
    return isTrump(card) ? trumpStrength[rankOf(card)] : plainStrength[rankOf(card)];
}

void CardModel::resetDeck()
{
    for (int i = 1; i <= kCards; ++i)
        deck[i] = static_cast<Card>(i);
}

// Makes 32 swaps of two random places in the pack as it stands. Both places may be the same, and
// some cards may never move, but no card is lost or doubled.
void CardModel::shuffleDeck(RandomSource& rng)
{
    for (int n = 0; n < 32; ++n) {
        const int a = rng.random(32) + 1;
        const int b = rng.random(32) + 1;
        std::swap(deck[a], deck[b]);
    }
}

void CardModel::clearDeck() { deck.fill(0); }

void CardModel::clearHands()
{
    for (int s = 1; s <= kSeats; ++s)
        for (int k = 1; k <= kSlots; ++k)
            hands[s][k] = 0;
}

void CardModel::clearTrick() { trick.fill(0); }

void CardModel::clearWonPiles()
{
    wonCardsNous.fill(0);
    wonCardsEux.fill(0);
}

// Returns the place in the trick, 1 to 4, not a seat. Cards that are neither trump nor of the led
// suit count 0. With pique as trump, the trick 8, 17, 4 gives strengths 8, 11 and 7, so place 2
// wins. An empty trick answers 1.
int CardModel::trickWinnerPosition() const
{
    int best = 0;
    int winner = 1;
    const int led = suitOf(trick[1]);
    for (int i = 1; i <= 4; ++i) {
        const int c = trick[i];
        const int s = suitOf(c);
        const int value = (c != 0 && (s == trumpSuit() || s == led)) ? cardStrength(c) : 0;
        if (value > best) {
            best = value;
            winner = i;
        }
    }
    return winner;
}

void CardModel::sortHands()
{
    for (int s = 1; s <= kSeats; ++s) {
        Hand& h = hands[s];
        // By card number; an empty slot stays put and nothing crosses it.
        for (bool swapped = true; swapped;) {
            swapped = false;
            for (int k = 1; k < kSlots; ++k) {
                if (h[k + 1] != 0 && h[k + 1] < h[k] && h[k] != 0) {
                    std::swap(h[k], h[k + 1]);
                    swapped = true;
                }
            }
        }
        if (trump <= 0)
            continue;
        // Trumps to the right in rising strength, past plain cards and empty slots.
        for (bool swapped = true; swapped;) {
            swapped = false;
            for (int k = 1; k < kSlots; ++k) {
                // Empty slots (0) and plain cards (at most 8) are weaker than any trump, so trumps
                // pass both. With coeur as trump, a hand of 3, 5 and 9 ends with 9 in slot 1, 3 in
                // slot 7 and 5 in slot 8.
                if (isTrump(h[k]) && cardStrength(h[k + 1]) < cardStrength(h[k])) {
                    std::swap(h[k], h[k + 1]);
                    swapped = true;
                }
            }
        }
    }
}

// Counts up to the first empty place. The test n < 4 must come first, since trick[5] would abort.
int CardModel::cardsInTrick() const
{
    int n = 0;
    while (n < 4 && trick[n + 1] != 0)
        ++n;
    return n;
}

bool CardModel::holdsSuit(int seat, int suit) const
{
    if (!validSeat(seat) || suit < 1 || suit > 4)
        return false;
    for (int k = 1; k <= kSlots; ++k)
        if (hands[seat][k] != 0 && suitOf(hands[seat][k]) == suit)
            return true;
    return false;
}

bool CardModel::cardInHand(int seat, int card) const { return slotOfCard(seat, card) != 0; }

int CardModel::slotOfCard(int seat, int card) const
{
    if (!validSeat(seat) || !isCard(card))
        return 0;
    for (int k = 1; k <= kSlots; ++k)
        if (hands[seat][k] == card)
            return k;
    return 0;
}

// Suit 0 counts the empty slots instead of cards.
int CardModel::countSuit(int seat, int suit) const
{
    if (!validSeat(seat))
        return 0;
    int n = 0;
    for (int k = 1; k <= kSlots; ++k) {
        const int c = hands[seat][k];
        if (suit == 0 ? c == 0 : (c != 0 && suitOf(c) == suit))
            ++n;
    }
    return n;
}

int CardModel::firstTrumpSlot(int seat) const
{
    if (!validSeat(seat))
        return 0;
    for (int k = 1; k <= kSlots; ++k)
        if (isTrump(hands[seat][k]))
            return k;
    return 0;
}

bool CardModel::trickHasTrump() const
{
    for (int i = 1; i <= 4; ++i)
        if (isTrump(trick[i]))
            return true;
    return false;
}

// Looks only in the won piles; a card lying in the current trick does not count as played.
bool CardModel::cardAlreadyPlayed(int card) const
{
    if (!isCard(card))
        return false;
    for (int i = 1; i <= kCards; ++i)
        if (wonCardsNous[i] == card || wonCardsEux[i] == card)
            return true;
    return false;
}

// True when every stronger card of the suit is in a won pile. The plain Dix of coeur becomes
// master once the As has been won; an As still in the trick or in the same hand prevents it. No
// card at all answers true.
bool CardModel::isMasterCard(int card) const
{
    if (!isCard(card))
        return true;
    const int strength = cardStrength(card);
    for (int c = 1; c <= kCards; ++c)
        if (suitOf(c) == suitOf(card) && cardStrength(c) > strength && !cardAlreadyPlayed(c))
            return false;
    return true;
}

// Each pass allows dearer cards, and the first slot that fits wins, so a plain Dame and Roi (3 and
// 4 points) share a pass and go by slot order. Suit 0 means any plain suit, with a fifth pass that
// accepts even a trump.
int CardModel::cheapestCardSlot(int seat, int suit) const
{
    if (!validSeat(seat) || suit < 0 || suit > 4)
        return kNoSlot;
    const int t = trumpSuit();
    const int limits[4] = {1, 3, 10, 1000}; // worth less than: 0 points, <3, <10, any
    const Hand& h = hands[seat];
    for (int pass = 0; pass < (suit == 0 ? 5 : 4); ++pass) {
        for (int k = 1; k <= kSlots; ++k) {
            const int c = h[k];
            if (c == 0)
                continue;
            if (pass == 4)
                return k; // any card
            const bool suitOk = suit == 0 ? suitOf(c) != t : suitOf(c) == suit;
            if (suitOk && cardPoints(c) < limits[pass])
                return k;
        }
    }
    return kNoSlot;
}

// On a tie the lowest suit number wins; a seat without plain cards gets the first suit that is not
// trump.
int CardModel::longestPlainSuit(int seat) const
{
    const int t = trumpSuit();
    int best = 0;
    for (int s = 1; s <= 4; ++s)
        if (s != t)
            best = maxOf(best, countSuit(seat, s));
    for (int s = 1; s <= 4; ++s)
        if (s != t && countSuit(seat, s) == best)
            return s;
    return 0;
}

bool CardModel::withPointsInHand(int seat, int points, int suit) const
{
    if (!validSeat(seat) || suit < 1 || suit > 4)
        return false;
    for (int k = 1; k <= kSlots; ++k) {
        const int c = hands[seat][k];
        if (c != 0 && suitOf(c) == suit && cardPoints(c) == points)
            return true;
    }
    return false;
}

// The result has two meanings: with a suit it is 5 for yes and 0 for no, with suit 0 it is the
// number of matching cards.
int CardModel::cardsWithPoints(int seat, int points, int suit) const
{
    if (!validSeat(seat))
        return 0;
    if (suit != 0)
        return withPointsInHand(seat, points, suit) ? 5 : 0;
    int n = 0;
    for (int k = 1; k <= kSlots; ++k) {
        const int c = hands[seat][k];
        if (c != 0 && cardPoints(c) == points)
            ++n;
    }
    return n;
}

// Adds only slots 1 to 5 to the given card, valued under the current trump.
int CardModel::handPointsWithCard(int seat, int card) const
{
    if (!validSeat(seat))
        return 0;
    int sum = cardPoints(card);
    for (int k = 1; k <= 5; ++k)
        sum += cardPoints(hands[seat][k]);
    return sum;
}

// Dame and Roi are worth 3 and 4 points in both tables, so the test holds whether or not the suit
// is trump. The 5 is the yes answer of cardsWithPoints.
bool CardModel::holdsBelote(int seat, int suit) const
{
    return cardsWithPoints(seat, 3, suit) == 5 && cardsWithPoints(seat, 4, suit) == 5;
}

} // namespace korvane
