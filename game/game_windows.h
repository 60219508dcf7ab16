#pragma once
// The modal windows the game opens, each at its point of the flow. The program
// answers with the real windows (windows/game_windows_shown.h); tests answer by
// script. Each call returns when the window has closed.
#include <QString>

namespace korvane {

class GameWindows {
public:
    virtual ~GameWindows() = default;

    // First round: true when the human takes the turned card.
    virtual bool askTake() = 0;
    // Second round: the four suits but the turned one; the window writes the
    // suit chosen into choixcouleur and leaves it at 0 for a pass.
    virtual void askSuit(int turnedSuit) = 0;
    // Who took and the trump, after a computer's take.
    virtual void showTrumpTaken() = 0;
    // The one-line notice; answers its modal result.
    virtual int notice(const QString& text) = 0;
    // The score sheet at the end of a deal: it counts the deal.
    virtual void showScoreSheet() = 0;
    // A new game empties the score columns and the previous trick.
    virtual void clearScores() = 0;
};

} // namespace korvane
