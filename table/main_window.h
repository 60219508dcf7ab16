#pragma once
// TForm1, the main window: the table drawn off-screen and copied onto the
// paint box, the button bar, the trump panel, the timers of the glide and of
// the trick arrow, the bubbles and the card sound. The game flow drives it
// through TableView; what the table hands back (a card has arrived, the
// arrow is over, a press on the table) goes through the hooks below.
#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>

#include "cards/cards.h"
#include "game/game_state.h"
#include "game/table_view.h"
#include "game/trace_list.h"
#include "platform/clock.h"
#include "table/card_motion.h"
#include "table/geometry.h"
#include "table/table_canvas.h"
#include "table/table_pictures.h"

class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QTimer;

namespace korvane {

class TGradBtn;
class TImage;
class TvlmPanel;
class TvlmTexture;
class SoundPlayer;
class MainControls;

class TForm1;

// The paint box: shows the work picture and hands presses and moves to the window.
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(TForm1* owner);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    TForm1* owner_;
};

// How the window is set up: windowed 1024 x 768, or full screen at a mode.
struct ScreenSetup {
    bool pleinecran = false;
    int largeur = 1024;
    int hauteur = 768;
    QString format; // "16/10", ... shown in Label9 in full screen
    // Full screen: switches the display (and reports a refusal) once the
    // window is set up, before any of its timers runs.
    std::function<void()> switchDisplay = {};
};

class TForm1 : public QWidget, public TableView {
    Q_OBJECT
public:
    TForm1(CardModel& model, GameState& state, TraceList& trace, Clock& clock, SoundPlayer& sound,
           const ScreenSetup& screen = ScreenSetup(), const TablePictures& pictures = TablePictures::fromArtwork(),
           QWidget* parent = nullptr);
    ~TForm1() override;

    // --- TableView ---
    void resetPictures() override;
    void dessinetapis() override;
    void affichecartesclick() override;
    void AfficheAtoutDansEcranVirtuel() override;
    void sauvefond() override;
    void ecrandefond() override;
    void afficheecran() override;
    void repaintWindow() override;
    void afficheprends() override;
    void affichepasse(int seat) override;
    int placeHandStrip() override;
    std::optional<int> pressedSlot(int x) const override;
    void setDefaultCursor() override;
    void stopMotion() override;
    void startGlide(int seat, Card card) override;
    void setGlideTimer(bool on) override;
    bool glideTimerOn() const override;
    void setArrowTimer(bool on) override;
    bool arrowTimerOn() const override;
    void soncarte() override;
    void PlayClouc() override;
    void hideHelpPane() override;
    void AproposdeKorvane1Click() override;
    void PublicationWeb(int us, int them) override;
    void pumpMessages() override;

    // --- the table's own routines ---
    static QRect rectcarte(int card) { return TableCanvas::rectcarte(card); }
    void AnimationEncours(); // tick of Timer_deplacecarte
    void bougefleche();      // tick of FlecheTimer
    void FormMouseMove(int x, int y);
    bool handCursorShown() const; // the window shows the hand cursor
    void PaintBox1Paint(QPaintEvent* event);
    // The rectangle of the human's hand slot k (1..8).
    QRect handSlotRect(int k) const;
    // Point of a bubble (seat 1..4, offset z) and of the arrow (winner, offset d).
    QPoint bubblePoint(int seat, int z) const;
    QPoint arrowPoint(int seat, int d) const;

    // Takes the game's controls into the bar and the trump panel.
    void adoptControls(MainControls& controls);

    // Picture state.
    const TableGeometry& tableGeometry() const { return geometry_; }
    TableCanvas& canvas() { return canvas_; }
    const TableCanvas& canvas() const { return canvas_; }
    CardMotion& motion() { return motion_; }
    const TablePictures& pictures() const { return pictures_; }
    bool pleinecran() const { return screen_.pleinecran; }
    QString programFolder() const { return programFolder_; }
    void setProgramFolder(const QString& folder) { programFolder_ = folder; }

    // Hooks into the game flow and the other windows.
    // A card has come to rest (its frame shown): the game's trace line and
    // hand-over (finanimjoueur1 for seat 1, finanimjoueurs2a4 for the others).
    std::function<void(int seat)> cardArrived;
    std::function<void()> arrowEnd; // the fourth pulse is over, the timer off: gather and go on
    std::function<void(int x, int y)> cliquecarte;
    std::function<bool()> takeBubbleShown;    // CheckBox7 of the options window
    std::function<bool()> hiddenViewUnlocked; // the hidden show-all-hands view
    std::function<void()> onStartupTimer;     // TimerDemarrage's one tick
    std::function<void()> onLogoTimer;        // TimerFindeLogo: load the help page
    std::function<void()> onNetPoll;          // Timer_netdetection
    std::function<void()> onActivate;         // FormActivate, after the bar is shown
    std::function<void()> onClose;            // FormClose: save the settings
    std::function<void()> onHelpToggle;       // the help pane's toggle (AproposdeKorvane1Click)
    std::function<void()> onHideHelpPane;
    std::function<void(int, int)> onPublication;
    std::function<void()> onTriche;       // click on the spade icon Image2
    std::function<void()> pump;           // the turn loop's pump; empty: the event queue once
    std::function<void()> framePresented; // after every afficheecran (tests watch frames)

    // Components, by their names.
    TPaintBox* PaintBox1 = nullptr;
    QLabel* Image1 = nullptr; // transparent hand strip
    TImage* ImageCiel = nullptr;
    QWidget* Panel1 = nullptr;
    TvlmTexture* vlmTexture1 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label9 = nullptr;
    TGradBtn* GradBtn6 = nullptr; // "Nouvelle Partie"
    TGradBtn* GradBtn3 = nullptr; // "Configurer"
    TGradBtn* GradBtn1 = nullptr; // "Page d'aide"
    TGradBtn* GradBtn2 = nullptr; // "Voir Score"
    TGradBtn* GradBtn7 = nullptr; // "A Propos"
    TGradBtn* GradBtn5 = nullptr; // "Quitter"
    QWidget* GradBtn8 = nullptr;  // "Conseil", made by the game
    QListWidget* List = nullptr;
    QListView* ListBox1 = nullptr;
    QListWidget* ListBox2 = nullptr;
    QLineEdit* Edit_Nous = nullptr;
    QLineEdit* Edit_Eux = nullptr;
    TvlmPanel* panelAtout = nullptr;
    TvlmTexture* vlmTexture2 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Labelatout = nullptr;
    QLabel* panel3 = nullptr;
    QLabel* Image_Logo_Internet = nullptr;
    QLabel* Image2 = nullptr;       // the spade icon of the trump panel
    QWidget* WebBrowser1 = nullptr; // the help pane, set by its owner
    QTimer* Timer_deplacecarte = nullptr;
    QTimer* FlecheTimer = nullptr;
    QTimer* TimerDemarrage = nullptr;
    QTimer* TimerFindeLogo = nullptr;
    QTimer* Timer_netdetection = nullptr;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void moveEvent(QMoveEvent* e) override;

private:
    void dessinefond();
    // Centres the window, its frame included, on the primary screen; full
    // screen it never starts left of or above the screen's corner.
    void centreOnScreen();
    void placeFramed();
    void buildBar();
    TGradBtn* barButton(const char* name, const QString& caption, const QString& hint, QRect place);
    void drawHand(int fromSlot, int toSlot);
    void drawHiddenView();
    void dessinemainavant();
    void dessinemainapres();
    void dessinecartemobile(int slot, QPoint p, int h);
    void dessinebelote(int seat, bool rebelote, QPoint p);

    CardModel& model_;
    GameState& state_;
    TraceList& trace_;
    Clock& clock_;
    SoundPlayer& sound_;
    ScreenSetup screen_;
    TablePictures pictures_;
    TableGeometry geometry_;
    TableCanvas canvas_;
    CardMotion motion_;
    QString programFolder_;
    // Placed at the first showing; placed again once, when the window
    // manager's frame is known.
    bool placed_ = false;
    bool framePlaced_ = false;
};

} // namespace korvane
