#pragma once
// The game's modal windows as the program shows them: each call sets the
// window up as the game asks, runs it through the ModalRunner and reads its
// answer. The score sheet counts from the bar's running points and writes the
// final ones back there.
#include "game/game_state.h"
#include "game/game_windows.h"

namespace korvane {

class MainControls;
class ModalRunner;
class TForm3;
class TForm4;
class TForm5;
class TForm7;
class TForm8;

struct GameForms {
    TForm3& form3; // notice
    TForm4& form4; // first round
    TForm5* form5; // score sheet (a test may go without)
    TForm7& form7; // second round
    TForm8& form8; // trump taken
};

class ShownGameWindows : public GameWindows {
public:
    ShownGameWindows(ModalRunner& modal, GameForms forms, MainControls& controls);

    bool askTake() override;
    void askSuit(int turnedSuit) override;
    void showTrumpTaken() override;
    int notice(const QString& text) override;
    void showScoreSheet() override;
    void clearScores() override;

private:
    ModalRunner& modal_;
    GameForms forms_;
};

} // namespace korvane
