#pragma once
// Small builders for hands and tricks shared by the computer player's tests.
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

#include "cards/cards.h"
#include "game/game_state.h"
#include "game/trace_list.h"

namespace korvane::testing {

// Puts the cards in slots 1.. of the seat's hand; other slots are emptied.
inline void setHand(CardModel& cards, int seat, std::initializer_list<int> hand)
{
    for (int s = 1; s <= 9; ++s)
        cards.hands[seat][s] = 0;
    int slot = 1;
    for (int c : hand)
        cards.hands[seat][slot++] = static_cast<Card>(c);
}

// Puts the cards at their given slots (slot, card pairs); other slots are emptied.
inline void setSlots(CardModel& cards, int seat, std::initializer_list<std::pair<int, int>> placed)
{
    for (int s = 1; s <= 9; ++s)
        cards.hands[seat][s] = 0;
    for (auto [slot, c] : placed)
        cards.hands[seat][slot] = static_cast<Card>(c);
}

inline void setTrick(CardModel& cards, std::initializer_list<int> played)
{
    cards.clearTrick();
    int pos = 1;
    for (int c : played)
        cards.trick[pos++] = static_cast<Card>(c);
}

// Puts cards into the piles, as if they had been won earlier in the deal.
inline void setPlayed(CardModel& cards, std::initializer_list<int> played)
{
    cards.clearWonPiles();
    int i = 1;
    for (int c : played)
        cards.wonCardsNous[i++] = static_cast<Card>(c);
}

inline QStringList linesOf(const TraceList& trace)
{
    QStringList out;
    for (const QString& l : trace.lines())
        out << l;
    return out;
}

} // namespace korvane::testing
