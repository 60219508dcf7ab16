#include "game/announcements.h"

namespace korvane {

void cherchecarre(const CardModel&, int, Annonce&) {}
void cherchesuite(const CardModel&, int, Annonce&) {}

QString annonceLine(int seat, const Annonce& a)
{
    return QStringLiteral("Joueur ") + QString::number(seat) + QStringLiteral(" annonce ") + a.texte
        + QStringLiteral(" Pts :") + QString::number(a.points);
}

} // namespace korvane
