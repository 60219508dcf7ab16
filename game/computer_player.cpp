#include "game/computer_player.h"

namespace korvane {

void ordinateurreflechis(const CardModel& cards, GameState& state, TraceList&)
{
    state.carteordi = 0;
    for (int s = 1; s <= kSlots; ++s)
        if (cards.hands[state.joueur][s] != 0) {
            state.carteordi = s;
            break;
        }
}

} // namespace korvane
