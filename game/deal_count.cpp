#include "game/deal_count.h"

#include <cerrno>
#include <cstdlib>

namespace korvane {

namespace {

const char* const kLitige = "  Litige, 81 Pts aux joueurs adverses.   ";
const char* const kWePassed = "  Nous sommes passés.  ";
const char* const kWeAreIn = "  Nous sommes dedans ";
const char* const kTheyPassed = "  Ils sont passés.  ";
const char* const kTheyAreIn = " Ils sont dedans ";
const char* const kTheyAreCapot = " Ils sont capot.   "; // Nous made the capot
const char* const kWeAreCapot = "  Nous sommes capot. "; // Eux made it

// The running points fields hold numbers once a side has won a trick; anything
// else (an emptied field) counts as 0 rather than failing the count.
int numberIn(const std::string& text)
{
    const char* s = text.c_str();
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s, &end, 10);
    if (end == s || errno != 0)
        return 0;
    while (*end == ' ')
        ++end;
    return *end == '\0' ? static_cast<int>(v) : 0;
}

int& scoreOf(int side, int& nous, int& eux) { return side == 1 ? nous : eux; }

} // namespace

std::string scoreLine(int score, int total) { return "+" + std::to_string(score) + " = " + std::to_string(total); }

std::string bannerNous(const std::array<std::string, 5>& names) { return names[1] + " et " + names[3] + " ont gagné"; }

std::string bannerEux(const std::array<std::string, 5>& names) { return names[2] + " et " + names[4] + " ont gagné"; }

std::string archiveLine(const std::string& humanName, const std::string& date, int totalnous, int totaleux,
                        bool twelveDeals, int pointspartie, int level2, int level4)
{
    std::string line = humanName + " le " + date;
    line += totalnous > totaleux ? " a gagné " : " a perdu ";
    line += std::to_string(totalnous) + " à " + std::to_string(totaleux);
    line += twelveDeals ? std::string(" [Part: 12 Donnes]") : " [Part: " + std::to_string(pointspartie) + " Pts]";
    if (level2 == level4 && level2 == 3)
        line += " (EXPERT/EXPERT)";
    else if (level2 == level4 && level2 == 2)
        line += " (INTERM./INTERM.)";
    else if (level2 == level4 && level2 == 1)
        line += " (DEBUTANT/DEBUTANT)";
    else
        line += " (MODE MIXTE)";
    return line;
}

DealCountResult countDeal(const DealCountInput& in)
{
    DealCountResult r;
    r.editNous = in.editNous;
    r.editEux = in.editEux;
    r.litigeenattente = in.litigeenattente;
    r.quiprend = in.quiprend;
    r.findepartie = in.findepartie;

    int nous = 0, eux = 0;
    std::string result;
    DealWinner winner = DealWinner::None;
    const int holder = sideOfSeat(in.detenteurbelote);
    const int takers = sideOfSeat(in.quiprend);

    // Card points under the deal's trump.
    CardModel model;
    model.trump = in.trump;
    for (Card c : in.wonCardsNous)
        if (c != 0)
            nous += model.cardPoints(c);
    for (Card c : in.wonCardsEux)
        if (c != 0)
            eux += model.cardPoints(c);

    // Dix de der, also shown in the running points field.
    if (in.campdernierpli == 1) {
        r.Label7 = "10 de der pour nous";
        nous += 10;
        r.Label4 = "Nous : " + std::to_string(nous);
        r.editNous = std::to_string(numberIn(in.editNous) + 10);
    } else if (in.campdernierpli == 2) {
        r.Label7 = "10 de der pour eux";
        eux += 10;
        r.Label3 = "Eux : " + std::to_string(eux);
        r.editEux = std::to_string(numberIn(in.editEux) + 10);
    }

    // An unbeatable belote also counts toward the contract.
    if (in.Belotecheck && holder != 0) {
        scoreOf(holder, nous, eux) += 20;
        r.Label5 = "Belote :";
        r.Label6 = holder == 1 ? "+20 pour nous" : "+20 pour eux";
    }

    // Litige. The side that failed its contract (or lost every trick) is
    // remembered for the belote when it can be taken.
    int failedSide = 0;
    int contractTakers = takers;
    if (in.CheckBox6) {
        if (r.litigeenattente) {
            r.litigeTakenUp = true;
            r.litigeenattente = false;
        }
        if (nous == 81 && eux == 81) {
            nous = 0;
            eux = 0;
            if (takers == 1)
                eux = 81;
            else if (takers == 2)
                nous = 81;
            r.quiprend = 0;
            contractTakers = 0;
            winner = DealWinner::Litige;
            r.litigeenattente = true;
            result = kLitige;
        }
    } else if (nous == 81 && eux == 81) {
        // Without litiges a tie is a failed contract.
        if (takers == 1) {
            nous = 0;
            eux = 162;
        } else if (takers == 2) {
            nous = 162;
            eux = 0;
        }
        failedSide = takers;
        r.quiprend = 0;
        contractTakers = 0;
    }

    // Contract: capot, passed or dedans.
    bool dedans = false;
    int capotedSide = 0;
    if (contractTakers == 1) {
        if (in.wonCardsEux[1] == 0) {
            if (nous == 162)
                nous = 252;
            else if (nous == 182)
                nous = 272;
            capotedSide = 2;
        }
        if (nous > 81 && nous > eux) {
            result = kWePassed;
            winner = DealWinner::Nous;
        } else {
            result = kWeAreIn;
            nous = 0;
            eux = 162;
            winner = DealWinner::Eux;
            dedans = true;
            failedSide = 1;
        }
    } else if (contractTakers == 2) {
        if (in.wonCardsNous[1] == 0) {
            if (eux == 162)
                eux = 252;
            else if (eux == 182)
                eux = 272;
            capotedSide = 1;
        }
        if (eux > 81 && eux > nous) {
            result = kTheyPassed;
            winner = DealWinner::Eux;
        } else {
            result = kTheyAreIn;
            eux = 0;
            nous = 162;
            winner = DealWinner::Nous;
            dedans = true;
            failedSide = 2;
        }
    }

    // The capot's message replaces the contract's.
    if (nous > 250)
        result = kTheyAreCapot;
    if (eux > 250)
        result = kWeAreCapot;

    // The belote after the contract.
    if (holder != 0) {
        int& own = scoreOf(holder, nous, eux);
        if (in.Belotecheck) {
            // A dedans wiped the holder's belote with the rest of the deal:
            // give it back, to the takers (0 -> 20) or the defenders (162 -> 182).
            // A side that made exactly 162 with its belote already counted keeps 162.
            if (dedans) {
                if (own == 0)
                    own = 20;
                if (own == 162)
                    own += 20;
            }
        } else {
            // "Prenable": the holder's side keeps its belote unless it failed
            // its contract or lost every trick; then the other side takes it.
            const int to = (holder == failedSide || holder == capotedSide) ? 3 - holder : holder;
            scoreOf(to, nous, eux) += 20;
            r.Label6 = to == 1 ? "Belote pour nous" : "Belote pour eux";
        }
    }

    // A pending litige goes to the winner of this deal; a new litige loses it.
    if (r.litigeTakenUp) {
        if (winner == DealWinner::Nous)
            nous += 81;
        else if (winner == DealWinner::Eux)
            eux += 81;
    }

    // The deal's scores, the new totals and the score columns' lines.
    r.result = result;
    r.nous = nous;
    r.eux = eux;
    r.winner = winner;
    r.totalnous = in.totalnous + nous;
    r.totaleux = in.totaleux + eux;
    r.lineNous = scoreLine(nous, r.totalnous);
    r.lineEux = scoreLine(eux, r.totaleux);

    // End of the game.
    if (in.CheckBox13) {
        if (in.numerodonne >= 12) {
            r.findepartie = true;
            // Twelve deals decide by the totals: the higher one wins, a tie names nobody.
            if (r.totalnous > r.totaleux)
                r.result = bannerNous(in.names);
            else if (r.totaleux > r.totalnous)
                r.result = bannerEux(in.names);
        }
    } else {
        if (r.totalnous > in.pointspartie && r.totalnous > r.totaleux) {
            r.result = bannerNous(in.names);
            r.gameWonNous = true;
            r.findepartie = true;
        }
        if (r.totaleux > in.pointspartie && r.totaleux > r.totalnous) {
            r.result = bannerEux(in.names);
            r.gameWonEux = true;
            r.findepartie = true;
        }
    }

    // Whether the game's line goes into the archive: at its end, when scores are archived.
    r.archive = r.findepartie && in.CheckBox11;

    // The number of the deal to come.
    r.numerodonne = in.numerodonne + 1;
    return r;
}

} // namespace korvane
