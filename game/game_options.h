#pragma once
// The settings the game reads while it plays. The options window answers from
// its own controls, which stay the live settings: each call reads the control
// as it stands at that moment, so there is no copy that could go stale.
#include <QString>

namespace korvane {

class GameOptions {
public:
    virtual ~GameOptions() = default;

    virtual QString playerName(int seat) const = 0; // seats 1..4; "" for any other
    virtual bool startUnderDealer() const = 0;      // "Debut sous donne": seat 4 deals the first deal
    virtual int pointsTarget() const = 0;           // "Points maxi par partie"
    // The level 1..3 of a computer seat 2..4, 0 when none of its three is checked.
    virtual int level(int seat) const = 0;
    virtual bool showTrumpAtEachTake() const = 0; // "Montrer l'atout à chaque prise"
    virtual bool shuffleAtDealer() const = 0;     // "Mélange au donneur"
    virtual int takeThreshold() const = 0;        // "Ordinateur prend avec jeu", 35..120
    virtual bool announcementsOn() const = 0;     // "Activer les annonces"
};

} // namespace korvane
