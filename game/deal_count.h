#pragma once
// The count of one finished deal, as a pure function: card points, dix de der,
// belote, litige, contract, capot, the pending litige, the new totals, the lines
// of both score columns, the end of the game and whether it goes into the
// archive. The score sheet feeds it from the game state and the options, then
// writes the answer back into its labels, lists and the state, and dates the
// archive line (archiveLine) only when one is due.
#include <array>
#include <string>

#include "cards/cards.h"

namespace korvane {

// Who won a deal: needed to hand a pending litige to its winner.
enum class DealWinner { None, Nous, Eux, Litige };

struct DealCountInput {
    OneBased<Card, kCards> wonCardsNous{};
    OneBased<Card, kCards> wonCardsEux{};
    int trump = 0;           // any card of the trump suit
    int campdernierpli = 0;  // 1 Nous, 2 Eux
    int detenteurbelote = 0; // seat, 0 none
    int quiprend = 0;        // seat
    bool litigeenattente = false;
    bool findepartie = false;
    int totalnous = 0, totaleux = 0;
    int numerodonne = 1; // number of the deal being counted
    int pointspartie = 0;
    int level2 = 3, level4 = 3; // levels of the two opponents

    // Options, as checked at the moment of the count.
    bool Belotecheck = true; // "Belote imprenable"
    bool CheckBox6 = true;   // "Jouer les litiges"
    bool CheckBox13 = false; // "Partie en 12 donnes"
    bool CheckBox11 = true;  // "Archiver les scores"

    // Player names by seat (index 1..4; 0 unused), UTF-8.
    std::array<std::string, 5> names{};

    // Texts of the running points fields of the button bar.
    std::string editNous, editEux;
};

struct DealCountResult {
    int nous = 0, eux = 0; // deal scores
    int totalnous = 0, totaleux = 0;
    DealWinner winner = DealWinner::None;
    bool litigeTakenUp = false; // a pending litige was settled by this count
    bool litigeenattente = false;
    int quiprend = 0; // cleared by a litige
    bool findepartie = false;
    int numerodonne = 0; // the deal to come

    // The sheet's labels (empty = blank) and the result line vlmscroll1.
    std::string Label3, Label4, Label5, Label6, Label7;
    std::string result;

    // Running points fields after the dix de der.
    std::string editNous, editEux;

    // One line for each score column, plus "GAGNE" under the winner of a
    // points-mode game.
    std::string lineNous, lineEux; // "+162 = 1032"
    bool gameWonNous = false, gameWonEux = false;

    bool archive = false; // the game's archiveLine goes at the top of the archive
};

// Side of a seat: 1 Nous (seats 1, 3), 2 Eux (seats 2, 4), 0 none.
constexpr int sideOfSeat(int seat) { return seat == 1 || seat == 3 ? 1 : (seat == 2 || seat == 4 ? 2 : 0); }

DealCountResult countDeal(const DealCountInput& in);

// "+" + score + " = " + total.
std::string scoreLine(int score, int total);

// The archive line of a finished game, dated `date`.
std::string archiveLine(const std::string& humanName, const std::string& date, int totalnous, int totaleux,
                        bool twelveDeals, int pointspartie, int level2, int level4);

// Winner banners of the result line.
std::string bannerNous(const std::array<std::string, 5>& names);
std::string bannerEux(const std::array<std::string, 5>& names);

} // namespace korvane
