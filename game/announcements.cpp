/*
 * Finds what a seat can announce from its hand: four cards of one rank, or runs of three to five
 * neighbouring cards in one suit. Both searches clear the Annonce first, so an empty text means
 * that nothing was found, and announcementLine turns a result into a line of text.
 */
#include "game/announcements.h"

#include <algorithm>
#include <array>
#include <vector>

namespace korvane {

namespace {

const int kCarrePoints[9] = {0, 0, 0, 150, 100, 200, 100, 100, 100};

// Card names followed by a space, as a run lists them; built once.
const QString& runCard(int card)
{
    static const std::vector<QString> names = [] {
        std::vector<QString> v;
        for (int c = 0; c <= kCards; ++c)
            v.push_back(QString::fromStdString(cardName(c)) + QLatin1Char(' '));
        return v;
    }();
    return names[static_cast<std::size_t>(card)];
}

void clear(Annonce& a)
{
    a.texte.clear();
    a.hauteur = 0;
    a.points = 0;
}

} // namespace

void cherchecarre(const CardModel& cards, int seat, Annonce& a)
{
    clear(a);
    for (int r = 1; r <= 8; ++r) {
        // Cards of one rank lie 8 numbers apart, and slot 0 means the card is not held: rank 3
        // needs cards 3, 11, 19 and 27 and scores kCarrePoints[3] = 150.
        if (cards.slotOfCard(seat, r) != 0 && cards.slotOfCard(seat, r + 8) != 0 && cards.slotOfCard(seat, r + 16) != 0
            && cards.slotOfCard(seat, r + 24) != 0) {
            a.texte = QStringLiteral("Carre de ") + QString::fromStdString(rankName(r));
            a.hauteur = static_cast<Byte>(r);
            a.points = static_cast<Byte>(kCarrePoints[r]);
        }
    }
}

void cherchesuite(const CardModel& cards, int seat, Annonce& a)
{
    clear(a);
    if (seat < 1 || seat > kSeats)
        return;
    std::array<int, kSlots> sorted{};
    for (int slot = 1; slot <= kSlots; ++slot)
        sorted[static_cast<std::size_t>(slot - 1)] = cards.hands[seat][slot];
    std::sort(sorted.begin(), sorted.end());

    // A run is closed by the first card that does not follow, or by the end of the hand.
    int links = 0;
    for (int i = 0; i < kSlots; ++i) {
        const int c = sorted[static_cast<std::size_t>(i)];
        const bool last = i == kSlots - 1;
        const int next = last ? 0 : sorted[static_cast<std::size_t>(i + 1)];
        // Empty slots sort to the front as 0, and the c != 0 test keeps one from linking to card
        // 1. The suit test ends a run at the suit's last card, since 8 and 9 are neighbours in
        // number only.
        if (!last && c != 0 && suitOf(next) == suitOf(c) && next == c + 1) {
            ++links;
            continue;
        }
        const char* opening = nullptr;
        int value = 0;
        if (links == 2) {
            opening = " Une Tierce ";
            value = 30;
        } else if (links == 3) {
            opening = " Un Cinquante ";
            value = 50;
        } else if (links == 4) {
            opening = " Un Cent ";
            value = 100;
        }
        if (opening) {
            a.texte += QLatin1String(opening);
            // links counts steps, not cards: 3, 4, 5 followed by 12 closes at card 5 with links =
            // 2, so k covers three cards and the run scores 30.
            for (int k = i - links; k <= i; ++k) {
                const int card = sorted[static_cast<std::size_t>(k)];
                if (card >= 0 && card <= kCards)
                    a.texte += runCard(card);
                else
                    a.texte += QString::fromStdString(cardName(card)) + QLatin1Char(' ');
            }
            a.points = static_cast<Byte>(value);
            a.hauteur = static_cast<Byte>(rankOf(c));
        }
        links = 0;
    }
}

QString announcementLine(int seat, const Annonce& a)
{
    return QStringLiteral("Joueur ") + QString::number(seat) + QStringLiteral(" annonce ") + a.texte
           + QStringLiteral(" Pts :") + QString::number(a.points);
}

} // namespace korvane
