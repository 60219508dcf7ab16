#pragma once
// The whole program put together: the game state, the main window and every
// secondary window, created once in their order, the game flow, the commands,
// the help pane and the settings, wired to each other. The program body makes
// one with the real services; the end-to-end test makes one with its own.
#include <QString>

#include <functional>
#include <memory>

#include "cards/cards.h"
#include "game/game_state.h"
#include "table/table_pictures.h"

class QWidget;

namespace korvane {

class BrowserPane;
class Clock;
class ConnectionProbe;
class DisplayModes;
class ModalRunner;
class ScreenModes;
class SettingsStore;
class SoundPlayer;
class TForm10;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class GameFlow;
class GameWindows;
class MainControls;
class RandomSource;

class Commands;
class HelpPane;
class TForm1;

struct ProgramServices {
    ModalRunner& modal;
    Clock& clock;
    RandomSource& random;
    SoundPlayer& sound;
    SettingsStore& store;
    DisplayModes& display;
    ConnectionProbe& probe;
    // Makes the help pane's browser as a child of the main window.
    std::function<std::unique_ptr<BrowserPane>(QWidget* parent)> makeBrowserPane;
    // The program's folder (ending with '/'); empty: the running program's.
    QString programFolder;
};

class KorvaneProgram {
public:
    explicit KorvaneProgram(ProgramServices services, const TablePictures& pictures = TablePictures::fromArtwork());
    ~KorvaneProgram();
    KorvaneProgram(const KorvaneProgram&) = delete;
    KorvaneProgram& operator=(const KorvaneProgram&) = delete;

    CardModel cards;
    GameState state;
    std::unique_ptr<MainControls> controls;
    std::unique_ptr<ScreenModes> screenModes;
    std::unique_ptr<TForm1> Form1;
    TForm2* Form2 = nullptr;
    TForm3* Form3 = nullptr;
    TForm4* Form4 = nullptr;
    TForm5* Form5 = nullptr;
    TForm6* Form6 = nullptr;
    TForm7* Form7 = nullptr;
    TForm10* Form10 = nullptr;
    TForm8* Form8 = nullptr;
    std::unique_ptr<BrowserPane> WebBrowser1;
    std::unique_ptr<GameWindows> gameWindows; // the modal windows as the game opens them
    std::unique_ptr<GameFlow> flow;
    std::unique_ptr<Commands> commands;
    std::unique_ptr<HelpPane> help;

private:
    void wire();
    ProgramServices services_;
};

} // namespace korvane
