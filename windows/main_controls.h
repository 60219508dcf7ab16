#pragma once
// The main window's controls that the game reads and writes: the message list,
// the trace list, the announcements list, the running card points and the trump
// panel. The game creates them inside a hidden holder; the main window adopts
// them into its button bar (reparenting), so they work the same with or without
// a screen, and showing one of them never opens a window of its own.
#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

#include "controls/vlm_panel.h"
#include "game/bar_view.h"
#include "game/trace_list.h"

class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QWidget;

namespace korvane {

class TGradBtn;

// Both list boxes of the main window are owner-drawn with rows this high.
inline constexpr int kListRowHeight = 16;

class MainControls : public BarView {
public:
    MainControls();
    ~MainControls() override;
    MainControls(const MainControls&) = delete;
    MainControls& operator=(const MainControls&) = delete;

    TraceList trace;                 // the lines of ListBox1
    QWidget* holder = nullptr;       // hidden parent until the main window adopts the controls
    QListWidget* List = nullptr;     // visible messages, red Arial 12 px on silver
    QListView* ListBox1 = nullptr;   // hidden trace list, shows `trace`
    QListWidget* ListBox2 = nullptr; // announcements, hidden
    QLineEdit* Edit_Nous = nullptr;  // card points won this deal, read-only
    QLineEdit* Edit_Eux = nullptr;
    TvlmPanel* panelAtout = nullptr; // trump panel, hidden until a take
    QLabel* labelpreneur = nullptr;  // the taker's name
    QLabel* Image2 = nullptr;        // pique
    QLabel* Image3 = nullptr;        // coeur
    QLabel* Image4 = nullptr;        // trèfle
    QLabel* Image5 = nullptr;        // carreau
    TGradBtn* GradBtn8 = nullptr;    // "Conseil", a gradient button of the bar

    // The suit icon of the trump panel for a suit 1..4 (coeur, carreau, pique, trèfle).
    QLabel* suitIcon(int suit) const;

    // Messages: clear and write one line, as the game does; repaints at once.
    // While the list cannot be seen (headless, or before its window is shown) only
    // the lines are kept: the list is brought up to date when it is shown, so
    // messages nobody sees cost no item churn.
    void setMessage(const QString& line) override;
    void clearMessages() override;
    void addMessage(const QString& line);
    QStringList messages() const { return messages_; }

    // Running points: the text reaches the edit when the event loop next runs (one
    // layout for a burst of changes inside one event), or at flushPoints(), which
    // whoever reads the edits inside the same event calls first.
    void setPoints(QLineEdit* edit, const QString& text);
    void flushPoints();
    // The text the edit shows or is about to show.
    QString pointsText(const QLineEdit* edit) const;

    // --- BarView, for the game ---
    void showMessageList() override;
    void setAdvice(const QString& line) override;
    void setCardPoints(int side, const QString& text) override;
    void hideTrumpPanel() override;
    void showTrumpPanel(const QString& taker, int suit) override;
    void clearAnnouncements() override;
    void addAnnouncement(const QString& line) override;

private:
    class ListShowWatcher;
    bool messagesDeferred();
    void syncMessageList();

    QStringList messages_;   // what List shows, or shows once it is up to date
    bool listStale_ = false; // List lags behind messages_ (it was not visible)
    std::unique_ptr<ListShowWatcher> listWatcher_;

    struct PendingText {
        bool pending = false;
        QString text;
    };
    PendingText& pendingFor(const QLineEdit* edit);
    const PendingText& pendingFor(const QLineEdit* edit) const;
    PendingText pendingNous_, pendingEux_;
    bool flushScheduled_ = false;
    QPointer<QWidget> holderGuard_;
    QPointer<QListView> traceView_;
};

} // namespace korvane
