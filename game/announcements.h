#pragma once
// Announcements: four of a kind (carré) and runs (suites) in a seat's hand.
#include <QString>

#include "cards/cards.h"
#include "game/game_state.h"

namespace korvane {

struct Annonce {
    QString texte;
    Byte hauteur = 0;
    Byte points = 0;
};

void cherchecarre(const CardModel& cards, int seat, Annonce& a);
void cherchesuite(const CardModel& cards, int seat, Annonce& a);
// "Joueur <seat> annonce <texte> Pts :<points>"
QString announcementLine(int seat, const Annonce& a);

} // namespace korvane
