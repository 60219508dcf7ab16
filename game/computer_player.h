#pragma once
// The computer seats' card choice.
#include "cards/cards.h"
#include "game/game_state.h"
#include "game/trace_list.h"

namespace korvane {

// Chooses the card of seat state.joueur at trick position state.positionpli and
// leaves its slot in state.carteordi. May register or clear a call and mark a
// seat as out of trumps; traces every decision.
void ordinateurreflechis(const CardModel& cards, GameState& state, TraceList& trace);

} // namespace korvane
