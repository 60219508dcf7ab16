// A window built from the controls, rendered offscreen and saved for a look.
#include "controls/fonts.h"
#include "controls/grad_btn.h"
#include "controls/vlm_panel.h"

#include "controls_test_support.h"

#include <QApplication>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QTest>

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace korvane;

using namespace controls_test;

namespace {

// A soft blue sky with light clouds, 441 x 451 like the real one, made to
// tile without seams (the gradient comes back to its first colour).
QImage skyPicture()
{
    QImage img(441, 451, QImage::Format_RGB888);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 451);
    sky.setColorAt(0.0, QColor(92, 150, 215));
    sky.setColorAt(0.5, QColor(150, 196, 238));
    sky.setColorAt(1.0, QColor(92, 150, 215));
    p.fillRect(img.rect(), sky);
    // The fixed seed repeats the same clouds on each run, so two saved screenshots can be compared
    // by eye.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int cloud = 0; cloud < 9; ++cloud) {
        // Cloud centres stay between rows 30 and 420, and puffs scatter up to 55 pixels sideways
        // and 15 up or down around them.
        const double cx = u(rng) * 441, cy = 30 + u(rng) * 390;
        for (int puff = 0; puff < 7; ++puff) {
            const double px = cx + (u(rng) - 0.5) * 110, py = cy + (u(rng) - 0.5) * 30;
            const double r = 18 + u(rng) * 26;
            // Draw each puff three times shifted so the picture wraps when tiled.
            for (int dx : {-441, 0, 441}) {
                // The shifts along both axes combine to nine copies, so a puff that crosses a
                // corner also continues at the other three. Copies that fall outside the image are
                // clipped away.
                for (int dy : {-451, 0, 451}) {
                    QRadialGradient g(px + dx, py + dy, r);
                    g.setColorAt(0.0, QColor(255, 255, 255, 150));
                    g.setColorAt(0.6, QColor(250, 252, 255, 70));
                    g.setColorAt(1.0, QColor(255, 255, 255, 0));
                    p.setPen(Qt::NoPen);
                    p.setBrush(g);
                    // The gradient is fully transparent from r outward and the ellipse's outline
                    // is nowhere nearer to the centre than r, so no hard edge shows.
                    p.drawEllipse(QPointF(px + dx, py + dy), r * 1.6, r);
                }
            }
        }
    }
    return img;
}

// The new button belongs to parent, which deletes it. Its top is fixed at 8, measured from the
// parent's corner.
TGradBtn* barButton(QWidget* parent, const QString& caption, int x, int w, int h)
{
    auto* b = new TGradBtn(parent);
    b->setGeometry(x, 8, w, h);
    b->setCaption(caption);
    b->setGradientStyle(gsHorizCenter);
    b->setBeginColor(clGray);
    b->setEndColor(clWhite);
    b->setTextStyle(tsNormal);
    b->setTxtHiliteClr(clHighlightText);
    b->setTxtShadowClr(clMaroon);
    b->setFont(faceFont("MS Sans Serif", 11));
    b->setShowHint(true);
    return b;
}

// Leaves the text style as the constructor set it; callers that want tsNormal set it on the
// returned button.
TGradBtn* dialogButton(QWidget* parent, const QString& caption, QRect geometry, const QFont& font)
{
    auto* b = new TGradBtn(parent);
    b->setGeometry(geometry);
    b->setCaption(caption);
    b->setGradientStyle(gsHorizCenter);
    b->setBeginColor(clGray);
    b->setEndColor(clWhite);
    b->setFont(font);
    return b;
}

} // namespace

TEST(ControlsScreenshot, ButtonBarOverTheSky)
{
    // Declared before the window so that it is destroyed after it: both texture controls are
    // handed its address.
    TImage ImageCiel;
    ImageCiel.setPicture(skyPicture());

    QWidget window;
    window.setFixedSize(818, 565);
    auto* background = new TvlmTexture(&window);
    background->setAlign(alClient);
    background->setTexture(&ImageCiel);

    // The button bar: a raised panel under its own texture control.
    auto* bar = new TvlmPanel(&window);
    // 485 + 80 = 565, so the bar ends at the window's lower edge, and window row 560 is row 75 of
    // the bar.
    bar->setGeometry(0, 485, 818, 80);
    auto* barTexture = new TvlmTexture(bar);
    barTexture->setAlign(alClient);
    barTexture->setTexture(&ImageCiel);
    const char* captions[] = {"Nouvelle Partie", "Conseil",  "Configurer", "Voir Score",
                              "Page d'aide",     "A Propos", "Quitter"};
    std::vector<TGradBtn*> buttons;
    // Buttons 76 wide at steps of 82 leave gaps of 6 pixels; the seventh starts at 500 and ends at
    // 576.
    int x = 8;
    for (const char* c : captions) {
        buttons.push_back(barButton(bar, QString::fromUtf8(c), x, 76, 33));
        x += 82;
    }
    // "Conseil" is disabled so that the picture also shows the disabled look.
    TGradBtn* advice = buttons[1];
    advice->setDisabledColor(clHighlightText);
    advice->setEnabled(false);

    // Dialog answer buttons in their own fonts and sizes.
    const QFont black = faceFont("Arial Black", 18, true);
    TGradBtn* yes = dialogButton(&window, "OUI", {40, 40, 110, 50}, black);
    TGradBtn* no = dialogButton(&window, "NON", {170, 40, 116, 51}, black);
    TGradBtn* ok = dialogButton(&window, "&Ok", {40, 120, 163, 41}, black);
    TGradBtn* dontTake = dialogButton(&window, "Ne pas Prendre", {230, 120, 162, 47}, faceFont("Arial Black", 18));
    dontTake->setTextStyle(tsNormal);
    TGradBtn* backToGame = dialogButton(&window, "Revenir au jeu", {610, 420, 169, 50}, faceFont("MS Sans Serif", 18));
    TGradBtn* closeButton = dialogButton(&window, "Fermer", {40, 200, 87, 25}, faceFont("MS Sans Serif", 11));
    closeButton->setTextStyle(tsNormal);

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    // A widget gets the real keyboard focus only in an active window, hence the wait before
    // setFocus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ok->setFocus();
    // "NON" held down, to show the pressed look.
    QTest::mousePress(no, Qt::LeftButton, {}, QPoint(20, 20));
    // Lets pending paints run, so the grab does not depend on how far the queue had got.
    QApplication::processEvents();
    ASSERT_FALSE(no->ButtonUp());

    // QImage's == counts pictures of different formats as unequal, so the grab is converted before
    // it is compared with BufferBitmap.
    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // KORVANE_TEST_OUTPUT chooses the folder; without it the picture goes to the temporary folder.
    const QString outDir = qEnvironmentVariable("KORVANE_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(outDir);
    const QString file = outDir + "/controls_button_bar.png";
    ASSERT_TRUE(shot.save(file)) << file.toStdString();
    std::cout << "screenshot: " << file.toStdString() << std::endl;

    // The screen holds each button's composed face, pixel for pixel.
    std::vector<TGradBtn*> all = buttons;
    for (TGradBtn* b : {yes, no, ok, dontTake, backToGame, closeButton})
        all.push_back(b);
    for (TGradBtn* b : all) {
        // Bar buttons are placed relative to the bar, so their corner is mapped to the window
        // first: the first one, at (8, 8) in the bar, is cut out at (8, 493).
        const QRect r(b->mapTo(&window, QPoint(0, 0)), b->size());
        EXPECT_EQ(shot.copy(r), b->BufferBitmap()) << b->Caption().toStdString();
    }
    // Away from the controls the window shows the tiled sky.
    for (QPoint p : {QPoint(500, 10), QPoint(700, 300), QPoint(450, 460)})
        EXPECT_EQ(pixel(shot, p.x(), p.y()), pixel(ImageCiel.Picture(), p.x() % 441, p.y() % 451))
            << p.x() << "," << p.y();
    // The bar's texture starts again at the bar's own corner.
    EXPECT_EQ(pixel(shot, 700, 560), pixel(ImageCiel.Picture(), 700 % 441, 75));

    // Ends the press that was held for the picture, with the pointer far beyond the 116 x 51
    // button.
    QTest::mouseRelease(no, Qt::LeftButton, {}, QPoint(500, 500));
}
