#pragma once
// The rules the human's chosen card must follow.
#include <QString>

#include "cards/cards.h"
#include "game/game_state.h"

namespace korvane {

struct RuleVerdict {
    bool accepted = false;
    QString message; // the rule message left in the message list after a refusal
};

// Tests the card in slot state.cartejouee of hand 1. Marks plusdatout[1] and
// registers a call even when the card is refused; leaves cartejouee alone.
RuleVerdict rulesOfPlay(const CardModel& cards, GameState& state);

} // namespace korvane
