#pragma once
// What the game shows in the main window's bar: the message line, the running
// card points, the trump panel and the announcements. The bar's controls
// (windows/main_controls.h) implement it; tests record it.
#include <QString>

namespace korvane {

class BarView {
public:
    virtual ~BarView() = default;

    virtual void showMessageList() = 0;               // at the first game
    virtual void setMessage(const QString& line) = 0; // clears, then writes one line
    virtual void clearMessages() = 0;
    virtual void setAdvice(const QString& line) = 0; // the advice's line, in red
    // Card points won this deal by a side (1 Nous, 2 Eux); "" blanks the field.
    virtual void setCardPoints(int side, const QString& text) = 0;
    virtual void hideTrumpPanel() = 0;
    // The taker's name and the trump suit 1..4 (coeur, carreau, pique, trèfle;
    // no icon for any other), then the panel shows.
    virtual void showTrumpPanel(const QString& taker, int suit) = 0;
    virtual void clearAnnouncements() = 0;
    virtual void addAnnouncement(const QString& line) = 0;
};

} // namespace korvane
