#pragma once
// The game flow: new game, the deal with its two bidding rounds, the turn loop,
// the human's card, the hand-overs at the end of a glide and of the trick arrow,
// the advice and the announcements. It owns no state of its own beyond the
// deferral of commands: the card model, the game state and the trace are handed
// to it, and it reaches the screen only through interfaces (the table, the bar,
// the modal windows, the options), so the whole game runs without widgets.
#include <functional>
#include <vector>

#include <QString>

#include "cards/cards.h"
#include "game/bar_view.h"
#include "game/game_options.h"
#include "game/game_state.h"
#include "game/game_windows.h"
#include "game/table_view.h"

namespace korvane {

class TraceList;

class GameFlow {
public:
    GameFlow(CardModel& cards, GameState& state, RandomSource& rng, TableView& table, BarView& bar,
             GameWindows& windows, const GameOptions& options, TraceList& trace);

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

    // The human's press on the table at (x, y) of the table's paint box (only x
    // counts: the table turns it into a slot).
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
    void arrowFinished();

    // "Conseil".
    void GradBtn8Click();
    // Announcements of one seat into the bar's announcements list.
    void annoncesjoueur(int seat);

    // Runs a main-window command (new game, options) now, or, when it arrives while
    // the game flow itself is running (from the turn loop's message pump), as soon
    // as the flow has returned. So a command never cuts into a turn half done.
    // nouvellepartieClick, cliquecarte and GradBtn8Click defer themselves alike.
    void command(std::function<void()> fn);
    bool running() const { return depth_ > 0; }

    // The name of a seat, as the options hold it now.
    QString playerName(int seat) const;

private:
    class Running;
    void runPending();

    CardModel& cards_;
    GameState& state_;
    RandomSource& rng_;
    TableView& table_;
    BarView& bar_;
    GameWindows& windows_;
    const GameOptions& options_;
    TraceList& trace_;

    int depth_ = 0;
    std::vector<std::function<void()>> pending_;
};

} // namespace korvane
