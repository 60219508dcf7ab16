#pragma once
// The game flow: new game, the deal with its two bidding rounds, the turn loop,
// the human's card, the hand-overs at the end of a glide and of the trick arrow,
// the advice and the announcements. It owns no state of its own beyond the
// deferral of commands: the card model, the game state, the windows and the main
// window's controls are handed to it, and it reaches the table only through
// TableView, so the whole game runs in a test without a screen.
#include <functional>
#include <vector>

#include <QString>

#include "cards/cards.h"
#include "game/game_state.h"
#include "game/table_view.h"

class ModalRunner;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;

namespace korvane {

class MainControls;
class TraceList;

struct GameForms {
    TForm3& form3;          // notice
    TForm4& form4;          // first round
    TForm5* form5;          // score sheet (a test may go without)
    TForm6& form6;          // options: the live settings
    TForm7& form7;          // second round
    TForm8& form8;          // trump taken
};

class GameFlow {
public:
    GameFlow(CardModel& cards, GameState& state, RandomSource& rng, ModalRunner& modal, TableView& table,
             GameForms forms, MainControls& controls);

    // New game, "Nouvelle Partie". Deferred while the game flow is running (see command()).
    void nouvellepartieClick();
    // One deal, from the pack to the first card (redealing after a general pass).
    void Battre1Click();
    // Both bidding rounds.
    void choisisquiprends();

    // Turn loop and tricks.
    void jeuencours();
    void trielaplie();
    void rammasse();
    void beloteoupas();

    // The human's press on the table at (x, y) of the table's paint box (only x counts).
    void cliquecarte(int x, int y);
    void testjoueur();

    // Start of a glide of seat joueur's card.
    void deplacecartes();
    // A glide has arrived (called by the table's glide tick, after its frame):
    // the "Joueur i a joué" trace, then finanimjoueur1 or finanimjoueurs2a4.
    void cardArrived(int seat);
    void finanimjoueur1();
    void finanimjoueurs2a4();
    // The trick arrow's last pulse is over and its timer is off: gather the trick,
    // go on with the winner or end the deal (score sheet, next deal or end of game).
    void finfleche();

    // "Conseil".
    void GradBtn8Click();
    // Announcements of one seat into ListBox2.
    void annoncesjoueur(int seat);

    // Runs a main-window command (new game, options) now, or, when it arrives while
    // the game flow itself is running (from the turn loop's message pump), as soon
    // as the flow has returned. So a command never cuts into a turn half done.
    // nouvellepartieClick, cliquecarte and GradBtn8Click defer themselves alike.
    void command(std::function<void()> fn);
    bool running() const { return depth_ > 0; }

    // The name of a seat from the options window's name edits.
    QString playerName(int seat) const;

private:
    class Running;
    void runPending();

    CardModel& cards_;
    GameState& state_;
    RandomSource& rng_;
    ModalRunner& modal_;
    TableView& table_;
    GameForms forms_;
    MainControls& controls_;
    TraceList& trace_;

    int depth_ = 0;
    std::vector<std::function<void()>> pending_;
};

} // namespace korvane
