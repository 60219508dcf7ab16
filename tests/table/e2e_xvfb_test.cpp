// The program on a real X display (run by CTest under xvfb-run): the real main
// window with the real game flow and modal windows, driven by mouse clicks,
// with screenshots of the title, the bidding, a trick with the arrow and the
// score sheet written into KORVANE_TEST_OUTPUT.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>

#include "cards/random_source.h"
#include "controls/grad_btn.h"
#include "game/bid_windows.h"
#include "game/game_flow.h"
#include "game/score_sheet.h"
#include "platform/browser_pane.h"
#include "platform/clock.h"
#include "platform/connectivity.h"
#include "platform/display_modes.h"
#include "platform/modal.h"
#include "platform/settings_store.h"
#include "platform/sound.h"
#include "table/korvane_program.h"
#include "table/main_window.h"

namespace korvane::table {
namespace {

QString outputPath(const QString& name)
{
    QString dir = qEnvironmentVariable("KORVANE_TEST_OUTPUT");
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

QImage grabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// How many different colours a region holds: a blank or half-drawn window has few.
int colourCount(const QImage& img, const QRect& r)
{
    std::set<QRgb> colours;
    for (int y = r.top(); y <= r.bottom(); y += 3)
        for (int x = r.left(); x <= r.right(); x += 3)
            colours.insert(img.pixel(x, y) & 0xF0F0F0);
    return static_cast<int>(colours.size());
}

void save(const QImage& img, const char* name)
{
    const QString path = outputPath(QString::fromLatin1(name));
    EXPECT_TRUE(img.save(path)) << path.toStdString();
}

TEST(XvfbTest, TitleOfTheProgram)
{
    // The program itself, started as the README says, with a private home.
    const QString home = QDir::tempPath() + QStringLiteral("/korvane-xvfb-home");
    QDir(home).removeRecursively();
    QDir().mkpath(home);
    QProcess korvane;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    korvane.setProcessEnvironment(env);
    korvane.start(QStringLiteral(KORVANE_PROGRAM), {});
    ASSERT_TRUE(korvane.waitForStarted(10000));
    // The window comes up with its bar and the help pane's intro page, which
    // gives way to the help or offline page 3 s after the activation.
    QImage shot;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 20000) {
        QTest::qWait(250);
        shot = grabScreen();
        if (t.elapsed() > 2000 && colourCount(shot, QRect(0, 0, 1024, 768)) > 40)
            break;
    }
    EXPECT_EQ(korvane.state(), QProcess::Running);
    save(shot, "xvfb_title.png");
    EXPECT_GT(colourCount(shot, QRect(0, 0, 1024, 768)), 40);
    QTest::qWait(4000);
    save(grabScreen(), "xvfb_title_help.png");
    EXPECT_EQ(korvane.state(), QProcess::Running);
    korvane.terminate();
    if (!korvane.waitForFinished(5000)) {
        korvane.kill();
        korvane.waitForFinished(5000);
    }
    // The help pane is the web engine's, from its module beside the program,
    // not the empty stand-in.
    EXPECT_FALSE(korvane.readAllStandardError().contains("web pane is not available"));
}

TEST(XvfbTest, AWholeDealByMouse)
{
    ExecModalRunner modal;
    SystemClock clock;
    StdRandomSource random(4242);
    RecordingSoundPlayer sound;
    MemorySettingsStore store;
    FakeDisplayModes display(QSize(1280, 1024), DisplayMode{1280, 1024, 60, 24}, {}, false);
    FakeConnectionProbe probe(false);
    KorvaneProgram program(ProgramServices{modal, clock, random, sound, store, display, probe,
                                           [](QWidget*) -> std::unique_ptr<BrowserPane> {
                                               return std::make_unique<RecordingBrowserPane>();
                                           },
                                           QString()});
    TForm1& f = *program.Form1;
    modal.setMessageParent(&f);
    program.state.sonactif = true;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QTest::qWait(300);
    EXPECT_TRUE(f.Panel1->isVisible()); // shown by the activation

    // If anything blocks, fail rather than hang: modal loops may sit on the stack.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        std::fprintf(stderr, "watchdog: the deal did not end in time\n");
        std::_Exit(1);
    });
    watchdog.start(300000);

    bool biddingShot = false, arrowShot = false, glideShot = false, scoreShot = false, scoreClosed = false;
    int humanCards = 0, refusedPresses = 0, soundsAtScore = -1;
    QEventLoop loop;
    QTimer driver;
    driver.setInterval(60);
    auto click = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center()); };
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog) {
            const QString name = dialog->objectName();
            if (name == QStringLiteral("Form4")) {
                if (!biddingShot) {
                    QTest::qWait(200);
                    save(grabScreen(), "xvfb_bidding.png");
                    biddingShot = true;
                }
                click(program.Form4->GradBtn1); // "OUI"
            } else if (name == QStringLiteral("Form7")) {
                for (QPushButton* b : {program.Form7->BitBtn1, program.Form7->BitBtn2, program.Form7->BitBtn3,
                                       program.Form7->BitBtn4})
                    if (b->isVisible()) {
                        click(b);
                        break;
                    }
            } else if (name == QStringLiteral("Form8")) {
                click(program.Form8->GradBtn1);
            } else if (name == QStringLiteral("Form3")) {
                click(program.Form3->GradBtn1);
            } else if (name == QStringLiteral("Form5")) {
                if (!scoreShot) {
                    soundsAtScore = static_cast<int>(sound.played().size());
                    QTest::qWait(300);
                    save(grabScreen(), "xvfb_score.png");
                    scoreShot = true;
                }
                click(program.Form5->GradBtn1); // "Fermer"
                scoreClosed = true;
            }
            return;
        }
        if (f.arrowTimerOn()) {
            if (!arrowShot && program.state.cyclesfleche == 1) {
                save(f.grab().toImage(), "xvfb_trick_arrow.png");
                arrowShot = true;
            }
            return;
        }
        if (!glideShot && f.glideTimerOn() && f.motion().motionSlots[1].active == kMoving &&
            f.motion().motionSlots[1].steps >= 8) {
            save(f.grab().toImage(), "xvfb_glide.png");
            glideShot = true;
        }
        // A press while the flow runs (inside the turn loop's message pump) would wait
        // for the flow: press only when the game is really waiting for our card.
        if (program.flow->running() || f.glideTimerOn() || program.state.joueur != 1 ||
            program.state.etatprise == 0 || program.state.cartejouee != 0)
            return;
        if (scoreClosed) {
            loop.quit(); // the next deal waits for our card: the stack is unwound
            return;
        }
        // Our turn: find a card under the hand cursor and press it.
        for (int k = 1; k <= 8; ++k) {
            if (program.cards.hands[1][k] == 0)
                continue;
            const QPoint p = f.handSlotRect(k).topLeft() + QPoint(25, 70);
            QTest::mouseMove(f.PaintBox1, p);
            if (!f.handCursorShown())
                continue;
            QTest::mouseClick(f.PaintBox1, Qt::LeftButton, Qt::NoModifier, p);
            if (f.glideTimerOn()) {
                ++humanCards;
                return;
            }
            ++refusedPresses; // against the rules of play: try the next card
        }
    });
    driver.start();
    QTimer::singleShot(1500, [&] {
        save(grabScreen(), "xvfb_start.png");
        click(f.GradBtn6); // "Nouvelle Partie"
    });
    loop.exec();
    driver.stop();
    watchdog.stop();

    EXPECT_TRUE(biddingShot);
    EXPECT_TRUE(arrowShot);
    EXPECT_TRUE(glideShot);
    EXPECT_TRUE(scoreShot);
    EXPECT_EQ(humanCards, 8);
    EXPECT_EQ(soundsAtScore, 32); // one card sound for each card laid in the deal
    EXPECT_EQ(program.state.numerodonne, 2);
    std::fprintf(stderr, "presses refused by the rules: %d\n", refusedPresses);
}

} // namespace
} // namespace korvane::table
