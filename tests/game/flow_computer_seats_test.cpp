// The seats inside the game flow: the announcements listed for each seat after
// the deal, and a computer choice that finds no card.
#include <QCheckBox>
#include <QListWidget>

#include <gtest/gtest.h>

#include "flow_support.h"

using namespace korvane;
using namespace korvane::test;

namespace {

QStringList items(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

// The deal asks seats 1 to 4 in turn; each seat's carré comes before its runs.
TEST(FlowAnnouncements, SeatBySeatTheCarreBeforeTheRuns)
{
    FlowRig r;
    const int hands[4][8] = {
        {3, 5, 7, 14, 17, 23, 29, 30},   // nothing: only the Valet and Dame de trèfle follow
        {2, 11, 13, 19, 25, 26, 27, 32}, // Sept, Huit, Neuf de trèfle
        {6, 8, 10, 15, 16, 18, 24, 31},  // nothing
        {1, 4, 9, 12, 20, 21, 22, 28},   // the four Dix, and Dix, Valet, Dame de pique
    };
    for (int s = 1; s <= 4; ++s)
        for (int k = 1; k <= 8; ++k)
            r.cards.hands[s][k] = static_cast<Card>(hands[s - 1][k - 1]);
    r.form6.CheckBox15->setChecked(true);
    for (int s = 1; s <= 4; ++s)
        r.flow.annoncesjoueur(s);
    EXPECT_EQ(items(r.controls.ListBox2),
              (QStringList{
                  QString::fromUtf8("Joueur 2 annonce  Une Tierce Le Sept de trèfle Le Huit de trèfle "
                                    "Le Neuf de trèfle  Pts :30"),
                  QStringLiteral("Joueur 4 annonce Carre de Dix Pts :100"),
                  QStringLiteral("Joueur 4 annonce  Une Tierce Le Dix de pique Le Valet de pique "
                                 "La Dame de pique  Pts :30"),
              }));
}

// A computer seat whose choice holds no card: the trace says so and nothing glides.
TEST(FlowComputerSeat, ChoiceWithoutACardIsTraced)
{
    FlowRig r;
    r.cards.clearHands();
    r.cards.clearTrick();
    r.cards.trump = static_cast<Card>(cardOf(kCoeur, kHuit));
    r.cards.hands[1][1] = static_cast<Card>(cardOf(kPique, kAs));
    r.state.etatprise = 1;
    r.state.quiprend = 1;
    r.state.joueur = 2; // seat 2 holds nothing
    r.state.positionpli = 1;
    r.state.nbcartesmain = 1;
    r.flow.jeuencours();
    EXPECT_TRUE(r.traceLines().contains(QStringLiteral("Aucune carte choisie, joueur 2")));
    EXPECT_EQ(r.table.glidesAsked, 0);
    EXPECT_EQ(r.cards.cardsInTrick(), 0);
}
