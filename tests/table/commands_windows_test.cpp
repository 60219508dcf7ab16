// The about and notes windows: their controls, how they close, and their look
// (PNG pictures written under KORVANE_TEST_OUTPUT).
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include "controls/image.h"
#include "platform/modal.h"
#include "resources/artwork.h"
#include "table/about_window.h"
#include "table/notes_window.h"

using namespace korvane;

namespace {

// Pictures go to the folder named in the environment, or to the temporary folder when it is not
// set. The folder is created first, because saving an image does not create missing directories.
QString outputPath(const QString& file)
{
    const QString dir = qEnvironmentVariable("KORVANE_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + file;
}

// Showing the window and handling the pending events lets layout and polishing finish before the
// grab. The fixed format gives opaque pixels that compare directly with the artwork.
QImage render(QWidget& w)
{
    w.show();
    QCoreApplication::processEvents();
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Runs the window in a real modal loop; `act` runs once the loop is up, and
// a watchdog ends the loop should the action fail to.
int execWith(ModalForm& form, std::function<void()> act)
{
    // The zero timer cannot fire before the modal loop handles events, so the action finds the
    // window up. If the action does not close it, the loop ends after 5 seconds with 99, a result
    // no test here expects.
    ExecModalRunner runner;
    bool watchdogFired = false;
    QTimer::singleShot(0, &form, act);
    QTimer::singleShot(5000, &form, [&] {
        watchdogFired = true;
        form.done(99);
    });
    const int r = runner.showModal(form);
    EXPECT_FALSE(watchdogFired);
    return r;
}

// The sky image is declared before the form that is given a pointer to it, so it is destroyed
// after the form.
struct AboutWindow : ::testing::Test {
    TImage ImageCiel;
    TForm2 form;
    AboutWindow()
    {
        ImageCiel.setPicture(korvane::korvaneArt("ImageCiel"));
        form.setSky(&ImageCiel);
    }
};

TEST_F(AboutWindow, ControlsAndTheirPlaces)
{
    EXPECT_EQ(form.windowTitle(), "A propos de Korvane....");
    EXPECT_EQ(form.size(), QSize(606, 243));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form.Image1->geometry(), QRect(135, 25, 200, 53));
    ASSERT_FALSE(form.Image1->pixmap().isNull());
    EXPECT_EQ(form.Image1->pixmap().size(), QSize(200, 53));
    EXPECT_EQ(form.Label1->pos(), QPoint(49, 125));
    // The caption is incomplete until run() adds the version number, which is checked further
    // down.
    EXPECT_EQ(form.Label1->text(), "KORVANE Version ");
    EXPECT_EQ(form.Button1->geometry(), QRect(189, 185, 211, 38));
    EXPECT_EQ(form.Button1->text(), "RETOUR AU JEU");
    form.run();
    EXPECT_EQ(form.Label1->text(), "KORVANE Version 2.41");
    // right() is the last column inside the rectangle, so 605 is the limit in a window 606 pixels
    // wide.
    EXPECT_LE(form.Label1->geometry().right(), 605); // the whole caption fits
}

TEST_F(AboutWindow, ALogoThatDoesNotDecodeLeavesAnEmptyImage)
{
    for (const QByteArray& data : {QByteArray(), QByteArray("not a jpeg"), korvane::korvaneArtData("Logo").left(200)}) {
        form.loadLogo(data);
        EXPECT_TRUE(form.Image1->pixmap().isNull());
        EXPECT_EQ(form.Image1->geometry(), QRect(135, 25, 200, 53));
    }
    form.loadLogo(korvane::korvaneArtData("Logo"));
    EXPECT_FALSE(form.Image1->pixmap().isNull());
}

TEST_F(AboutWindow, TheButtonAndAClickOnTheWindowClose)
{
    // The same form is run three times in a row, so closing it must leave it fit to be shown
    // again. Each way of closing gives the result 2.
    EXPECT_EQ(execWith(form, [this] { QTest::mouseClick(form.Button1, Qt::LeftButton); }), 2);
    EXPECT_FALSE(form.isVisible());
    // Anywhere on the window: here over the sky texture.
    EXPECT_EQ(execWith(form, [this] { QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(20, 220)); }), 2);
    // The label covers part of the window and receives the click itself, so it needs its own way
    // of closing the form.
    EXPECT_EQ(execWith(form, [this] { QTest::mouseClick(form.Label1, Qt::LeftButton, {}, QPoint(5, 5)); }), 2);
}

TEST_F(AboutWindow, Look)
{
    // run() completes the caption, so it has to come before the picture is taken.
    form.run();
    const QImage shot = render(form);
    ASSERT_EQ(shot.size(), QSize(606, 243));
    ASSERT_TRUE(shot.save(outputPath("about_window.png")));
    // The logo at its place, pixel for pixel.
    const QImage logo = form.Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    int same = 0;
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x)
            same += shot.pixel(135 + x, 25 + y) == logo.pixel(x, y);
    EXPECT_EQ(same, logo.width() * logo.height());
    // The sky texture from the top-left corner, where nothing lies over it.
    const QImage sky = ImageCiel.Picture().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shot.pixel(5, 5), sky.pixel(5, 5));
    // The texture is 441 pixels wide and repeats, so column 600 of the window shows its column 600
    // - 441 = 159.
    EXPECT_EQ(shot.pixel(600, 100), sky.pixel(600 % sky.width(), 100));
    // Red lettering in the label's box.
    int red = 0;
    const QRect l = form.Label1->geometry();
    for (int y = l.top(); y <= l.bottom(); ++y)
        for (int x = l.left(); x <= l.right(); ++x) {
            const QColor c(shot.pixel(x, y));
            red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    // The label's box also contains sky, so only strongly red pixels with little green and blue
    // are counted as lettering.
    EXPECT_GT(red, 500);
}

TEST(NotesWindow, ControlsAndText)
{
    TForm10 form;
    EXPECT_EQ(form.windowTitle(), "Programme");
    EXPECT_TRUE(form.RichEdit1->isReadOnly());
    EXPECT_EQ(form.RichEdit1->lineWrapMode(), QTextEdit::NoWrap);
    EXPECT_EQ(form.RichEdit1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(form.Button1->text(), "Fermer");
    const QString text = form.RichEdit1->toPlainText();
    EXPECT_TRUE(text.contains("L'équipe KORVANE"));
    EXPECT_TRUE(text.contains("belote"));
    EXPECT_TRUE(text.contains("2.41"));
}

TEST(NotesWindow, EveryLineFitsTheBoxWithoutWrapping)
{
    TForm10 form;
    // The viewport gets its final width only when the window is laid out, so the form is rendered
    // before measuring.
    render(form);
    const QFontMetrics fm(form.RichEdit1->font());
    // The document keeps its margin on the left and on the right, so both are taken off the usable
    // width.
    const int room = form.RichEdit1->viewport()->width() - 2 * int(form.RichEdit1->document()->documentMargin());
    for (const QString& line : TForm10::notes().split(QLatin1Char('\n')))
        EXPECT_LE(fm.horizontalAdvance(line), room) << line.toStdString();
}

TEST(NotesWindow, ThePageIsLaidOutWhenTheWindowIsShown)
{
    // Laid out late, so that the start does not pay for it; but laid out.
    TForm10 form;
    form.show();
    QCoreApplication::processEvents();
    const QFontMetrics fm(form.RichEdit1->font());
    // Counting line breaks gives one less than the number of lines, so the height check below is a
    // lower bound.
    const int lines = int(TForm10::notes().count(QLatin1Char('\n')));
    EXPECT_GE(form.RichEdit1->document()->size().height(), lines * fm.lineSpacing());
    // The scroll range stays at zero when the page fits or has not been laid out, so a positive
    // maximum shows that the full height is known.
    EXPECT_GT(form.RichEdit1->verticalScrollBar()->maximum(), 0); // more lines than the box shows
    form.hide();
}

// The window's outer size is 597 x 292 with its frame (the offscreen
// platform's frame here).
TEST(NotesWindow, OuterSize)
{
    TForm10 form;
    form.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.frameGeometry().size(), QSize(597, 292));
    // The page and the button fill it.
    EXPECT_EQ(form.RichEdit1->geometry().width(), form.width());
    EXPECT_LT(form.RichEdit1->geometry().bottom(), form.Button1->geometry().top());
    EXPECT_LT(form.Button1->geometry().bottom(), form.height());
    form.hide();
}

TEST(NotesWindow, FermerCloses)
{
    TForm10 form;
    // The button ends the modal loop with the same result, 2, as the about window.
    EXPECT_EQ(execWith(form, [&form] { QTest::mouseClick(form.Button1, Qt::LeftButton); }), 2);
    EXPECT_FALSE(form.isVisible());
}

TEST(NotesWindow, Look)
{
    TForm10 form;
    const QImage shot = render(form);
    ASSERT_TRUE(shot.save(outputPath("notes_window.png")));
    // Black text on the tooltip background.
    const QColor bk = form.RichEdit1->palette().color(QPalette::Base);
    EXPECT_EQ(bk, form.palette().color(QPalette::ToolTipBase));
    // The sample is taken 3 pixels in from the box's corner, where the background is expected and
    // no letter.
    const QPoint inside = form.RichEdit1->geometry().topLeft() + QPoint(3, 3);
    EXPECT_EQ(QColor(shot.pixel(inside)), bk);
}

} // namespace
