// Tiling, the textured panel and the texture control.
#include "controls/vlm_panel.h"

#include "controls_test_support.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace korvane;

using namespace controls_test;

namespace {

// A picture whose every pixel tells where it came from.
QImage codedPicture(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888); // 24 bits, as the sky picture
    // Red and green hold the low eight bits of x and y, and blue holds the next four bits of each,
    // x in its low half and y in its high half. Pixel (300, 450) becomes red 44, green 194, blue
    // 17. The code stays unique up to 4096 pixels a side, so a copy shifted by 256 pixels cannot
    // pass for the right one.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, ((x >> 8) & 0xF) | (((y >> 8) & 0xF) << 4)));
    return img;
}

// No pixel of the pictures coded here has this colour: blue 3 with green 2 first comes up at x =
// 769, beyond the widest picture of 441.
const QRgb kUntouched = qRgb(1, 2, 3);

QImage canvasOf(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kUntouched);
    return img;
}

// Every pixel of the rectangle shows the picture pixel at its offset from
// the rectangle's corner, modulo the picture size; every other pixel is
// untouched. Returns the first mismatch, or an empty string.
std::string checkTiling(const QImage& target, const QRect& rect, const QImage& picture)
{
    // The scan covers the whole target, so drawing outside the rectangle is caught as well as a
    // wrong tile inside it. An empty rect contains no point, which turns this into a check that
    // nothing was drawn.
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            const QRgb got = pixel(target, x, y);
            QRgb want = kUntouched;
            // The contains test comes first, so the offsets are never negative and the remainder
            // stays a valid picture position. With the rectangle at (1, 1) and a 64 x 48 picture,
            // target (70, 50) must show picture (69 % 64, 49 % 48) = (5, 1).
            if (rect.contains(x, y))
                want = pixel(picture, (x - rect.x()) % picture.width(), (y - rect.y()) % picture.height());
            if (got != want)
                return "at " + std::to_string(x) + "," + std::to_string(y);
        }
    }
    return {};
}

} // namespace

TEST(TileGraphic, TilesFromTheCornerAndCutsOnlyTheLastRowAndColumn)
{
    struct Case {
        const char* name;
        QSize target;
        QRect rect;
        QSize picture;
    };
    // The sizes cover whole and cut last copies: 882 x 902 is exactly two copies each way, while
    // 200 x 100 with a 64 x 48 picture leaves 8 columns (200 - 3 * 64) and 4 rows (100 - 2 * 48).
    const Case cases[] = {
        // The options window: four copies, 441 x 451, 377 x 451, 441 x 114, 377 x 114.
        {"options window", {818, 565}, {0, 0, 818, 565}, {441, 451}},
        {"smaller than the picture", {300, 200}, {0, 0, 300, 200}, {441, 451}},
        {"exact multiples", {882, 902}, {0, 0, 882, 902}, {441, 451}},
        {"one picture exactly", {441, 451}, {0, 0, 441, 451}, {441, 451}},
        // A panel's inside, one pixel in from each edge.
        {"panel inside", {202, 102}, {1, 1, 200, 100}, {64, 48}},
        {"one-pixel picture", {20, 10}, {3, 2, 14, 5}, {1, 1}},
    };
    for (const Case& c : cases) {
        const QImage picture = codedPicture(c.picture.width(), c.picture.height());
        QImage target = canvasOf(c.target.width(), c.target.height());
        {
            QPainter p(&target);
            TileGraphic(c.rect, p, picture);
        }
        EXPECT_EQ(checkTiling(target, c.rect, picture), "") << c.name;
    }
}

// A tile replaces the pixels under it: a half-transparent picture is not
// blended with the canvas, and the painter's own mode is left as it was.
TEST(TileGraphic, CopiesTheTileWithoutBlending)
{
    QImage tile(4, 3, QImage::Format_ARGB32);
    // Blended over the blue canvas this would come out near (100, 20, 132) and opaque; a plain
    // copy keeps the tile's own colour and its alpha of 128.
    tile.fill(qRgba(200, 40, 10, 128));
    tile.setPixel(1, 1, qRgba(0, 0, 0, 0));
    QImage target(10, 6, QImage::Format_ARGB32);
    target.fill(qRgba(0, 0, 255, 255));
    QPainter p(&target);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The 8 x 4 rectangle takes two whole tiles across, and down one tile of 3 rows plus 1 cut
    // row. Target (8, 4) is thus offset (7, 3), tile pixel (3, 0), and target (6, 2) is offset (5,
    // 1), tile pixel (1, 1).
    TileGraphic(QRect(1, 1, 8, 4), p, tile);
    EXPECT_EQ(p.compositionMode(), QPainter::CompositionMode_SourceOver);
    p.end();
    EXPECT_EQ(target.pixel(1, 1), qRgba(200, 40, 10, 128));
    EXPECT_EQ(target.pixel(8, 4), qRgba(200, 40, 10, 128));
    EXPECT_EQ(target.pixel(2, 2), qRgba(0, 0, 0, 0)) << "tile pixel (1, 1)";
    EXPECT_EQ(target.pixel(6, 2), qRgba(0, 0, 0, 0)) << "second tile's (1, 1)";
    EXPECT_EQ(target.pixel(0, 0), qRgba(0, 0, 255, 255)) << "outside the rectangle";
    EXPECT_EQ(target.pixel(9, 5), qRgba(0, 0, 255, 255));
}

TEST(TileGraphic, OptionsWindowCopiesAreTheFourListedOnes)
{
    // The four corners of each copy, read back from the coded picture.
    const QImage picture = codedPicture(441, 451);
    QImage target = canvasOf(818, 565);
    {
        QPainter p(&target);
        TileGraphic(QRect(0, 0, 818, 565), p, picture);
    }
    struct Copy {
        int x, y, w, h;
    };
    // Only the first and last pixel of each copy are compared. For the fourth copy the last is
    // target (817, 564), which must show picture (376, 113), the point where the cut falls.
    for (const Copy& c :
         {Copy{0, 0, 441, 451}, Copy{441, 0, 377, 451}, Copy{0, 451, 441, 114}, Copy{441, 451, 377, 114}}) {
        EXPECT_EQ(pixel(target, c.x, c.y), pixel(picture, 0, 0));
        EXPECT_EQ(pixel(target, c.x + c.w - 1, c.y + c.h - 1), pixel(picture, c.w - 1, c.h - 1));
    }
}

TEST(TileGraphic, EmptyPicturesDrawNothing)
{
    // A QImage made with a zero side is null, so all three pictures report a width and height of 0
    // and offer no tile to step by.
    for (const QImage& picture : {QImage(), QImage(0, 10, QImage::Format_RGB32), QImage(10, 0, QImage::Format_RGB32)}) {
        QImage target = canvasOf(50, 40);
        {
            QPainter p(&target);
            TileGraphic(QRect(0, 0, 50, 40), p, picture);
        }
        EXPECT_EQ(checkTiling(target, QRect(), codedPicture(1, 1)), "");
    }
    // An empty rectangle draws nothing either.
    QImage target = canvasOf(50, 40);
    {
        QPainter p(&target);
        TileGraphic(QRect(5, 5, 0, 30), p, codedPicture(8, 8));
        TileGraphic(QRect(5, 5, -4, -4), p, codedPicture(8, 8));
    }
    EXPECT_EQ(checkTiling(target, QRect(), codedPicture(1, 1)), "");
}

// ---------------------------------------------------------------- TvlmTexture

namespace {

// Calls paintTexture with a painter of its own, so no window has to be shown. A pixel the control
// fails to cover keeps the kUntouched colour.
QImage paintedTexture(TvlmTexture& t)
{
    QImage img = canvasOf(t.width(), t.height());
    QPainter p(&img);
    t.paintTexture(p);
    return img;
}

void expectFramedWhite(const QImage& img)
{
    const int w = img.width(), h = img.height();
    // The corners and two edge midpoints must be black, while (1, 1) and (w - 2, h - 2) must
    // already be white, which fixes the frame there at one pixel wide.
    for (QPoint p :
         {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1), QPoint(w / 2, 0), QPoint(0, h / 2)})
        EXPECT_EQ(pixel(img, p.x(), p.y()), qRgb(0, 0, 0)) << p.x() << "," << p.y();
    for (QPoint p : {QPoint(1, 1), QPoint(w - 2, h - 2), QPoint(w / 2, h / 2)})
        EXPECT_EQ(pixel(img, p.x(), p.y()), qRgb(255, 255, 255)) << p.x() << "," << p.y();
}

} // namespace

TEST(TvlmTexture, TilesTheImagePictureOverItsArea)
{
    TImage sky;
    sky.setPicture(codedPicture(441, 451));
    TvlmTexture t;
    EXPECT_EQ(t.size(), QSize(200, 200));
    EXPECT_EQ(t.Texture(), nullptr);
    t.resize(818, 565);
    t.setTexture(&sky);
    EXPECT_EQ(checkTiling(paintedTexture(t), QRect(0, 0, 818, 565), sky.Picture()), "");
}

TEST(TvlmTexture, WithoutTextureAFramedWhiteRectangle)
{
    TvlmTexture t;
    t.resize(120, 80);
    expectFramedWhite(paintedTexture(t));

    TImage sky;
    sky.setPicture(codedPicture(30, 30));
    t.setTexture(&sky);
    t.setTexture(nullptr);
    expectFramedWhite(paintedTexture(t));
}

TEST(TvlmTexture, AnImageWithoutPictureDropsTheTexture)
{
    TImage empty;
    TvlmTexture t;
    t.resize(60, 40);
    t.setTexture(&empty);
    expectFramedWhite(paintedTexture(t));
    EXPECT_EQ(t.Texture(), nullptr);
    // It stays dropped until set again, even once the image has a picture.
    empty.setPicture(codedPicture(10, 10));
    expectFramedWhite(paintedTexture(t));
    t.setTexture(&empty);
    EXPECT_EQ(checkTiling(paintedTexture(t), QRect(0, 0, 60, 40), empty.Picture()), "");
}

TEST(TvlmTexture, ADestroyedImageLeavesNoDanglingTexture)
{
    TvlmTexture t;
    t.resize(60, 40);
    {
        // The image dies at the end of this block while the control lives on. Texture() is asked
        // first, before a paint could have cleared the pointer.
        TImage sky;
        sky.setPicture(codedPicture(10, 10));
        t.setTexture(&sky);
    }
    EXPECT_EQ(t.Texture(), nullptr);
    expectFramedWhite(paintedTexture(t));
}

TEST(TvlmTexture, ShownWidgetPaintsAndSettingTheTextureRepaintsAtOnce)
{
    QWidget window;
    window.resize(300, 200);
    auto* t = new TvlmTexture(&window);
    t->setAlign(alClient);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Pending paints of the first showing have to be handled before counting starts, or they would
    // be added to the one expected below.
    QApplication::processEvents();
    EXPECT_EQ(t->geometry(), QRect(0, 0, 300, 200));

    PaintCounter paints(t);
    TImage sky;
    sky.setPicture(codedPicture(128, 128));
    t->setTexture(&sky);
    // No events are processed between the setter and this check, so a repaint that was merely
    // posted would still count 0.
    EXPECT_EQ(paints.count, 1) << "painted before returning";
    // QImage comparison also compares formats, so the grab is brought to the canvas's RGB32 first.
    const QImage shown = t->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage expected = canvasOf(300, 200);
    {
        QPainter p(&expected);
        TileGraphic(QRect(0, 0, 300, 200), p, sky.Picture());
    }
    EXPECT_EQ(shown, expected);

    // alClient follows the window.
    window.resize(500, 260);
    QApplication::processEvents();
    EXPECT_EQ(t->geometry(), QRect(0, 0, 500, 260));
}

TEST(TvlmTexture, AlignmentKeepsTheFreeSide)
{
    QWidget parent;
    parent.resize(400, 300);
    struct Case {
        TAlign align;
        QRect expected;
    };
    // The control starts as 70 x 50. Top and bottom keep the height of 50 and take the full width,
    // left and right keep the width of 70; the far sides start at 300 - 50 = 250 and 400 - 70 =
    // 330.
    const Case cases[] = {
        {alClient, {0, 0, 400, 300}}, {alTop, {0, 0, 400, 50}},     {alBottom, {0, 250, 400, 50}},
        {alLeft, {0, 0, 70, 300}},    {alRight, {330, 0, 70, 300}},
    };
    for (const Case& c : cases) {
        auto* t = new TvlmTexture(&parent);
        t->resize(70, 50);
        t->setAlign(c.align);
        EXPECT_EQ(t->geometry(), c.expected) << int(c.align);
        delete t;
    }
}

// ------------------------------------------------------------------ TvlmPanel

TEST(TvlmPanel, PlainRaisedPanelWithoutTexture)
{
    TvlmPanel panel;
    EXPECT_EQ(panel.size(), QSize(200, 200));
    EXPECT_EQ(panel.BevelOuter(), bvRaised);
    EXPECT_EQ(panel.BevelInner(), bvNone);
    EXPECT_EQ(panel.BevelWidth(), 1);
    panel.resize(100, 60);
    QImage img = canvasOf(100, 60);
    {
        QPainter p(&img);
        panel.paintPanel(p);
    }
    const QRgb light = resolveColour(clBtnHighlight, panel.palette()).rgb();
    const QRgb dark = resolveColour(clBtnShadow, panel.palette()).rgb();
    const QRgb face = resolveColour(clBtnFace, panel.palette()).rgb();
    EXPECT_EQ(pixel(img, 0, 0), light);
    EXPECT_EQ(pixel(img, 0, 58), light);
    EXPECT_EQ(pixel(img, 98, 0), light);
    EXPECT_EQ(pixel(img, 99, 0), dark); // top-right corner
    EXPECT_EQ(pixel(img, 0, 59), dark); // bottom-left corner
    EXPECT_EQ(pixel(img, 99, 59), dark);
    EXPECT_EQ(pixel(img, 1, 1), face);
    EXPECT_EQ(pixel(img, 98, 58), face);

    panel.setBevelOuter(bvLowered);
    {
        QPainter p(&img);
        panel.paintPanel(p);
    }
    EXPECT_EQ(pixel(img, 0, 0), dark);
    EXPECT_EQ(pixel(img, 99, 59), light);
}

TEST(TvlmPanel, TilesItsOwnCopyInsideTheBorder)
{
    TvlmPanel panel;
    panel.resize(100, 60);
    QImage picture = codedPicture(30, 20);
    panel.setTexture(picture);
    picture.fill(Qt::red); // the panel kept its own copy
    QImage img = canvasOf(100, 60);
    {
        QPainter p(&img);
        panel.paintPanel(p);
    }
    const QRgb light = resolveColour(clBtnHighlight, panel.palette()).rgb();
    const QRgb dark = resolveColour(clBtnShadow, panel.palette()).rgb();
    EXPECT_EQ(pixel(img, 0, 0), light);
    EXPECT_EQ(pixel(img, 99, 59), dark);
    const QImage inside = img.copy(1, 1, 98, 58);
    const QImage coded = codedPicture(30, 20);
    // Inside pixel (0, 0) is panel pixel (1, 1), so the tiling starts at the border's inner
    // corner. The 98 x 58 area holds three whole copies and 8 columns across, two whole copies and
    // 18 rows down.
    for (int y = 0; y < 58; ++y)
        for (int x = 0; x < 98; ++x)
            ASSERT_EQ(pixel(inside, x, y), pixel(coded, x % 30, y % 20)) << x << "," << y;
}

TEST(TvlmPanel, SettingTheTextureDoesNotRepaint)
{
    QWidget window;
    auto* panel = new TvlmPanel(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    PaintCounter paints(panel);
    panel->setTexture(codedPicture(10, 10));
    // Delivers any update the setter may have posted, so a count of 0 means that none was
    // requested.
    QApplication::processEvents();
    EXPECT_EQ(paints.count, 0);
    panel->setTexture(QImage()); // back to a plain panel
    panel->update();
    QApplication::processEvents();
    EXPECT_EQ(paints.count, 1);
    // grab() paints the panel again, so it comes after the count is checked.
    EXPECT_EQ(pixel(panel->grab().toImage(), 5, 5), resolveColour(clBtnFace, panel->palette()).rgb());
}

// A texture control aligned to a textured panel fills the client area
// inside the bevels, so the panel's raised edge stays in sight.
TEST(TvlmPanel, ClientAreaLiesInsideTheBevels)
{
    struct Case {
        TPanelBevel outer, inner;
        int width;
        QRect expected;
    };
    // Each side is inset by the bevel width once for each bevel other than bvNone. Two bevels of
    // width 2 give 4, so 820 x 567 leaves 812 x 559 at (4, 4).
    const Case cases[] = {
        {bvRaised, bvNone, 1, {1, 1, 818, 565}}, // the options window's panel
        {bvRaised, bvLowered, 1, {2, 2, 816, 563}}, {bvNone, bvNone, 1, {0, 0, 820, 567}},
        {bvLowered, bvNone, 3, {3, 3, 814, 561}},   {bvRaised, bvRaised, 2, {4, 4, 812, 559}},
    };
    for (const Case& c : cases) {
        TvlmPanel panel;
        panel.resize(820, 567);
        auto* t = new TvlmTexture(&panel);
        // Aligned before the bevels are set, so a bevel change has to lay the control out again;
        // no events are processed before the geometry is read.
        t->setAlign(alClient);
        panel.setBevelOuter(c.outer);
        panel.setBevelInner(c.inner);
        panel.setBevelWidth(c.width);
        EXPECT_EQ(t->geometry(), c.expected) << int(c.outer) << "/" << int(c.inner) << "/" << c.width;
    }
}

TEST(TvlmPanel, TheBevelShowsAroundItsTextureControl)
{
    QWidget window;
    window.resize(100, 80);
    auto* panel = new TvlmPanel(&window);
    panel->setGeometry(0, 0, 70, 50);
    TImage sky;
    sky.setPicture(codedPicture(441, 451));
    auto* t = new TvlmTexture(panel);
    t->setAlign(alClient);
    t->setTexture(&sky);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    // The grab includes child widgets, so a control that spread over the border would hide the
    // bevel here.
    const QImage shown = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb light = resolveColour(clBtnHighlight, panel->palette()).rgb();
    const QRgb dark = resolveColour(clBtnShadow, panel->palette()).rgb();
    EXPECT_EQ(pixel(shown, 0, 0), light);
    EXPECT_EQ(pixel(shown, 30, 0), light);
    EXPECT_EQ(pixel(shown, 0, 30), light);
    EXPECT_EQ(pixel(shown, 69, 49), dark);
    EXPECT_EQ(pixel(shown, 69, 20), dark);
    EXPECT_EQ(pixel(shown, 20, 49), dark);
    // The tiles start at the client corner (1, 1) with the picture's (0, 0).
    EXPECT_EQ(checkTiling(shown.copy(1, 1, 68, 48), QRect(0, 0, 68, 48), sky.Picture()), "");
}
