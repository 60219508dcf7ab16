#pragma once
// How a computer seat judges its hand in the two bidding rounds.
#include "cards/cards.h"
#include "game/game_state.h"
#include "game/trace_list.h"

namespace korvane {

// First round: the caller has set cards.trump to the turned card (deck[21]).
// Writes the trace lines and, on a take, the first-round take lines.
bool evaluepremiertour(CardModel& cards, const GameState& state, int seat, int threshold, TraceList& trace);

// Second round: the Huit of the chosen suit (suit * 8 - 6), or 0 to pass.
// Leaves cards.trump at the last suit scored; on a take state.etatprise = 1.
int evaluedeuxiemetour(CardModel& cards, GameState& state, int turnedCard, int seat, int threshold, TraceList& trace);

} // namespace korvane
