#pragma once
// What the game flow asks of the table on screen. The main window implements it;
// tests use a recording double, so the whole game runs without a screen.
#include <optional>

#include "cards/cards.h"

namespace korvane {

class TableView {
public:
    virtual ~TableView() = default;

    // Off-screen pictures and the screen.
    virtual void resetPictures() = 0;                // new game: work picture = table, background black
    virtual void dessinetapis() = 0;                 // table picture into the work picture
    virtual void affichecartesclick() = 0;           // human's hand into the work picture, then sauvefond
    virtual void AfficheAtoutDansEcranVirtuel() = 0; // turned-up card into the work picture
    virtual void sauvefond() = 0;                    // work picture -> background
    virtual void ecrandefond() = 0;                  // background -> work picture
    virtual void afficheecran() = 0;                 // work picture -> screen
    virtual void repaintWindow() = 0;                // repaint the main window at once

    // Bubbles: closed loops that return when their time is up.
    virtual void afficheprends() = 0; // take bubble of the seat in quiprend
    virtual void affichepasse(int seat) = 0;

    // Hand strip: centres it on the window at hautmain and returns its left edge.
    virtual int placeHandStrip() = 0;
    // The human's slot under a press at x of the paint box: its column of the
    // hand strip, or the card to its left when that column's slot is empty (which
    // may leave an empty or out-of-range slot); none when the window does not
    // show the hand cursor.
    virtual std::optional<int> pressedSlot(int x) const = 0;
    virtual void setDefaultCursor() = 0;

    // Card glide (Timer_deplacecarte) and trick arrow (FlecheTimer).
    virtual void stopMotion() = 0;                    // glide timer off, every motion slot idle
    virtual void startGlide(int seat, Card card) = 0; // starts unless the seat's slot moves; timer on
    virtual void setGlideTimer(bool on) = 0;
    virtual bool glideTimerOn() const = 0;
    virtual void setArrowTimer(bool on) = 0;
    virtual bool arrowTimerOn() const = 0;

    // Sound, help pane, publication, message pump.
    virtual void soncarte() = 0;  // card sound when sonactif
    virtual void PlayClouc() = 0; // click hook: silent
    virtual void hideHelpPane() = 0;
    virtual void AproposdeKorvane1Click() = 0; // "Page d'aide" toggle
    virtual void PublicationWeb(int us, int them) = 0;
    // The turn loop's message pump, once at each entry. It may process any pending
    // event: the game flow defers what would cut into the loop (new game, the
    // options through GameFlow::command, presses on the table, the advice) until
    // the loop has returned. Both timers are off whenever it is called.
    virtual void pumpMessages() = 0;
};

} // namespace korvane
