#pragma once
// The game's hand-over state: whose turn, the dealer and taker, the deal's counters,
// the flags that pass control from one event handler to the next, and the game totals.
// One value owned by the running game; tests build their own.
#include <cstdint>

#include "cards/cards.h"

namespace korvane {

using Byte = std::uint8_t;

// The trick arrow's offset at the start of each pulse (decalagefleche).
inline constexpr int kArrowOffset = 15;

struct GameState {
    // Turn and trick
    Byte joueur = 0;               // seat to play
    Byte positionpli = 0;          // position 1..4 of the next card in the trick
    Byte carteentame = 0;          // card that opened the trick
    std::int32_t cartejouee = 0;   // slot of the human's card under way, 0 none
    std::int32_t carteordi = 0;    // slot chosen by the computer player
    std::int32_t cartearrivee = 0; // 1: a computer card has arrived, count it
    bool sautetour = false;        // a trick was gathered: resume at its winner
    Byte gagnantpli = 0;           // winner of the latest trick (arrow direction)
    Byte cyclesfleche = 0;         // arrow pulses done
    Byte decalagefleche = 0;       // arrow offset within a pulse
    std::int32_t zoombulle = 0;    // bubble offset

    // Deal
    Byte quidonne = 0;             // dealer
    Byte quiprend = 0;             // taker, 0 none
    std::int32_t etatprise = 0;    // 0 nobody has taken; 1 or 2 trump taken
    std::int32_t nbcartesmain = 0; // cards in each hand
    std::int32_t nbdistribuees = 0;
    Byte nbcartesnous = 0, nbcarteseux = 0; // fill counts of the won piles
    Byte campdernierpli = 0;                // 1 Nous, 2 Eux
    Byte nbatoutsjoues = 0;                 // trumps in the gathered tricks
    OneBased<bool, 4> plusdatout{};         // seat known to hold no more trumps
    Byte appelcouleur = 0;                  // suit of the latest call
    Byte appeljoueur = 0;                   // seat that made it, 0 none
    Byte evenementbelote = 0;               // 0, seat (belote) or seat + 10 (rebelote)
    Byte detenteurbelote = 0;               // seat that showed the belote
    Byte choixcouleur = 0;                  // suit named in the second-round window, 0 pass
    bool montreratout = false;
    bool personnenapris = false;
    bool donnefinie = false;

    // Game
    OneBased<std::int32_t, 4> niveaux{}; // playing levels; seat 1 always 3
    std::int32_t pointspartie = 0;
    std::int32_t totalnous = 0, totaleux = 0;
    Byte numerodonne = 0;
    bool litigeenattente = false;
    bool findepartie = false;
    bool debutpartie = false;
    bool partieencours = false;
    bool premierepartie = true;
    bool melangechaquedonne = false;
    bool sonactif = false;
    std::int32_t gauchemain = 0; // left edge of the human's hand strip
};

} // namespace korvane
