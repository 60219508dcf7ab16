// The off-screen pictures, the card sheet, masked sprites, the hand, the
// turned-up card, the hand cursor and the geometry of the window.
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <functional>
#include <optional>
#include <vector>

#include "controls/grad_btn.h"
#include "controls/vlm_panel.h"
#include "windows/main_controls.h"
#include "table/table_constants.h"
#include "table_fixture.h"

namespace korvane {
namespace {

TEST_F(TableTest, WindowedGeometry)
{
    EXPECT_EQ(form->size(), QSize(1024, 768)); // the client area; the frame comes on top
    const TableGeometry& g = form->tableGeometry();
    EXPECT_EQ(g.hauteurtable, 688);
    EXPECT_EQ(g.largeurtable, 1024);
    EXPECT_EQ(g.largeurecran, 1024);
    EXPECT_EQ(g.hauteurecran, 768);
    EXPECT_EQ(g.centrex, 512);
    EXPECT_EQ(g.centrey, 194);
    EXPECT_EQ(g.hautmain, 552);
    EXPECT_EQ(g.placepli[1], QPoint(429, 214));
    EXPECT_EQ(g.placepli[2], QPoint(515, 131));
    EXPECT_EQ(g.placepli[3], QPoint(429, 68));
    EXPECT_EQ(g.placepli[4], QPoint(336, 131));
    EXPECT_EQ(form->Panel1->geometry(), QRect(1, 688, 1024, 80));
    EXPECT_EQ(form->PaintBox1->geometry(), QRect(0, 0, 1024, 768));
    EXPECT_EQ(form->Label9->text(), QStringLiteral("resolution"));
    EXPECT_FALSE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form->Timer_deplacecarte->interval(), 50);
    EXPECT_EQ(form->FlecheTimer->interval(), 50);
    EXPECT_FALSE(form->arrowTimerOn());
}

TEST_F(TableTest, FullScreenGeometry)
{
    makeWindow(ScreenSetup{true, 1280, 800, QStringLiteral("16/10")});
    const TableGeometry& g = form->tableGeometry();
    EXPECT_EQ(form->size(), QSize(1280, 800));
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(g.hauteurtable, 720);
    EXPECT_EQ(g.hautmain, 584);
    EXPECT_EQ(g.centrex, 640);
    EXPECT_EQ(g.placepli[2], QPoint(643, 131));
    EXPECT_EQ(form->Label9->text(), QStringLiteral("Mode: 1280x800 16/10"));
}

TEST_F(TableTest, StartupTimersRun)
{
    makeWindow(ScreenSetup());
    // makeWindow stops them again; a fresh window has them running.
    TForm1 fresh(model, state, trace, clock, sound, ScreenSetup(), TablePictures::plain());
    EXPECT_TRUE(fresh.Timer_deplacecarte->isActive());
    EXPECT_TRUE(fresh.Timer_netdetection->isActive());
    EXPECT_TRUE(fresh.TimerFindeLogo->isActive());
    EXPECT_TRUE(fresh.TimerDemarrage->isActive());
    EXPECT_FALSE(fresh.FlecheTimer->isActive());
}

TEST_F(TableTest, BarButtonsCarryTheirCaptionsAndPlaces)
{
    struct Case {
        TGradBtn* button;
        const char* caption;
        QRect place;
    } cases[] = {
        {form->GradBtn6, "Nouvelle Partie", QRect(9, 4, 76, 34)}, {form->GradBtn3, "Configurer", QRect(89, 4, 73, 34)},
        {form->GradBtn1, "Page d'aide", QRect(246, 5, 75, 33)},   {form->GradBtn2, "Voir Score", QRect(326, 5, 73, 33)},
        {form->GradBtn7, "A Propos", QRect(404, 5, 75, 33)},      {form->GradBtn5, "Quitter", QRect(484, 5, 75, 33)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.button->Caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(c.button->geometry(), c.place) << c.caption;
        EXPECT_EQ(c.button->parentWidget(), form->Panel1);
    }
}

TEST(TableCanvasTest, RectcarteCells)
{
    // Left = 106 x ((card - 1) div 4), top = 166 x ((card - 1) mod 4); right and
    // bottom are the cell's exclusive edges, left + 106 and top + 166.
    struct Case {
        int card;
        int left, top, right, bottom;
    } cases[] = {
        {1, 0, 0, 106, 166},    {4, 0, 498, 106, 664},    {5, 106, 0, 212, 166},
        {13, 318, 0, 424, 166}, {32, 742, 498, 848, 664},
    };
    for (const Case& c : cases) {
        const QRect r = TableCanvas::rectcarte(c.card);
        EXPECT_EQ(r.left(), c.left) << c.card;
        EXPECT_EQ(r.top(), c.top) << c.card;
        EXPECT_EQ(r.left() + r.width(), c.right) << c.card;
        EXPECT_EQ(r.top() + r.height(), c.bottom) << c.card;
    }
}

TEST_F(TableTest, EveryCardFaceHasAGreyFrame)
{
    const QImage& sheet = form->canvas().planchecartes();
    ASSERT_EQ(sheet.size(), QSize(848, 664));
    const QRgb grey = qRgb(128, 128, 128);
    for (int c = 1; c <= 32; ++c) {
        const QRect r = TableCanvas::rectcarte(c);
        int wrong = 0;
        for (int x = r.left(); x <= r.right(); ++x)
            wrong += (sheet.pixel(x, r.top()) != grey) + (sheet.pixel(x, r.bottom()) != grey);
        for (int y = r.top(); y <= r.bottom(); ++y)
            wrong += (sheet.pixel(r.left(), y) != grey) + (sheet.pixel(r.right(), y) != grey);
        EXPECT_EQ(wrong, 0) << "card " << c;
        // The face itself is untouched inside the frame.
        EXPECT_EQ(sheet.pixel(r.left() + 1, r.top() + 1), plainCardColour(c)) << c;
        EXPECT_EQ(sheet.pixel(r.right() - 1, r.bottom() - 1), plainCardColour(c)) << c;
    }
}

TEST_F(TableTest, StartShowsTheBackdrop)
{
    // Black, then the backdrop copied over the table area.
    const QRgb backdrop = TablePictures::plain().fond.pixel(0, 0);
    EXPECT_EQ(virtuel(1, 1), backdrop);
    EXPECT_EQ(virtuel(1023, 687), backdrop);
    EXPECT_EQ(virtuel(500, 700), qRgb(0, 0, 0)); // under the bar: not the table area
}

TEST(TableFirstFrameTest, ShowsTheBackdropOverTheTableAreaAndBlackAround)
{
    // A backdrop whose every pixel tells where it comes from.
    TablePictures pictures = TablePictures::plain();
    pictures.fond = QImage(1380, 854, QImage::Format_RGB32);
    for (int y = 0; y < 854; ++y)
        for (int x = 0; x < 1380; ++x)
            pictures.fond.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 40 + y / 256));
    CardModel model;
    GameState state;
    TraceList trace;
    ManualClock clock{0};
    RecordingSoundPlayer sound;
    TForm1 form(model, state, trace, clock, sound, ScreenSetup(), pictures);

    // The first frame, before anything has been drawn: the table area (1, 1)
    // to (1023, 687) is the backdrop's, the rest the window's black.
    QImage screen(1024, 768, QImage::Format_RGB32);
    screen.fill(qRgb(1, 2, 3));
    form.PaintBox1->render(&screen, QPoint(), QRegion(), QWidget::RenderFlags());
    struct Place {
        int x, y;
        bool table;
    };
    const Place places[] = {{1, 1, true},     {1023, 1, true}, {1, 687, true}, {1023, 687, true}, {300, 400, true},
                            {777, 123, true}, {0, 5, false},   {5, 0, false},  {300, 688, false}, {1023, 767, false}};
    for (const Place& p : places) {
        const QRgb expected = p.table ? qRgb(p.x % 256, p.y % 256, (p.x / 256) * 40 + p.y / 256) : qRgb(0, 0, 0);
        EXPECT_EQ(screen.pixel(p.x, p.y), expected) << p.x << "," << p.y;
        // The work picture holds the same: black, then the backdrop's table area.
        EXPECT_EQ(form.canvas().Virtuel().pixel(p.x, p.y), expected) << p.x << "," << p.y;
    }
}

TEST(TableCanvasTest, MaskedSpriteIsAndThenOr)
{
    // Random background, image and mask: every pixel must be (table AND mask) OR image.
    TableCanvas canvas;
    QImage blank(848, 664, QImage::Format_RGB32);
    blank.fill(Qt::white);
    canvas.create(TableGeometry::forWindow(300, 200), QImage(), blank);
    QRandomGenerator rng(7);
    auto noise = [&rng](int w, int h) {
        QImage img(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                img.setPixel(x, y, 0xFF000000u | (rng.generate() & 0xFFFFFFu));
        return img;
    };
    canvas.editVirtuel() = noise(300, 200);
    const QImage before = canvas.Virtuel();
    const QImage image = noise(67, 66);
    const QImage mask = noise(67, 66);
    const QPoint at(40, 30);
    canvas.drawMaskedSprite(image, mask, at);
    int wrong = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            QRgb expected = before.pixel(x, y);
            const QPoint s = QPoint(x, y) - at;
            if (image.rect().contains(s))
                expected = 0xFF000000u | ((expected & mask.pixel(s)) | image.pixel(s));
            wrong += canvas.Virtuel().pixel(x, y) != expected;
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(TableTest, MaskedSpriteLeavesTheTableWhereTheMaskIsWhite)
{
    // The plain arrow: shape in the middle half, black around it in the image, white in the mask.
    const TablePictures pics = TablePictures::plain();
    TableCanvas& canvas = form->canvas();
    canvas.editVirtuel().fill(qRgb(10, 120, 30));
    const QPoint at(100, 100);
    canvas.drawMaskedSprite(pics.FlecheBas, pics.FlechebasMask, at);
    for (int y = 0; y < 66; ++y)
        for (int x = 0; x < 67; ++x) {
            const bool shape = pics.FlechebasMask.pixel(x, y) == qRgb(0, 0, 0);
            const QRgb expected = shape ? pics.FlecheBas.pixel(x, y) : qRgb(10, 120, 30);
            ASSERT_EQ(virtuel(at.x() + x, at.y() + y), expected) << x << "," << y;
        }
}

TEST(TableCanvasTest, RestoreAndCommitEqualWholeAreaCopies)
{
    // The canvas copies only where something was drawn; a reference made of
    // whole-area copies must agree with it after any sequence of routines.
    const TablePictures pics = TablePictures::plain();
    const TableGeometry g = TableGeometry::forWindow(1024, 768);
    TableCanvas canvas;
    canvas.create(g, pics.fond, pics.CAR8B);
    QImage refV = canvas.Virtuel(), refF = canvas.fond();
    const QImage& sheet = canvas.planchecartes();
    const QRect area = g.tableArea();
    QRandomGenerator rng(11);
    for (int step = 0; step < 400; ++step) {
        const int op = rng.bounded(100);
        const QPoint at(rng.bounded(-120, 1100), rng.bounded(-120, 760));
        const int card = rng.bounded(1, 33);
        if (op < 30) {
            const QRect dest(at, QSize(106, 166 - rng.bounded(0, 67)));
            canvas.drawCard(card, dest);
            QPainter p(&refV);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(dest, sheet, TableCanvas::rectcarte(card));
        } else if (op < 45) {
            canvas.drawMaskedSprite(pics.FlecheBas, pics.FlechebasMask, at);
            QPainter p(&refV);
            p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            p.drawImage(at, pics.FlechebasMask);
            p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
            p.drawImage(at, pics.FlecheBas);
        } else if (op < 52) {
            const QRect r(at, QSize(537, 166));
            canvas.fillBlack(r);
            QPainter(&refV).fillRect(r, Qt::black);
        } else if (op < 72) {
            canvas.ecrandefond();
            TableCanvas::copyArea(refV, refF, area);
        } else if (op < 90) {
            canvas.sauvefond();
            TableCanvas::copyArea(refF, refV, area);
        } else if (op < 95) {
            canvas.dessinetapis(pics.Tableres);
            QPainter p(&refV);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(512 - 690, 1, pics.Tableres);
        } else {
            canvas.resetPictures(pics.Tableres);
            refV = canvas.Virtuel();
            refF = canvas.fond();
        }
        ASSERT_EQ(canvas.Virtuel().copy(area), refV.copy(area)) << "step " << step << " op " << op;
        ASSERT_EQ(canvas.fond().copy(area), refF.copy(area)) << "step " << step << " op " << op;
    }
}

TEST_F(TableTest, CopiesNeverTouchRowZeroOrColumnZero)
{
    TableCanvas& canvas = form->canvas();
    canvas.editVirtuel().fill(qRgb(255, 0, 0));
    canvas.editFond().fill(qRgb(0, 0, 255));
    form->ecrandefond();
    EXPECT_EQ(virtuel(5, 0), qRgb(255, 0, 0));
    EXPECT_EQ(virtuel(0, 5), qRgb(255, 0, 0));
    EXPECT_EQ(virtuel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(virtuel(1023, 687), qRgb(0, 0, 255));
    EXPECT_EQ(virtuel(500, 688), qRgb(255, 0, 0)); // bottom edge excluded

    canvas.editVirtuel().fill(qRgb(0, 255, 0));
    form->sauvefond();
    EXPECT_EQ(fond(5, 0), qRgb(0, 0, 255));
    EXPECT_EQ(fond(0, 5), qRgb(0, 0, 255));
    EXPECT_EQ(fond(7, 7), qRgb(0, 255, 0));
    EXPECT_EQ(fond(500, 688), qRgb(0, 0, 255));

    // The screen: paint the box over a known picture; the table area shows the
    // work picture, everything else the window's black, never the red of
    // Virtuel's row 0 and column 0.
    QImage screen(1024, 768, QImage::Format_RGB32);
    screen.fill(qRgb(1, 2, 3));
    form->PaintBox1->render(&screen, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_EQ(screen.pixel(5, 0), qRgb(0, 0, 0));
    EXPECT_EQ(screen.pixel(0, 5), qRgb(0, 0, 0));
    EXPECT_EQ(screen.pixel(300, 688), qRgb(0, 0, 0));
    EXPECT_EQ(screen.pixel(1, 1), qRgb(0, 255, 0));
    EXPECT_EQ(screen.pixel(1023, 687), qRgb(0, 255, 0));
}

TEST_F(TableTest, HandSlotsAndTheirOverlap)
{
    dealHumanHand(9); // cards 9..16
    EXPECT_EQ(state.gauchemain, 512 - 537 / 2);
    EXPECT_EQ(form->Image1->pos(), QPoint(244, 552));
    EXPECT_FALSE(form->Image1->isEnabled());
    form->resetPictures();
    form->affichecartesclick();
    const int top = 552;
    for (int k = 1; k <= 8; ++k) {
        const int left = state.gauchemain + 60 * (k - 1);
        EXPECT_EQ(form->handSlotRect(k), QRect(left, top, 106, 166));
        // Its frame's left edge and its visible face; the next card covers its right 46 pixels.
        EXPECT_EQ(virtuel(left, top + 80), qRgb(128, 128, 128)) << k;
        EXPECT_EQ(virtuel(left + 30, top + 80), plainCardColour(8 + k)) << k;
        EXPECT_EQ(virtuel(left + 59, top + 1), plainCardColour(8 + k)) << k;
        if (k < 8) {
            EXPECT_EQ(virtuel(left + 61, top + 80), plainCardColour(9 + k)) << k;
        }
    }
    // Eight cards span 526 pixels.
    EXPECT_EQ(virtuel(state.gauchemain + 525, top + 80), qRgb(128, 128, 128));
    EXPECT_NE(virtuel(state.gauchemain + 526, top + 80), qRgb(128, 128, 128));
    EXPECT_NE(virtuel(state.gauchemain - 1, top + 80), qRgb(128, 128, 128));
    // Committed to the background.
    EXPECT_EQ(fond(state.gauchemain + 30, top + 80), plainCardColour(9));
}

TEST_F(TableTest, EmptySlotKeepsItsPlace)
{
    dealHumanHand(1);
    model.hands[1][4] = 0;
    form->resetPictures();
    form->affichecartesclick();
    const int place = state.gauchemain + 180;
    const QRgb table = TablePictures::plain().Tableres.pixel(0, 0);
    EXPECT_EQ(virtuel(place + 30, 552 + 80), plainCardColour(3)); // slot 3 reaches pixel 45
    EXPECT_EQ(virtuel(place + 50, 552 + 80), table);
    EXPECT_EQ(virtuel(place + 61, 552 + 80), plainCardColour(5));
}

TEST_F(TableTest, TurnedUpCardAtTheFourPlaces)
{
    model.deck[21] = 20;
    struct Case {
        int dealer;
        QPoint at;
    } cases[] = {
        {4, QPoint(512 - 106, 194)},      // seat 1 speaks first
        {1, QPoint(512 + 200, 194 - 70)}, // seat 2
        {2, QPoint(512 - 106, 194 - 160)},
        {3, QPoint(512 - 300, 194 - 70)},
    };
    const QRgb table = TablePictures::plain().Tableres.pixel(0, 0);
    for (const Case& c : cases) {
        form->resetPictures();
        state.quidonne = static_cast<Byte>(c.dealer);
        form->AfficheAtoutDansEcranVirtuel();
        const QPoint a = c.at;
        EXPECT_EQ(virtuel(a.x(), a.y() + 40), qRgb(128, 128, 128)) << c.dealer;
        EXPECT_EQ(virtuel(a.x() + 50, a.y() + 48), plainCardColour(20)) << c.dealer;
        EXPECT_EQ(virtuel(a.x() + 105, a.y() + 40), qRgb(128, 128, 128)) << c.dealer;
        // 106 x 96: nothing below or to the right.
        EXPECT_EQ(virtuel(a.x() + 50, a.y() + 96), table) << c.dealer;
        EXPECT_EQ(virtuel(a.x() + 106, a.y() + 48), table) << c.dealer;
        EXPECT_EQ(virtuel(a.x() + 50, a.y() - 1), table) << c.dealer;
        // Into the work picture only.
        EXPECT_NE(fond(a.x() + 50, a.y() + 48), plainCardColour(20)) << c.dealer;
    }
}

TEST_F(TableTest, HandCursorOverCardsOnly)
{
    dealHumanHand(1);
    model.hands[1][4] = 0;
    const int place = state.gauchemain + 180;
    struct Case {
        int x, y;
        bool hand;
    } cases[] = {
        {place + 0, 600, true}, // slot 3 still covers the place's first 46 pixels
        {place + 45, 600, true},
        {place + 46, 600, false},
        {place + 59, 600, false},
        {place + 60, 600, true}, // slot 5 from pixel 60 on
        {state.gauchemain, 552, true},
        {state.gauchemain - 1, 600, false},
        {state.gauchemain + 525, 600, true},
        {state.gauchemain + 526, 600, false},
        {state.gauchemain + 10, 551, false},
        {state.gauchemain + 10, 717, true},
        {state.gauchemain + 10, 718, false},
    };
    for (const Case& c : cases) {
        form->FormMouseMove(c.x, c.y);
        EXPECT_EQ(form->handCursorShown(), c.hand) << c.x - place << "," << c.y;
    }
    form->FormMouseMove(state.gauchemain + 10, 600);
    ASSERT_TRUE(form->handCursorShown());
    form->setDefaultCursor();
    EXPECT_FALSE(form->handCursorShown());
    // The paint box keeps the default cursor: what shows is the window's.
    EXPECT_FALSE(form->PaintBox1->testAttribute(Qt::WA_SetCursor));
}

// A press becomes a slot of the human's hand. Card pictures are 106 wide, 60
// apart: the right 46 pixels of a card lie under its right neighbour unless
// that one has been played. The cursor of the last move decides whether the
// press is on a card at all.
TEST_F(TableTest, PressTurnsIntoTheSlotUnderIt)
{
    const int y = 600;
    struct Case {
        const char* name;
        int moveTo;    // offset from gauchemain of the last move
        int pressAt;   // offset of the press
        int emptySlot; // slot played before, 0 none
        std::optional<int> slot;
    };
    const Case cases[] = {
        {"right part of card 3, card 4 held", 190, 190, 0, 4},
        {"right part of card 3, card 4 played", 190, 190, 4, 3},
        {"uncovered right part of card 8", 500, 500, 0, 8},
        {"left edge of card 1", 1, 1, 0, 1},
        // The cursor shows over card 2, the press comes in column 1, which is
        // empty with no card to its left: slot 0, for the game to refuse.
        {"empty first column", 61, 30, 1, 0},
        {"off the cards", -200, 10, 0, std::nullopt},
        // The cursor was set over card 1; the press far to the left still
        // counts as on the hand: column -1 + 1 = 0, then the card to its left.
        {"stale hand cursor", 10, -100, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dealHumanHand(1);
        if (c.emptySlot)
            model.hands[1][c.emptySlot] = 0;
        form->FormMouseMove(state.gauchemain + c.moveTo, y);
        EXPECT_EQ(form->pressedSlot(state.gauchemain + c.pressAt), c.slot);
    }
}

TEST_F(TableTest, HiddenViewDrawsTheComputerHandsWhenUnlocked)
{
    for (int seat = 2; seat <= 4; ++seat)
        for (int k = 1; k <= 8; ++k)
            model.hands[seat][k] = static_cast<Card>(8 * (seat - 1) + k);
    state.gauchemain = form->placeHandStrip();
    form->resetPictures();
    const QPoint seat3(512 - 10 + 30 * 1, 2); // slot 1 of the partner
    const QRgb table = TablePictures::plain().Tableres.pixel(0, 0);

    form->affichecartesclick(); // locked: nothing
    EXPECT_EQ(virtuel(seat3.x() + 15, seat3.y() + 50), table);

    form->hiddenViewUnlocked = [] { return true; };
    form->affichecartesclick();
    EXPECT_EQ(virtuel(seat3.x() + 15, seat3.y() + 50), plainCardColour(17));
    // The last small card is drawn 56 x 116 in full.
    const QPoint seat2last(1024 - 300 + 30 * 8, 80);
    EXPECT_EQ(virtuel(seat2last.x() + 40, seat2last.y() + 100), plainCardColour(16));
    EXPECT_EQ(virtuel(seat2last.x() + 56, seat2last.y() + 50), table);
    EXPECT_EQ(virtuel(seat2last.x() + 40, seat2last.y() + 116), table);
}

// What the window shows, read back from its backing store: a hidden child
// leaves there whatever was last painted under it.
QImage shownWindow(QWidget& w)
{
    return w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

TEST_F(TableTest, TheTrumpPanelLeavesNothingBehindWhenHidden)
{
    MainControls controls;
    form->adoptControls(controls);
    form->canvas().editVirtuel().fill(qRgb(0, 128, 0)); // a green table everywhere
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->panelAtout->show();
    QTest::qWait(50);
    // The panel's raised edge around its sky, which starts inside the edge.
    const QImage withPanel = shownWindow(*form);
    EXPECT_EQ(form->vlmTexture2->geometry(), QRect(1, 1, 68, 148));
    const QPalette& pal = form->panelAtout->palette();
    EXPECT_EQ(withPanel.pixel(0, 0), resolveColour(clBtnHighlight, pal).rgb());
    EXPECT_EQ(withPanel.pixel(0, 100), resolveColour(clBtnHighlight, pal).rgb());
    EXPECT_EQ(withPanel.pixel(69, 149), resolveColour(clBtnShadow, pal).rgb());
    EXPECT_EQ(withPanel.pixel(1, 1), qRgb(120, 170, 230)); // the plain sky

    form->panelAtout->hide();
    QTest::qWait(50);
    const QImage shot = shownWindow(*form);
    // Row 0 and column 0 lie outside the table: the window's black shows there.
    for (int x = 0; x < 100; ++x)
        ASSERT_EQ(shot.pixel(x, 0), qRgb(0, 0, 0)) << x << ",0";
    for (int y = 0; y < 180; ++y)
        ASSERT_EQ(shot.pixel(0, y), qRgb(0, 0, 0)) << "0," << y;
    // Inside the table area the table itself, up to the panel's old corner.
    EXPECT_EQ(shot.pixel(1, 1), qRgb(0, 128, 0));
    EXPECT_EQ(shot.pixel(69, 149), qRgb(0, 128, 0));
    form->hide();
}

// Any mouse button plays a card, and the press hands on X and Y as they are.
TEST_F(TableTest, EveryMouseButtonPressesOnTheTable)
{
    std::vector<QPoint> presses;
    form->cliquecarte = [&](int x, int y) { presses.emplace_back(x, y); };
    const struct {
        Qt::MouseButton button;
        QPoint at;
    } cases[] = {
        {Qt::LeftButton, {300, 600}},
        {Qt::RightButton, {421, 610}},
        {Qt::MiddleButton, {480, 700}},
    };
    for (const auto& c : cases) {
        presses.clear();
        QTest::mousePress(form->PaintBox1, c.button, Qt::NoModifier, c.at);
        QTest::mouseRelease(form->PaintBox1, c.button, Qt::NoModifier, c.at);
        ASSERT_EQ(presses.size(), 1u) << int(c.button);
        EXPECT_EQ(presses[0], c.at) << int(c.button);
    }
}

// Both lists are owner-drawn with rows 16 high: in the 26-pixel message list
// one whole line shows, and the trace list holds 28 lines in its 455 pixels.
TEST_F(TableTest, ListRowsAreSixteenPixelsHigh)
{
    MainControls controls;
    form->adoptControls(controls);
    controls.List->addItems({QStringLiteral("Vous devez couper"), QStringLiteral("Vous devez fournir")});
    controls.List->setVisible(true);
    for (int i = 0; i < 40; ++i)
        controls.trace.add(QStringLiteral(" ligne %1").arg(i));
    controls.trace.flush();
    form->ListBox1->setVisible(true);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QApplication::processEvents();

    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(form->List), static_cast<QAbstractItemView*>(form->ListBox1)}) {
        const QRect first = view->visualRect(view->model()->index(0, 0));
        const QRect second = view->visualRect(view->model()->index(1, 0));
        EXPECT_EQ(first.height(), 16) << view->objectName().toStdString();
        EXPECT_EQ(second.top(), first.top() + 16) << view->objectName().toStdString();
    }
    // The row is drawn from its top, text 2 pixels in, on the list's base colour.
    const QImage list = form->List->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb silver = qRgb(0xC0, 0xC0, 0xC0);
    EXPECT_EQ(list.pixel(0, 8), silver);
    EXPECT_EQ(list.pixel(1, 8), silver);
    int firstInk = -1;
    for (int x = 0; x < 20 && firstInk < 0; ++x)
        for (int y = 0; y < 16; ++y)
            if (qRed(list.pixel(x, y)) > qGreen(list.pixel(x, y)) + 40) {
                firstInk = x;
                break;
            }
    EXPECT_GE(firstInk, 2);
    EXPECT_LE(firstInk, 4);

    // Down the lists: each line's ink starts 16 pixels below the one before, the
    // first near the top. The message list's red on silver shows its first line
    // whole and the top of the second; the trace list's yellow on grey shows 28
    // lines whole in its 455 pixels, and the top of a 29th.
    const auto lineStarts = [](const QImage& picture, const std::function<bool(QRgb)>& ink) {
        std::vector<int> starts;
        bool inLine = false;
        for (int y = 0; y < picture.height(); ++y) {
            bool any = false;
            for (int x = 0; x < picture.width() && !any; ++x)
                any = ink(picture.pixel(x, y));
            if (any && !inLine)
                starts.push_back(y);
            inLine = any;
        }
        return starts;
    };
    const QImage trace = form->ListBox1->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(trace.height(), 455 - 2 * form->ListBox1->frameWidth());
    const std::vector<int> messages = lineStarts(list, [](QRgb p) { return qRed(p) > qGreen(p) + 40; });
    const std::vector<int> traced = lineStarts(
        trace, [](QRgb p) { return qRed(p) > qBlue(p) + 80 && qGreen(p) > qBlue(p) + 80; });
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_LE(messages[0], 4);
    EXPECT_EQ(messages[1], messages[0] + 16);
    ASSERT_GE(traced.size(), 28u);
    EXPECT_LE(traced.size(), 29u);
    EXPECT_LE(traced[0], 4);
    for (std::size_t i = 1; i < traced.size(); ++i)
        EXPECT_EQ(traced[i], traced[i - 1] + 16) << "line " << i;
    form->hide();
}

} // namespace
} // namespace korvane
