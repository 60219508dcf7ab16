#pragma once
// Card numbering, names and values, and the card positions of one deal:
// pack, hands, trick, previous trick and won piles, with their queries.
#include <cstdint>
#include <string>

#include "cards/one_based.h"
#include "cards/random_source.h"

namespace korvane {

// 1..32 is a card, 0 no card. Card = (suit - 1) * 8 + rank.
using Card = std::uint8_t;
using Hand = OneBased<Card, 9>; // slots 1..8 are used; 9 stays empty

constexpr int kCards = 32;
constexpr int kSeats = 4;
constexpr int kSlots = 8;

// Suits: 1 coeur, 2 carreau, 3 pique, 4 trèfle. Ranks: 1 Sept ... 8 As.
constexpr int kCoeur = 1, kCarreau = 2, kPique = 3, kTrefle = 4;
constexpr int kSept = 1, kHuit = 2, kNeuf = 3, kDix = 4, kValet = 5, kDame = 6, kRoi = 7, kAs = 8;

constexpr bool isCard(int card) { return card >= 1 && card <= kCards; }
constexpr int suitOf(int card) { return isCard(card) ? (card - 1) / 8 + 1 : 0; }
constexpr int rankOf(int card) { return isCard(card) ? (card - 1) % 8 + 1 : 0; }
constexpr int cardOf(int suit, int rank) { return (suit - 1) * 8 + rank; }
constexpr int maxOf(int a, int b) { return a > b ? a : b; }

extern const char* const suitNames[5];      // index 1..4, capitalised
extern const char* const suitNamesLower[5]; // index 1..4
extern const char* const rankNamesArticle[9];
extern const char* const rankNames[9];
extern const int plainPoints[9]; // index 1..8 (0 unused)
extern const int trumpPoints[9];
extern const int plainStrength[9]; // index 0..8, rank 0 is 0
extern const int trumpStrength[9];

// "Bug " + number outside 1..4.
std::string suitName(int suit);
// "Le Valet de coeur"; empty outside 1..32.
std::string cardName(int card);
// "Valet"; empty outside 1..32.
std::string rankName(int card);

class CardModel {
public:
    OneBased<Card, kCards> deck;
    OneBased<Hand, kSeats> hands;
    OneBased<Card, 4> trick;
    OneBased<Card, 4> lastTrick;
    OneBased<Card, kCards> wonCardsNous;
    OneBased<Card, kCards> wonCardsEux;
    // Any card of the trump suit; only its suit counts. 0 before a bid.
    std::int32_t trump = 0;

    int trumpSuit() const { return suitOf(trump); }
    int cardPoints(int card) const;
    int cardStrength(int card) const;

    // Pack, hands, trick and piles.
    void resetDeck();
    void shuffleDeck(RandomSource& rng);
    void clearDeck();
    void clearHands();
    void clearTrick();
    void clearWonPiles();
    int trickWinnerPosition() const;
    void sortHands();
    int cardsInTrick() const;

    // Hand and pile queries: seats, suits and cards out of range answer false, 0 or 200.
    bool holdsSuit(int seat, int suit) const;
    bool cardInHand(int seat, int card) const;
    int slotOfCard(int seat, int card) const;
    int countSuit(int seat, int suit) const;
    int firstTrumpSlot(int seat) const;
    bool trickHasTrump() const;
    bool cardAlreadyPlayed(int card) const;
    bool isMasterCard(int card) const;
    static constexpr int kNoSlot = 200;
    int cheapestCardSlot(int seat, int suit) const;
    int longestPlainSuit(int seat) const;
    bool withPointsInHand(int seat, int points, int suit) const;
    int cardsWithPoints(int seat, int points, int suit) const;
    int handPointsWithCard(int seat, int card) const;
    bool holdsBelote(int seat, int suit) const;

private:
    static bool validSeat(int seat) { return seat >= 1 && seat <= kSeats; }
    bool isTrump(int card) const { return card != 0 && suitOf(card) == trumpSuit(); }
};

} // namespace korvane
