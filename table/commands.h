#pragma once
// The button-bar commands "Quitter", "Configurer", "Voir Score" and
// "A Propos", the one-shot start-up timer and the trigger of the hidden
// show-all-hands view. The main window calls these from its buttons, its
// timer and the spade icon of its trump panel.
#include <functional>

class QTimer;
class QWidget;

namespace korvane {

class ModalForm;
class ModalRunner;
class SettingsStore;
class TForm10;
class TForm2;
class TForm6;
class RandomSource;
struct GameState;

class Commands {
public:
    Commands(ModalRunner& runner, GameState& state, SettingsStore& store, RandomSource& random);

    // The windows and controls the commands use, set once they exist.
    QWidget* Form1 = nullptr;         // the main window
    TForm6* Form6 = nullptr;          // options
    ModalForm* Form5 = nullptr;       // score sheet
    TForm2* Form2 = nullptr;          // about
    TForm10* Form10 = nullptr;        // notes
    QWidget* Form4 = nullptr;         // first-round bid window
    QTimer* TimerDemarrage = nullptr; // one-shot start-up timer
    QWidget* ListBox1 = nullptr;      // the trace list

    // Redraw of the human hand (affichecartesclick) and the system beep.
    std::function<void()> affichecartesclick;
    std::function<void()> beep;

    // "Quitter": closes the main window, whose closing saves the settings.
    void Quitter1Click();
    // "Configurer": the options window; only "Revenir au jeu" (result 1)
    // copies the sound and shuffle-every-deal options into their flags.
    // Returns the window's result.
    int Configurer1Click();
    // "Voir Score": the score sheet, shown without counting.
    void Button1Click();
    // "A Propos".
    void GradBtn7Click();
    // The notes window; no button opens it.
    void Informations1Click();
    // Once, 1 s after the start: reseeds the random source, places the bid window.
    void TimerDemarrageTimer();
    // Click on the spade icon: when the hidden view is unlocked, a beep, the
    // trace list shown or hidden, and the human hand redrawn.
    void triche();
    // Read at each click and at each redraw of the human hand.
    bool hiddenViewUnlocked() const;

private:
    ModalRunner& runner_;
    GameState& state_;
    SettingsStore& store_;
    RandomSource& random_;
};

} // namespace korvane
