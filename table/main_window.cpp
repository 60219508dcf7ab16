/*
 * Draws the table and turns clicks, window events and timer ticks into calls of hooks that the
 * owner fills in. Drawing goes to a canvas: a frame begins with ecrandefond, which clears away the
 * last frame's sprites, adds cards and sprites, and reaches the screen through afficheecran.
 * Glides and the trick arrow advance on timers, while the two bid bubbles run in blocking loops.
 * Slots in the hand are worked out from state_.gauchemain and kHandStep, and the cursor shape set
 * by the last mouse move decides whether a press falls on a card.
 */
#include "table/main_window.h"

#include <QApplication>
#include <QPushButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "controls/colour.h"
#include "controls/fonts.h"
#include "controls/bar_button.h"
#include "controls/grad_btn.h"
#include "controls/image.h"
#include "controls/vlm_panel.h"
#include "windows/main_controls.h"
#include "platform/program_folder.h"
#include "platform/sound.h"
#include "table/table_constants.h"

namespace korvane {

// ---------------------------------------------------------------- paint box

TPaintBox::TPaintBox(TForm1* owner) : QWidget(owner), owner_(owner)
{
    setObjectName(QStringLiteral("PaintBox1"));
    // Without tracking, moves would arrive only while a button is held, and the cursor that
    // pressedSlot relies on would not follow the mouse.
    setMouseTracking(true);
    // Everything it shows comes from the work picture: no background of its own.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::paintEvent(QPaintEvent* event) { owner_->PaintBox1Paint(event); }

// Any mouse button plays a card; only X counts.
void TPaintBox::mousePressEvent(QMouseEvent* event)
{
    if (owner_->cliquecarte) {
        const QPoint p = event->position().toPoint();
        owner_->cliquecarte(p.x(), p.y());
    }
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    owner_->FormMouseMove(p.x(), p.y());
}

// ---------------------------------------------------------------- creation

TForm1::TForm1(CardModel& model, GameState& state, TraceList& trace, Clock& clock, SoundPlayer& sound,
               const ScreenSetup& screen, const TablePictures& pictures, QWidget* parent)
    : QWidget(parent), model_(model), state_(state), trace_(trace), clock_(clock), sound_(sound), screen_(screen),
      pictures_(pictures), motion_(clock)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("KORVANE"));
    programFolder_ = korvane::programFolder();
    if (!pictures_.KorvaneIcon.isNull())
        setWindowIcon(QPixmap::fromImage(pictures_.KorvaneIcon));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    // All the child widgets are made here, inside the constructor, when the hooks are still empty.
    // That is why the handlers test a hook before calling it.
    dessinefond();
}

TForm1::~TForm1() = default;

void TForm1::dessinefond()
{
    int width = kWindowedWidth, height = kWindowedHeight;
    if (screen_.pleinecran) {
        // Full screen: no frame, the window takes the mode's size.
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        width = screen_.largeur;
        height = screen_.hauteur;
    } else {
        // Windowed: 1024 x 768 is the client area, so the frame never hides the bar.
        setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                       | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    }
    setFixedSize(width, height);
    // The size is fixed just above, so this geometry stays right for as long as the window lives.
    geometry_ = TableGeometry::forWindow(width, height);

    // Hidden, because it only supplies the sky texture. It must exist before buildBar, which hands
    // it to the bar.
    ImageCiel = new TImage(this);
    ImageCiel->setObjectName(QStringLiteral("ImageCiel"));
    ImageCiel->setPicture(pictures_.ImageCiel);
    ImageCiel->setVisible(false);

    // Siblings made later lie on top of earlier ones, so the paint box comes before the bar and
    // the panels.
    PaintBox1 = new TPaintBox(this);
    PaintBox1->setGeometry(0, 0, width, height);

    // Its position marks the left edge of the hand strip: placeHandStrip sets it and
    // dessinemainavant reads it.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Image1->setAttribute(Qt::WA_NoSystemBackground);
    Image1->setGeometry(0, 0, kHandStripWidth, kHandStripHeight);

    // The card sheet and the first frame: black, then the title backdrop.
    canvas_.create(geometry_, pictures_.fond, pictures_.CAR8B);

    buildBar();

    // For the two repeating timers, whose handlers are members. The three below call hooks
    // instead.
    auto timer = [this](const char* name, int interval, void (TForm1::*handler)()) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(interval);
        connect(t, &QTimer::timeout, this, handler);
        return t;
    };
    Timer_deplacecarte = timer("Timer_deplacecarte", kGlideTickMs, &TForm1::AnimationEncours);
    FlecheTimer = timer("FlecheTimer", kArrowTickMs, &TForm1::bougefleche);
    TimerDemarrage = new QTimer(this);
    TimerDemarrage->setObjectName(QStringLiteral("TimerDemarrage"));
    TimerDemarrage->setInterval(kStartupMs);
    connect(TimerDemarrage, &QTimer::timeout, this, [this] {
        TimerDemarrage->stop(); // once per run
        if (onStartupTimer)
            onStartupTimer();
    });
    TimerFindeLogo = new QTimer(this);
    TimerFindeLogo->setObjectName(QStringLiteral("TimerFindeLogo"));
    TimerFindeLogo->setInterval(kLogoMs);
    connect(TimerFindeLogo, &QTimer::timeout, this, [this] {
        // One tick per start; the next activation of the window starts it again.
        TimerFindeLogo->stop();
        if (onLogoTimer)
            onLogoTimer();
    });
    Timer_netdetection = new QTimer(this);
    Timer_netdetection->setObjectName(QStringLiteral("Timer_netdetection"));
    Timer_netdetection->setInterval(kNetPollMs);
    connect(Timer_netdetection, &QTimer::timeout, this, [this] {
        if (onNetPoll)
            onNetPoll();
    });

    // A refusal's message box runs a message loop of its own: the timers
    // must not tick in it, or the start-up timer's only tick is lost.
    if (screen_.pleinecran && screen_.switchDisplay)
        screen_.switchDisplay();

    // Runs even though nothing glides yet: AnimationEncours passes over slots that are not moving.
    Timer_deplacecarte->start();
    Timer_netdetection->start();
    TimerFindeLogo->start();
    TimerDemarrage->start();
}

TGradBtn* TForm1::barButton(const char* name, const QString& caption, const QString& hint, QRect place)
{
    // A child of Panel1, so the place is given in the bar's coordinates and the panel must exist
    // first.
    auto* b = new TGradBtn(Panel1);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    b->setCaption(caption);
    applyBarButtonLook(*b);
    if (!hint.isEmpty())
        b->setHint(hint);
    return b;
}

void TForm1::buildBar()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(1, geometry_.hauteurtable, geometry_.windowWidth, kBarHeight);
    Panel1->setVisible(false); // shown by the first activation

    vlmTexture1 = new TvlmTexture(Panel1);
    vlmTexture1->setObjectName(QStringLiteral("vlmTexture1"));
    vlmTexture1->setTexture(ImageCiel);
    vlmTexture1->setAlign(alClient);

    auto label = [this](QWidget* parent, const char* name, const QString& text, QPoint at, const QFont& font,
                        const QColor& colour) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(font);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, colour);
        l->setPalette(p);
        l->move(at);
        // The size depends on the font, so it is adjusted after the font is set.
        l->adjustSize();
        return l;
    };
    Label6 = label(Panel1, "Label6", QStringLiteral("Nous"), QPoint(728, 7),
                   faceFont(QStringLiteral("Courier New"), 12), Qt::black);
    Label7 = label(Panel1, "Label7", QStringLiteral("Eux"), QPoint(729, 26),
                   faceFont(QStringLiteral("Courier New"), 12), Qt::black);
    Label9 = label(Panel1, "Label9", QStringLiteral("resolution"), QPoint(459, 56),
                   faceFont(QStringLiteral("Arial"), 13), Qt::yellow);
    if (screen_.pleinecran) {
        Label9->setText(QStringLiteral("Mode: %1x%2 %3")
                            .arg(geometry_.windowWidth)
                            .arg(geometry_.windowHeight)
                            .arg(screen_.format));
        // No layout resizes the label: it still has the size of its first text, and a longer one
        // would be cut off.
        Label9->adjustSize();
    }

    GradBtn6 = barButton("GradBtn6", QStringLiteral("Nouvelle Partie"), QStringLiteral("Nouvelle Partie de BELOTE"),
                         QRect(9, 4, 76, 34));
    GradBtn3 = barButton("GradBtn3", QStringLiteral("Configurer"), QStringLiteral("Configurer le jeu, ect..."),
                         QRect(89, 4, 73, 34));
    GradBtn1 = barButton("GradBtn1", QStringLiteral("Page d'aide"),
                         QStringLiteral("Permute entre la page du jeu et la page de documentation en ligne"),
                         QRect(246, 5, 75, 33));
    GradBtn2 = barButton("GradBtn2", QStringLiteral("Voir Score"),
                         QStringLiteral("Voir les scores de la partie en cours"), QRect(326, 5, 73, 33));
    GradBtn7 = barButton("GradBtn7", QStringLiteral("A Propos"), QString(), QRect(404, 5, 75, 33));
    GradBtn5 = barButton("GradBtn5", QStringLiteral("Quitter"), QStringLiteral("Quitter le jeu et retour à Windows"),
                         QRect(484, 5, 75, 33));
    // This button is connected here; the owner connects the others.
    connect(GradBtn1, &TGradBtn::clicked, this, [this] { AproposdeKorvane1Click(); });
}

// Takes in widgets made elsewhere and gives them their place and look. It relies on Panel1 and
// ImageCiel, so it can only follow the constructor.
void TForm1::adoptControls(MainControls& controls)
{
    List = controls.List;
    List->setParent(Panel1);
    List->setGeometry(8, 50, 441, 26);
    List->setEnabled(false);

    ListBox2 = controls.ListBox2;
    ListBox2->setParent(Panel1);
    ListBox2->setGeometry(800, 3, 593, 46);
    ListBox2->setVisible(false);

    auto pointsField = [this](QLineEdit* e, int y) {
        e->setParent(Panel1);
        e->setGeometry(759, y, 28, 22);
        e->setFont(faceFont(QStringLiteral("Courier New"), 11));
        e->setToolTip(QStringLiteral("Points des plis passée"));
        QPalette p = e->palette();
        p.setColor(QPalette::Text, Qt::white);
        p.setColor(QPalette::Base, Qt::black);
        e->setPalette(p);
        e->setFrame(false);
        e->setVisible(true);
    };
    Edit_Nous = controls.Edit_Nous;
    Edit_Eux = controls.Edit_Eux;
    pointsField(Edit_Nous, 3);
    pointsField(Edit_Eux, 25);

    GradBtn8 = controls.GradBtn8;
    GradBtn8->setParent(Panel1);
    GradBtn8->setGeometry(166, 5, 75, 32);
    // Reparenting hides a widget, so the button is shown again explicitly.
    GradBtn8->setVisible(true);

    ListBox1 = controls.ListBox1;
    // A child of the window and not of the bar, because it lies over the table.
    ListBox1->setParent(this);
    ListBox1->setGeometry(0, 154, 321, 455);
    {
        ListBox1->setFont(faceFont(QStringLiteral("Courier New"), 12));
        QPalette p = ListBox1->palette();
        p.setColor(QPalette::Text, Qt::yellow);
        p.setColor(QPalette::Base, Qt::gray);
        ListBox1->setPalette(p);
    }
    ListBox1->setVisible(false);

    // The trump panel, its sky, its captions and the trump icon frame.
    panelAtout = controls.panelAtout;
    // Read before setParent, which hides the panel and would lose the answer. The state is put
    // back once the panel is complete.
    const bool panelShown = !panelAtout->isHidden();
    panelAtout->setParent(this);
    panelAtout->setGeometry(0, 0, 70, 150);
    vlmTexture2 = new TvlmTexture(panelAtout);
    vlmTexture2->setObjectName(QStringLiteral("vlmTexture2"));
    vlmTexture2->setTexture(ImageCiel);
    vlmTexture2->setAlign(alClient);
    // A texture made after widgets already in the panel would cover them; this puts it at the
    // bottom.
    vlmTexture2->lower();
    auto caption = [this](const char* name, const QString& text, QPoint at, const QFont& font) {
        auto* l = new QLabel(text, panelAtout);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(font);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
        l->move(at);
        l->adjustSize();
        return l;
    };
    Label2 = caption("Label2", QStringLiteral("Preneur"), QPoint(11, 6),
                     faceFont(QStringLiteral("Courier New"), 12, true));
    Labelatout = caption("Labelatout", QStringLiteral("Atout"), QPoint(18, 44),
                         faceFont(QStringLiteral("Courier New"), 12, true));
    QLabel* takerLabel = controls.labelpreneur;
    takerLabel->setGeometry(0, 24, 70, 16);
    takerLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    takerLabel->setFont(faceFont(QStringLiteral("Arial"), 11));
    {
        QPalette p = takerLabel->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        takerLabel->setPalette(p);
    }
    panel3 = new QLabel(panelAtout);
    panel3->setObjectName(QStringLiteral("panel3"));
    panel3->setGeometry(16, 61, 37, 35);
    panel3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel3->setAutoFillBackground(true);
    {
        QPalette p = panel3->palette();
        p.setColor(QPalette::Window, Qt::black);
        panel3->setPalette(p);
    }
    // The two arrays run in step: pique goes to Image2, coeur to Image3, trefle to Image4 and
    // carreau to Image5. All four share one rectangle, one pixel inside panel3 on each side.
    const QImage* icons[4] = {&pictures_.pique, &pictures_.coeur, &pictures_.trefle, &pictures_.carreau};
    QLabel* images[4] = {controls.Image2, controls.Image3, controls.Image4, controls.Image5};
    Image2 = controls.Image2;
    // A plain label has no click signal, so eventFilter watches for the press.
    Image2->installEventFilter(this);
    for (int i = 0; i < 4; ++i) {
        images[i]->setGeometry(17, 62, 35, 33); // inside the lowered frame
        images[i]->setScaledContents(true);
        images[i]->setPixmap(QPixmap::fromImage(*icons[i]));
        // panel3 is filled with black and was made just above, so the icons have to be lifted over
        // it.
        images[i]->raise();
    }
    Image_Logo_Internet = new QLabel(panelAtout);
    Image_Logo_Internet->setObjectName(QStringLiteral("Image_Logo_Internet"));
    Image_Logo_Internet->setGeometry(19, 110, 30, 30);
    Image_Logo_Internet->setPixmap(QPixmap::fromImage(pictures_.Image_Logo_Internet));
    Image_Logo_Internet->setToolTip(QStringLiteral("Connection internet active"));
    Image_Logo_Internet->setVisible(false);
    panelAtout->setVisible(panelShown);
    panelAtout->raise();
}

// ---------------------------------------------------------------- pictures

void TForm1::resetPictures() { canvas_.resetPictures(pictures_.Tableres); }

void TForm1::dessinetapis() { canvas_.dessinetapis(pictures_.Tableres); }

void TForm1::ecrandefond() { canvas_.ecrandefond(); }

void TForm1::sauvefond() { canvas_.sauvefond(); }

void TForm1::afficheecran()
{
    // At once, not deferred: the bubbles' loops never return to the event loop.
    if (PaintBox1->isVisible())
        PaintBox1->repaint(canvas_.tableArea());
    // Called even when the box is not visible, so a listener hears of frames that were not
    // painted.
    if (framePresented)
        framePresented();
}

void TForm1::PaintBox1Paint(QPaintEvent* event)
{
    QPainter p(PaintBox1);
    // Copies pixels as they are instead of blending them, so what the box held before does not
    // show through.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // The box covers the whole window but the table starts at (1, 1): the rest
    // is the window's own black background, or a hidden child (the trump
    // panel) would leave its edge on row 0 and column 0.
    const QRegion outside = event->region().subtracted(canvas_.tableArea());
    for (const QRect& r : outside)
        p.fillRect(r, palette().color(QPalette::Window));
    // Canvas and box share the same coordinates: one rectangle gives both the place to paint and
    // the part to copy.
    const QRect r = event->rect().intersected(canvas_.tableArea());
    if (!r.isEmpty())
        p.drawImage(r.topLeft(), canvas_.shown(), r);
}

void TForm1::repaintWindow() { repaint(); }

QRect TForm1::handSlotRect(int k) const
{
    // Slots count from 1: slot 1 starts at gauchemain and slot 3 two steps further right.
    return QRect(state_.gauchemain + kHandStep * (k - 1), geometry_.hautmain, kCardWidth, kCardHeight);
}

void TForm1::drawHand(int fromSlot, int toSlot)
{
    const Hand& hand = model_.hands[1];
    // Going from left to right lays each card over its left neighbour. A slot holding 0 is left
    // out, and a range whose start is past its end, such as 1 to 0, draws nothing.
    for (int k = fromSlot; k <= toSlot; ++k)
        if (hand[k] != 0)
            canvas_.drawCard(hand[k], handSlotRect(k));
}

void TForm1::drawHiddenView()
{
    if (ListBox1)
        ListBox1->setVisible(true);
    // Indexed by seat number, so entries 0 and 1 are only fillers. As k starts at 1, a seat's
    // first card lies one kSmallCardStep to the right of its base point.
    const QPoint base[5] = {QPoint(), QPoint(), QPoint(geometry_.windowWidth - 300, 80),
                            QPoint(geometry_.windowWidth / 2 - 10, 2), QPoint(30, 80)};
    for (int seat = 2; seat <= 4; ++seat)
        for (int k = 1; k <= 8; ++k) {
            const Card c = model_.hands[seat][k];
            if (c != 0)
                canvas_.drawCard(
                    c, QRect(base[seat].x() + kSmallCardStep * k, base[seat].y(), kSmallCardWidth, kSmallCardHeight));
        }
    if (ListBox1 && trace_.count() > 4) {
        trace_.flush(); // the view learns of new lines lazily; it must know the last one now
        const QModelIndex last = trace_.index(trace_.count() - 1);
        ListBox1->setCurrentIndex(last);
        ListBox1->scrollTo(last);
    }
}

void TForm1::affichecartesclick()
{
    if (hiddenViewUnlocked && hiddenViewUnlocked())
        drawHiddenView();
    drawHand(1, 8);
    // Comes after the drawing, so that the cards belong to the background from which later frames
    // start.
    sauvefond();
}

void TForm1::AfficheAtoutDansEcranVirtuel()
{
    // The card lies in front of the seat after the dealer. Dealer 2 gives seat 3; dealer 4 gives
    // 5, which wraps round to seat 1.
    int s = state_.quidonne + 1;
    if (s == 5)
        s = 1;
    const int cx = geometry_.centrex, cy = geometry_.centrey;
    QPoint at;
    switch (s) {
    case 1: at = QPoint(cx - 106, cy); break;
    case 2: at = QPoint(cx + 200, cy - 70); break;
    case 3: at = QPoint(cx - 106, cy - 160); break;
    default: at = QPoint(cx - 300, cy - 70); break;
    }
    canvas_.drawCard(model_.deck[21], QRect(at, QSize(kCardWidth, kTurnedUpHeight)));
}

void TForm1::FormMouseMove(int x, int y)
{
    // One hit is enough, so overlapping cards need no order here. Empty slots do not count, and
    // the cursor turns back into an arrow over them.
    bool over = false;
    for (int k = 1; k <= 8 && !over; ++k)
        over = model_.hands[1][k] != 0 && handSlotRect(k).contains(x, y);
    if (over)
        setCursor(Qt::PointingHandCursor);
    else
        setCursor(Qt::ArrowCursor);
}

bool TForm1::handCursorShown() const { return cursor().shape() == Qt::PointingHandCursor; }

std::optional<int> TForm1::pressedSlot(int x) const
{
    // The cursor, set at the last move, decides whether the press is on a card.
    if (!handCursorShown())
        return std::nullopt;
    const Hand& hand = model_.hands[1];
    // A press 5 pixels into the third step gives 2 + 1 = slot 3. On the right part of the last
    // card the result is 9, which is out of range and steps back to 8. If slot 3 is empty, a press
    // on the part of card 2 that it laid bare also gives 3 and steps back to 2.
    int slot = (x - state_.gauchemain) / kHandStep + 1;
    if (!Hand::inRange(slot) || hand[slot] == 0)
        --slot; // the press fell on the uncovered part of the card to the left
    return slot;
}

void TForm1::setDefaultCursor() { setCursor(Qt::ArrowCursor); }

int TForm1::placeHandStrip()
{
    // Centres the strip in the window and also returns its left edge to the caller.
    const int left = geometry_.windowWidth / 2 - kHandStripWidth / 2;
    Image1->move(left, geometry_.hautmain);
    Image1->setEnabled(false); // presses over the hand reach the paint box
    return left;
}

// ---------------------------------------------------------------- bubbles

QPoint TForm1::bubblePoint(int seat, int z) const
{
    // A growing z carries the bubble from the player's side towards the middle. For seat 1, z = 40
    // gives (cx - 120, cy + 160).
    const int cx = geometry_.centrex, cy = geometry_.centrey;
    switch (seat) {
    case 1: return QPoint(cx - 100 - z / 2, cy + 200 - z);
    case 2: return QPoint(cx + 400 - z, cy + z / 2);
    case 3: return QPoint(cx - 100 + z / 2, cy - 200 + z / 2);
    default: return QPoint(cx - 400 + z, cy - z / 2);
    }
}

void TForm1::affichepasse(int seat)
{
    const std::uint32_t t0 = clock_.milliseconds();
    int n = 3;
    std::uint32_t t = t0;
    do {
        // The counter rises by one per frame from 4 to 21, so the zoom runs from 8 to 42; then the
        // bubble stands still until the time is up.
        if (n <= 20)
            ++n;
        ecrandefond();
        state_.zoombulle = 2 * n;
        // The loop's test subtracts unsigned 32-bit values, so it survives a counter that starts
        // again from 0: from 4294967290 to 10 the difference is 16.
        t = clock_.milliseconds();
        AfficheAtoutDansEcranVirtuel();
        canvas_.drawMaskedSprite(pictures_.ImageResPasse, pictures_.ImagePasseMask,
                                 bubblePoint(seat, state_.zoombulle));
        afficheecran();
    } while (std::uint32_t(t - t0) <= kPassBubbleMs);
    // A last frame without the bubble; the turned-up card stays on the table.
    ecrandefond();
    AfficheAtoutDansEcranVirtuel();
    afficheecran();
}

void TForm1::afficheprends()
{
    const std::uint32_t t0 = clock_.milliseconds();
    int n = 3, step = 3;
    do {
        // Asked before each frame. If the option is off from the start, nothing is drawn and no
        // time is spent.
        if (takeBubbleShown && !takeBubbleShown())
            return;
        // The counter climbs by threes from 3 to 21, falls by ones to 0, then swings between 0 and
        // 21. The first frame already uses 6.
        if (n < 1)
            step = 1;
        if (n > 20)
            step = -1;
        n += step;
        ecrandefond();
        // The counter moves with each frame, but the bubble takes its new place only when the
        // elapsed time is an exact multiple of the step. Other frames repeat the old place; an
        // elapsed time of 0 counts as a multiple.
        if (std::uint32_t(clock_.milliseconds() - t0) % kTakeBubbleStepMs == 0)
            state_.zoombulle = 2 * n;
        AfficheAtoutDansEcranVirtuel();
        canvas_.drawMaskedSprite(pictures_.ImageResPrends, pictures_.ImageprendsMask,
                                 bubblePoint(state_.quiprend, state_.zoombulle));
        afficheecran();
    } while (std::uint32_t(clock_.milliseconds() - t0) <= kTakeBubbleMs);
    // This closing frame has neither bubble nor turned-up card, whereas affichepasse leaves the
    // card in place.
    ecrandefond();
    afficheecran();
}

// ---------------------------------------------------------------- trick arrow

QPoint TForm1::arrowPoint(int seat, int d) const
{
    // For seat 2, d = 40 gives (cx + 260, cy + 20) and d = 0 gives (cx + 300, cy): as the offset
    // runs out, the arrow reaches its end point.
    const int cx = geometry_.centrex, cy = geometry_.centrey;
    switch (seat) {
    case 1: return QPoint(cx - 70 - d / 2, cy + 250 - d);
    case 2: return QPoint(cx + 300 - d, cy + d / 2);
    case 3: return QPoint(cx - 70 + d / 2, cy - 190 - d);
    default: return QPoint(cx - 380 + d, cy - d / 2);
    }
}

void TForm1::bougefleche()
{
    // A pulse ends when the offset is exactly 0, which a starting offset that is a multiple of the
    // step reaches without passing it.
    state_.decalagefleche = static_cast<Byte>(state_.decalagefleche - kArrowStep);
    const int d = state_.decalagefleche;
    ecrandefond();
    // The left arrow serves seat 4, which has no case of its own below.
    const QImage* image = &pictures_.Flechegauche;
    const QImage* mask = &pictures_.flecheGaucheMask;
    switch (state_.gagnantpli) {
    case 1:
        image = &pictures_.FlecheBas;
        mask = &pictures_.FlechebasMask;
        break;
    case 2:
        image = &pictures_.FlecheDroite;
        mask = &pictures_.FlecheDroiteMask;
        break;
    case 3:
        image = &pictures_.flecheHaut;
        mask = &pictures_.FlecheHautMask;
        break;
    default: break;
    }
    canvas_.drawMaskedSprite(*image, *mask, arrowPoint(state_.gagnantpli, d));
    afficheecran();
    if (d == 0) {
        state_.decalagefleche = kArrowOffset;
        ++state_.cyclesfleche;
    }
    if (state_.cyclesfleche <= kArrowPulses - 1)
        return;
    // The fourth pulse is over: the arrow goes, then the trick is gathered.
    state_.cyclesfleche = 0;
    ecrandefond();
    afficheecran();
    // Stopped before the hook is called, so that a handler which starts the timer again is not
    // undone. The pulse count is cleared earlier for the same reason.
    FlecheTimer->stop();
    if (arrowEnd)
        arrowEnd();
}

void TForm1::setArrowTimer(bool on)
{
    if (on)
        FlecheTimer->start();
    else
        FlecheTimer->stop();
}

bool TForm1::arrowTimerOn() const { return FlecheTimer->isActive(); }

// ---------------------------------------------------------------- card glide

void TForm1::stopMotion()
{
    Timer_deplacecarte->stop();
    // Stopping the timer alone would leave a half-done glide to go on at the next start.
    motion_.setAllIdle();
}

void TForm1::startGlide(int seat, Card card)
{
    QPoint start;
    switch (seat) {
    // The human's card leaves from its slot in the hand, so cartejouee must be set before the
    // call.
    case 1: start = QPoint(state_.gauchemain + kHandStep * (state_.cartejouee - 1), geometry_.hautmain); break;
    case 2: start = QPoint(geometry_.windowWidth - 200, 100); break;
    case 3: start = QPoint(geometry_.windowWidth / 2, -80); break;
    default: start = QPoint(160, 100); break;
    }
    // A seat whose card is still under way keeps that glide; a second call does not restart it.
    // Slot numbers are seat numbers here.
    if (!motion_.moving(seat)) {
        // Only the human's card flattens: the others are drawn 100 high all the way.
        const float squashTarget = seat == 1 ? float(kHumanSquash) : 0.0f;
        motion_.startMotion(seat, card, start, geometry_.placepli[seat], 0.0f, squashTarget, kGlideMs);
    }
    Timer_deplacecarte->start();
}

void TForm1::setGlideTimer(bool on)
{
    if (on)
        Timer_deplacecarte->start();
    else
        Timer_deplacecarte->stop();
}

bool TForm1::glideTimerOn() const { return Timer_deplacecarte->isActive(); }

void TForm1::dessinemainavant()
{
    // The strip goes black where no remaining card will cover it (which erases
    // the played card from its slot); the cards themselves are copied over the rest.
    const int left = Image1->x(), right = Image1->x() + kHandStripWidth;
    // x is the first column not yet dealt with. A card that starts further right leaves a gap,
    // which is blackened; then x moves to that card's right edge. Overlapping cards leave no gap.
    int x = left;
    for (int k = 1; k <= 8; ++k) {
        if (k == state_.cartejouee || model_.hands[1][k] == 0)
            continue;
        const int cardLeft = state_.gauchemain + kHandStep * (k - 1);
        // The gap is cut off at the strip's right edge, so that a card lying beyond it cannot
        // widen the black area.
        if (cardLeft > x)
            canvas_.fillBlack(QRect(x, geometry_.hautmain, std::min(cardLeft, right) - x, kCardHeight));
        x = std::max(x, cardLeft + kCardWidth);
    }
    if (x < right)
        canvas_.fillBlack(QRect(x, geometry_.hautmain, right - x, kCardHeight));
    // Cards left of the played one are drawn before the moving card and those on its right after
    // it, by dessinemainapres. The card thus slides out over its left neighbours and under its
    // right ones.
    drawHand(1, state_.cartejouee - 1);
}

void TForm1::dessinemainapres() { drawHand(state_.cartejouee + 1, 8); }

void TForm1::dessinecartemobile(int slot, QPoint p, int h)
{
    // The height shrinks by h while the top edge stays at p.
    canvas_.drawCard(motion_.motionSlots[slot].card, QRect(p.x(), p.y(), kCardWidth, kCardHeight - h));
}

void TForm1::dessinebelote(int seat, bool rebelote, QPoint p)
{
    // The offset depends on the card's place. For p = (600, 300) the seats 1 to 4 give (600, 425),
    // (700, 300), (600, 150) and (500, 300).
    QPoint at;
    switch (seat) {
    case 1: at = QPoint(p.x(), p.y() + p.y() / 3 + 25); break;
    case 2: at = QPoint(p.x() - p.x() / 6 + 200, p.y()); break;
    case 3: at = QPoint(p.x(), p.y() - p.y() / 2); break;
    default: at = QPoint(p.x() + p.x() / 6 - 200, p.y()); break;
    }
    if (rebelote)
        canvas_.drawMaskedSprite(pictures_.ImageresRebelote, pictures_.ImageReBeloteMask, at);
    else
        canvas_.drawMaskedSprite(pictures_.ImageResBelote, pictures_.ImageBeloteMask, at);
}

void TForm1::AnimationEncours()
{
    for (int i = 1; i <= 4; ++i) {
        MotionSlot& slot = motion_.motionSlots[i];
        if (slot.active != kMoving)
            continue;
        ecrandefond();
        // This call also advances the slot's squash and step count, so it is made once per tick
        // and before squash is read below.
        const QPoint p = motion_.motionPosition(i);
        // The test is on the current player, not on the slot. The human's card is drawn between
        // the two halves of the hand; for another player the card alone is drawn, with a fixed
        // squash.
        if (state_.joueur == 1) {
            const int h = static_cast<int>(std::lround(slot.squash));
            dessinemainavant();
            dessinecartemobile(i, p, h);
            dessinemainapres();
        } else {
            dessinecartemobile(i, p, kHumanSquash);
        }
        // The value is the seat for a belote and the seat plus 10 for a rebelote: 3 and 13 both
        // belong to seat 3.
        if (state_.evenementbelote == i)
            dessinebelote(i, false, p);
        else if (state_.evenementbelote == i + 10)
            dessinebelote(i, true, p);

        // Arrival needs exact equality, so the glide has to end on the target point itself and not
        // merely near it.
        if (p.x() == slot.targetX && p.y() == slot.targetY) {
            // Set before the hook runs: startGlide ignores a seat that is still moving, so a
            // handler could not otherwise send off that seat's next card.
            slot.active = kArrived;
            afficheecran();
            if (cardArrived)
                cardArrived(i);
            // Redrawn after the hook, so the hand shows what the handler changed in the model.
            affichecartesclick();
        }
        afficheecran();
    }
}

// ---------------------------------------------------------------- sound, help pane, pump

void TForm1::soncarte()
{
    // The file name follows the folder directly, so the folder must end with '/'.
    if (state_.sonactif)
        sound_.play(programFolder_ + QStringLiteral("Carte.wav"));
}

void TForm1::PlayClouc() {}

void TForm1::hideHelpPane()
{
    // The pane is hidden here as well as through the hook, so this works without an owner.
    if (WebBrowser1)
        WebBrowser1->setVisible(false);
    if (onHideHelpPane)
        onHideHelpPane();
}

void TForm1::AproposdeKorvane1Click()
{
    if (onHelpToggle)
        onHelpToggle();
}

void TForm1::PublicationWeb(int us, int them)
{
    if (onPublication)
        onPublication(us, them);
}

void TForm1::pumpMessages()
{
    if (pump)
        pump();
    else
        QCoreApplication::processEvents();
}

bool TForm1::event(QEvent* e)
{
    // Runs at each activation, hence also when the window becomes active again after a dialog.
    if (e->type() == QEvent::WindowActivate) {
        placeFramed();
        if (WebBrowser1)
            WebBrowser1->setGeometry(1, 1, geometry_.windowWidth, geometry_.hauteurtable);
        Panel1->setVisible(true);
        // A timer that is already running is left alone, so activations in quick succession do not
        // push its tick back.
        if (!TimerFindeLogo->isActive())
            TimerFindeLogo->start();
        if (onActivate)
            onActivate();
    }
    return QWidget::event(e);
}

bool TForm1::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Image2 && e->type() == QEvent::MouseButtonPress) {
        if (onTriche)
            onTriche();
        // The press ends here and does not reach the label; all other events go on to the base
        // class.
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void TForm1::closeEvent(QCloseEvent* e)
{
    // The hook comes first, while the controls whose values it saves are still there.
    if (onClose)
        onClose();
    QWidget::closeEvent(e);
}

void TForm1::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Spontaneous shows, such as a return from the minimised state, must not move a window the
    // user has placed.
    if (!e->spontaneous() && !placed_) {
        placed_ = true;
        centreOnScreen();
    }
}

void TForm1::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    placeFramed();
}

void TForm1::placeFramed()
{
    // The frame's size is known only once the window manager has framed the
    // window (at the latest when it activates it): then the frame is centred,
    // once.
    if (placed_ && !framePlaced_ && frameGeometry().size() != size()) {
        // Set before the move, because move() leads to moveEvent, which calls this method again.
        framePlaced_ = true;
        centreOnScreen();
    }
}

void TForm1::centreOnScreen()
{
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return;
    // Full screen covers the whole screen; a window keeps clear of panels.
    const QRect area = screen_.pleinecran ? s->geometry() : s->availableGeometry();
    // move() places the frame and not the client area, so the frame's size is what gets centred.
    const QRect frame = frameGeometry();
    // A frame larger than the area keeps its top left corner in view: 1100 high in an area of 1000
    // that starts at 0 gives -50, which is raised to 0.
    const QPoint at(std::max(area.left(), area.left() + (area.width() - frame.width()) / 2),
                    std::max(area.top(), area.top() + (area.height() - frame.height()) / 2));
    if (frame.topLeft() != at)
        move(at);
}

} // namespace korvane
