// The program on a real X display (run by CTest under xvfb-run, with openbox
// when it is installed): the real program and the real modal windows, driven
// by real X input (xdotool), checked on the screen and on what the window
// manager shows; screenshots go into KORVANE_TEST_OUTPUT.
//
// The helpers below (start the program, find a window, click, type, grab,
// compare a region of the screen) are meant for every test of this file.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "cards/random_source.h"
#include "controls/grad_btn.h"
#include "controls/vlm_panel.h"
#include "windows/bid_windows.h"
#include "game/game_flow.h"
#include "windows/options_window.h"
#include "windows/score_sheet.h"
#include "windows/main_controls.h"
#include "platform/browser_pane.h"
#include "platform/clock.h"
#include "platform/connectivity.h"
#include "platform/display_modes.h"
#include "platform/modal.h"
#include "platform/settings_store.h"
#include "platform/web_pane_module.h"
#include "platform/sound.h"
#include "table/about_window.h"
#include "table/commands.h"
#include "table/help_pane.h"
#include "table/korvane_program.h"
#include "table/main_window.h"
#include "table/notes_window.h"
#include "table/settings_io.h"
#include "table/table_canvas.h"

namespace korvane {
namespace {

// ---------------------------------------------------------------- helpers

QString outputPath(const QString& name)
{
    QString dir = qEnvironmentVariable("KORVANE_TEST_OUTPUT");
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

void save(const QImage& img, const char* name)
{
    const QString path = outputPath(QString::fromLatin1(name));
    EXPECT_TRUE(img.save(path)) << path.toStdString();
}

QImage grabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

bool haveTool(const char* name) { return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty(); }

// Runs an X tool and returns what it printed.
QString x11(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(1000);
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString hexId(WId id) { return QStringLiteral("0x") + QString::number(quint64(id), 16); }

// A window manager has claimed the screen (the wrapper starts openbox).
bool windowManagerRunning()
{
    return haveTool("xprop")
           && x11(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                  .contains(QStringLiteral("window id"));
}

#define REQUIRE_WINDOW_MANAGER()                                                                                       \
    do {                                                                                                               \
        if (!windowManagerRunning() || !haveTool("xdotool") || !haveTool("wmctrl"))                                    \
            GTEST_SKIP() << "needs a window manager (openbox), xdotool and wmctrl on the display";                     \
    } while (0)

// The title the window manager shows: _NET_WM_NAME, else WM_NAME.
QString shownTitle(WId id)
{
    for (const char* prop : {"_NET_WM_NAME", "WM_NAME"}) {
        const QString out = x11(QStringLiteral("xprop"), {QStringLiteral("-id"), hexId(id), QString::fromLatin1(prop)});
        const int first = out.indexOf(QLatin1Char('"')), last = out.lastIndexOf(QLatin1Char('"'));
        if (first >= 0 && last > first)
            return out.mid(first + 1, last - first - 1);
    }
    return {};
}

QList<WId> rootWindowList(const char* prop)
{
    const QString out = x11(QStringLiteral("xprop"), {QStringLiteral("-root"), QString::fromLatin1(prop)});
    QList<WId> ids;
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto it = hex.globalMatch(out.mid(out.indexOf(QLatin1Char('#')) + 1)); it.hasNext();)
        ids << WId(it.next().captured().toULongLong(nullptr, 16));
    return ids;
}

// Bottom to top.
QList<WId> stackingOrder() { return rootWindowList("_NET_CLIENT_LIST_STACKING"); }
WId activeWindow()
{
    const QList<WId> ids = rootWindowList("_NET_ACTIVE_WINDOW");
    return ids.isEmpty() ? 0 : ids.first();
}

// Visible windows whose title matches the pattern (xdotool's regular expression).
QList<WId> windowsNamed(const QString& pattern)
{
    QList<WId> ids;
    const QString out = x11(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                        QStringLiteral("--name"), pattern});
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        ids << WId(line.toULongLong());
    return ids;
}

// Waits (handling this process's events) until a window of that title shows.
WId waitForWindow(const QString& pattern, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        const QList<WId> ids = windowsNamed(pattern);
        if (!ids.isEmpty())
            return ids.last();
        QTest::qWait(100);
    }
    return 0;
}

bool waitGone(WId id, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        const QString out = x11(QStringLiteral("xwininfo"), {QStringLiteral("-id"), hexId(id)});
        if (!out.contains(QStringLiteral("IsViewable")))
            return true;
        QTest::qWait(100);
    }
    return false;
}

// The client area of a window on the screen.
QRect windowRect(WId id)
{
    const QString out = x11(QStringLiteral("xwininfo"), {QStringLiteral("-id"), hexId(id)});
    auto field = [&out](const char* name) {
        const int at = out.indexOf(QString::fromLatin1(name));
        return at < 0 ? 0 : out.mid(at + int(qstrlen(name))).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
    };
    return QRect(field("Absolute upper-left X:"), field("Absolute upper-left Y:"), field("Width:"), field("Height:"));
}

// The whole window on the screen, the window manager's frame included
// (_NET_FRAME_EXTENTS: left, right, top, bottom).
QRect frameRect(WId id)
{
    const QRect client = windowRect(id);
    const QString out = x11(QStringLiteral("xprop"),
                            {QStringLiteral("-id"), hexId(id), QStringLiteral("_NET_FRAME_EXTENTS")});
    const QStringList parts = out.section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (parts.size() != 4)
        return client;
    const int l = parts[0].trimmed().toInt(), r = parts[1].trimmed().toInt(), t = parts[2].trimmed().toInt(),
              b = parts[3].trimmed().toInt();
    return client.adjusted(-l, -t, r, b);
}

// The X window that has the keyboard (xdotool getwindowfocus).
WId focusedWindow() { return WId(x11(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).toULongLong()); }

// Real input: the X server's pointer and keyboard.
void clickAt(QPoint global)
{
    x11(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(global.x()),
                                    QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
}
// Where a point of a widget of this process is on the screen, as the X server
// has its window (Qt's own idea of a frameless window's place can lag behind).
QPoint onScreen(QWidget* w, QPoint local)
{
    QWidget* top = w->window();
    return windowRect(top->winId()).topLeft() + w->mapTo(top, local);
}
void clickOn(QWidget* w) { clickAt(onScreen(w, w->rect().center())); }
void pressKey(const QString& key) { x11(QStringLiteral("xdotool"), {QStringLiteral("key"), key}); }
void typeText(const QString& text)
{
    x11(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}
// The window manager's close, as its title bar's box or Alt+F4 asks for it.
void wmClose(WId id) { x11(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), hexId(id)}); }

// Share of the pixels of `expected` that the screen shows at `at` (each
// channel within a small tolerance).
double shownShare(const QImage& screen, QPoint at, const QImage& expected)
{
    const QImage e = expected.convertToFormat(QImage::Format_RGB32);
    int same = 0, all = 0;
    for (int y = 0; y < e.height(); y += 2)
        for (int x = 0; x < e.width(); x += 2) {
            const QPoint p = at + QPoint(x, y);
            if (!screen.rect().contains(p))
                continue;
            ++all;
            const QRgb a = screen.pixel(p), b = e.pixel(x, y);
            same += qAbs(qRed(a) - qRed(b)) <= 8 && qAbs(qGreen(a) - qGreen(b)) <= 8 && qAbs(qBlue(a) - qBlue(b)) <= 8;
        }
    return all ? double(same) / all : 0.0;
}

// A window of this process is what the screen shows at its place.
double shownShare(const QImage& screen, QWidget* w)
{
    return shownShare(screen, onScreen(w, QPoint(0, 0)), w->grab().toImage());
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

// The real program, started as the README says, with a private home.
class RealProgram {
public:
    // home: the private home's folder name; adjust: changes to the program's environment.
    explicit RealProgram(const QString& home = QStringLiteral("korvane-xvfb-home"),
                         const std::function<void(QProcessEnvironment&)>& adjust = {})
    {
        home_ = QDir::tempPath() + QLatin1Char('/') + home;
        QDir(home_).removeRecursively();
        QDir().mkpath(home_);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home_);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_ + QStringLiteral("/config"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (adjust)
            adjust(env);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(KORVANE_PROGRAM), {});
    }
    ~RealProgram()
    {
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
        // In a sanitized build a memory error or undefined behaviour ends the
        // program with a report on its error output: the test fails on it.
        const QByteArray errors = errorOutput();
        for (const char* report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
            EXPECT_FALSE(errors.contains(report)) << errors.constData();
    }
    // All the program has written on its error output so far.
    QByteArray errorOutput()
    {
        errors_ += process.readAllStandardError();
        return errors_;
    }
    // The main window, once it shows with its bar, looked up again at every use.
    WId mainWindow(int ms = 20000)
    {
        if (!started_) {
            if (!waitForWindow(QStringLiteral("^KORVANE$"), ms))
                return 0;
            QTest::qWait(2500);
            started_ = true;
        }
        // The bid windows bear the same title; the main window is the large one.
        for (const WId id : windowsNamed(QStringLiteral("^KORVANE$")))
            if (windowRect(id).width() >= 1024)
                return id;
        return 0;
    }
    // The centre of a bar button on the screen (the windowed 1024 x 768 layout:
    // the bar lies under the 688-pixel table area).
    QPoint barButton(const QString& caption)
    {
        static const QHash<QString, int> left = {
            {QStringLiteral("Nouvelle Partie"), 9}, {QStringLiteral("Configurer"), 89},
            {QStringLiteral("Page d'aide"), 246},   {QStringLiteral("Voir Score"), 326},
            {QStringLiteral("A Propos"), 404},      {QStringLiteral("Quitter"), 484}};
        return windowRect(mainWindow()).topLeft() + QPoint(1 + left.value(caption) + 36, 688 + 5 + 16);
    }
    void press(const QString& caption) { clickAt(barButton(caption)); }

    QProcess process;

private:
    QString home_;
    QByteArray errors_;
    bool started_ = false;
};

// The program put together in this process, with the real modal loops and
// windows on the display, and test doubles for the network, sound and settings.
struct InProcessProgram {
    explicit InProcessProgram(bool connected = false, bool fullScreen = false)
        : probe(connected), display(QSize(1280, 1024), DisplayMode{1280, 1024, 60, 24}, {}, false),
          program((store.writeBool(QStringLiteral("Options"), QStringLiteral("fullscreen"), fullScreen),
                   ProgramServices{modal, clock, random, sound, store, display, probe,
                                   [this](QWidget*) -> std::unique_ptr<BrowserPane> {
                                       auto pane = std::make_unique<RecordingBrowserPane>();
                                       browser = pane.get();
                                       return pane;
                                   },
                                   QString()}))
    {
        modal.setMessageParent(program.Form1.get());
    }
    // Shows the main window and waits until it is on the screen, active.
    bool show()
    {
        TForm1& f = *program.Form1;
        f.show();
        f.activateWindow();
        if (!QTest::qWaitForWindowExposed(&f))
            return false;
        QTest::qWait(300);
        return true;
    }

    ExecModalRunner modal;
    SystemClock clock;
    StdRandomSource random{4242};
    RecordingSoundPlayer sound;
    MemorySettingsStore store;
    FakeConnectionProbe probe;
    FakeDisplayModes display;
    RecordingBrowserPane* browser = nullptr;
    KorvaneProgram program;
};

// Drives a sequence of steps from a timer, so that the steps go on inside the
// modal loops they open. A step returns true when it is done; the run ends
// after the last step, or fails when `ms` pass first.
bool runSteps(std::vector<std::function<bool()>> steps, int ms = 60000)
{
    QEventLoop loop;
    QTimer driver;
    std::size_t next = 0;
    bool busy = false;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (busy)
            return;
        busy = true;
        if (next < steps.size() && steps[next]())
            ++next;
        if (next == steps.size())
            loop.quit();
        busy = false;
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        timedOut = true;
        save(grabScreen(), "xvfb_steps_timed_out.png");
        // Modal loops may be open above this one: close them all.
        while (QWidget* w = QApplication::activeModalWidget()) {
            if (auto* d = qobject_cast<QDialog*>(w))
                d->done(0);
            else
                w->hide();
            QCoreApplication::processEvents();
        }
        loop.quit();
    });
    driver.start(50);
    watchdog.start(ms);
    loop.exec();
    EXPECT_FALSE(timedOut) << "stopped at step " << next;
    return !timedOut;
}

// Waits for that window to be the modal one on top, and shown.
std::function<bool()> whenModal(QWidget* w)
{
    return [w] { return QApplication::activeModalWidget() == w && w->isVisible(); };
}

std::function<bool()> pause(int ms)
{
    auto t = std::make_shared<QElapsedTimer>();
    return [t, ms] {
        if (!t->isValid())
            t->start();
        return t->elapsed() >= ms;
    };
}

// ---------------------------------------------------------------- tests

TEST(XvfbTest, TitleOfTheProgram)
{
    RealProgram korvane;
    ASSERT_TRUE(korvane.process.waitForStarted(10000));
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
    EXPECT_EQ(korvane.process.state(), QProcess::Running);
    save(shot, "xvfb_title.png");
    EXPECT_GT(colourCount(shot, QRect(0, 0, 1024, 768)), 40);
    QTest::qWait(4000);
    save(grabScreen(), "xvfb_title_help.png");
    EXPECT_EQ(korvane.process.state(), QProcess::Running);
    korvane.process.terminate();
    korvane.process.waitForFinished(5000);
    // The help pane is the web engine's, from its module beside the program,
    // not the empty stand-in.
    EXPECT_FALSE(korvane.errorOutput().contains("web pane is not available"));
}

// Started from a terminal, the program writes nothing of the web engine's
// report of its set-up nor Chromium's own log lines; a warning of Qt still
// comes through, and logging rules of the user's own still apply.
TEST(XvfbTest, TheWebEngineStartsQuietlyWhileWarningsComeThrough)
{
    static const QRegularExpression chromiumLine(QStringLiteral("^\\[\\d+:\\d+:[^\\]]*:(INFO|WARNING|ERROR|VERBOSE)"),
                                                 QRegularExpression::MultilineOption);
    struct Case {
        const char* rules; // QT_LOGGING_RULES, or none
        bool engineReport;
    };
    for (const Case& c : {Case{nullptr, false}, Case{"qt.webenginecontext.info=true", true}}) {
        SCOPED_TRACE(c.rules ? c.rules : "no rules of the user's");
        RealProgram korvane(QStringLiteral("korvane-xvfb-home"), [&c](QProcessEnvironment& env) {
            // Without a runtime folder, Qt warns as the program starts.
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            env.remove(QStringLiteral("QT_LOGGING_RULES"));
            env.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
            if (c.rules)
                env.insert(QStringLiteral("QT_LOGGING_RULES"), QString::fromLatin1(c.rules));
        });
        ASSERT_NE(korvane.mainWindow(), 0u);
        // The web pane has loaded its module and shown the offline page by then.
        QTest::qWait(4000);
        korvane.process.terminate();
        korvane.process.waitForFinished(5000);
        const QString err = QString::fromLocal8Bit(korvane.process.readAllStandardError());
        EXPECT_TRUE(err.contains(QStringLiteral("XDG_RUNTIME_DIR not set"))) << qPrintable(err);
        EXPECT_FALSE(err.contains(QStringLiteral("web pane is not available"))) << qPrintable(err);
        EXPECT_EQ(err.contains(QStringLiteral("qt.webenginecontext")), c.engineReport) << qPrintable(err);
        EXPECT_EQ(err.contains(QStringLiteral("Init Parameters")), c.engineReport) << qPrintable(err);
        EXPECT_FALSE(chromiumLine.match(err).hasMatch()) << qPrintable(err);
    }
}

// What the window manager shows on each title bar is the window's own
// caption, and Escape closes none of the windows.
TEST(XvfbTest, TitleBarsAndEscapeInTheRealProgram)
{
    REQUIRE_WINDOW_MANAGER();
    RealProgram korvane;
    const WId main = korvane.mainWindow();
    ASSERT_NE(main, 0u);
    EXPECT_EQ(shownTitle(main), QStringLiteral("KORVANE"));

    struct Window {
        const char* command;
        const char* pattern;
        const char* caption;
    };
    for (const Window& w : {Window{"A Propos", "^A propos de Korvane", "A propos de Korvane...."},
                            Window{"Voir Score", "^SCORES", "SCORES"}, Window{"Configurer", "^Options", "Options"}}) {
        SCOPED_TRACE(w.caption);
        korvane.press(QString::fromUtf8(w.command));
        const WId id = waitForWindow(QString::fromUtf8(w.pattern));
        ASSERT_NE(id, 0u);
        EXPECT_EQ(shownTitle(id), QString::fromUtf8(w.caption));
        QTest::qWait(300);
        pressKey(QStringLiteral("Escape"));
        QTest::qWait(600);
        EXPECT_FALSE(waitGone(id, 300)) << "closed by Escape";
        wmClose(id);
        EXPECT_TRUE(waitGone(id));
    }
}

// Whatever ended the windows before (their buttons, the window manager's
// close, Escape pressed in vain), in several orders, every command of the bar
// still opens its window.
TEST(XvfbTest, EveryCommandRunsAfterEveryWayAWindowEnds)
{
    REQUIRE_WINDOW_MANAGER();
    RealProgram korvane;
    ASSERT_NE(korvane.mainWindow(), 0u);

    enum class How { Button, WindowManager, EscapeThenButton };
    struct Window {
        const char* command;
        const char* pattern;
        QPoint button; // its closing button, in its client area
    };
    const Window about{"A Propos", "^A propos de Korvane", QPoint(189 + 105, 185 + 19)};
    const Window sheet{"Voir Score", "^SCORES$", QPoint(2 + 525 + 43, 2 + 434 + 12)};
    const Window options{"Configurer", "^Options$", QPoint(2 + 638 + 84, 2 + 505 + 25)};

    auto open = [&](const Window& w) {
        korvane.press(QString::fromUtf8(w.command));
        return waitForWindow(QString::fromUtf8(w.pattern), 5000);
    };
    auto end = [&](const Window& w, WId id, How how) {
        QTest::qWait(300);
        if (how == How::EscapeThenButton) {
            pressKey(QStringLiteral("Escape"));
            QTest::qWait(400);
        }
        if (how == How::WindowManager)
            wmClose(id);
        else
            clickAt(windowRect(id).topLeft() + w.button);
        return waitGone(id);
    };
    auto everyCommandOpens = [&] {
        for (const Window* w : {&sheet, &about, &options}) {
            const WId id = open(*w);
            EXPECT_NE(id, 0u) << w->command << " opened nothing";
            if (id) {
                EXPECT_TRUE(end(*w, id, How::Button));
            }
        }
    };
    struct Step {
        const Window* window;
        How how;
    };
    const std::vector<std::vector<Step>> orders = {
        {{&sheet, How::EscapeThenButton}, {&sheet, How::EscapeThenButton}},
        {{&about, How::Button}, {&sheet, How::EscapeThenButton}},
        {{&about, How::WindowManager}, {&sheet, How::EscapeThenButton}},
        {{&sheet, How::WindowManager}, {&options, How::WindowManager}, {&about, How::EscapeThenButton}},
    };
    for (std::size_t i = 0; i < orders.size(); ++i) {
        SCOPED_TRACE("order " + std::to_string(i));
        for (const Step& s : orders[i]) {
            const WId id = open(*s.window);
            ASSERT_NE(id, 0u) << s.window->command;
            EXPECT_TRUE(end(*s.window, id, s.how)) << s.window->command;
        }
        everyCommandOpens();
    }
    // A new game deals: within its bubbles the bidding shows a window of its
    // own, the human's question, the trump taken by a computer (shown by
    // default) or the notice that nobody took.
    korvane.press(QStringLiteral("Nouvelle Partie"));
    QElapsedTimer t;
    t.start();
    bool bidWindow = false;
    while (!bidWindow && t.elapsed() < 30000) {
        QTest::qWait(200);
        bidWindow = windowsNamed(QStringLiteral("^KORVANE$")).size() > 1
                    || !windowsNamed(QStringLiteral("^ANNONCE$")).isEmpty();
    }
    EXPECT_TRUE(bidWindow);
    save(grabScreen(), "xvfb_commands_after_endings.png");
}

// Escape held down (the key repeating, as a stuck key or a test driver that
// never releases it leaves it): each window used to close as soon as it
// opened, so that no command of the bar seemed to do anything.
TEST(XvfbTest, AHeldEscapeClosesNoWindow)
{
    REQUIRE_WINDOW_MANAGER();
    RealProgram korvane;
    ASSERT_NE(korvane.mainWindow(), 0u);
    struct Release {
        ~Release() { pressKey(QStringLiteral("Escape")); } // a press and a release: the key is up again
    };
    const Release release;
    x11(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QStringLiteral("Escape")});
    QTest::qWait(700); // long enough for the key to repeat
    for (const char* command : {"A Propos", "Voir Score", "Configurer"}) {
        SCOPED_TRACE(command);
        korvane.press(QString::fromLatin1(command));
        QTest::qWait(1500);
        const QList<WId> open = windowsNamed(QStringLiteral("^(A propos de Korvane....|SCORES|Options)$"));
        ASSERT_EQ(open.size(), 1);
        wmClose(open.first());
        EXPECT_TRUE(waitGone(open.first()));
    }
}

// The end of a won 5000-point game: Escape leaves the sheet open; "Fermer"
// asks for the name in a box that comes up above the always-on-top sheet,
// with the keyboard; the typed name is what is sent.
TEST(XvfbTest, PublicationPromptAboveTheSheetSendsTheTypedName)
{
    REQUIRE_WINDOW_MANAGER();
    InProcessProgram t(/*connected*/ true);
    t.store.writeString(ini::kOptions, ini::kScoreServer, QStringLiteral("http://scores.example"));
    KorvaneProgram& p = t.program;
    ASSERT_TRUE(t.show());
    p.help->Timer_netdetectionTimer(); // the poll finds the connection
    ASSERT_TRUE(p.help->internetactif());
    // A finished game in the 5000-point mode, won by us.
    p.Form6->CheckBox10->setChecked(true);
    ASSERT_FALSE(p.Form6->SpinEdit1->isEnabled());
    p.state.pointspartie = 5000;
    p.state.totalnous = 5230;
    p.state.totaleux = 4110;
    p.state.findepartie = true;
    TForm5* sheet = p.Form5;
    QInputDialog* box = nullptr;
    QImage escapeShot, promptShot;
    double promptShown = 0, escapeShown = 0;
    WId boxWindow = 0;
    const QString name = QStringLiteral("Ana B");

    const bool done = runSteps({
        [&] {
            clickOn(p.Form1->GradBtn2);
            return true;
        }, // "Voir Score"
        whenModal(sheet),
        pause(400),
        [&] {
            pressKey(QStringLiteral("Escape"));
            return true;
        },
        pause(500),
        [&] {
            escapeShot = grabScreen();
            escapeShown = shownShare(escapeShot, sheet);
            return true;
        },
        [&] {
            clickOn(sheet->GradBtn1);
            return true;
        }, // "Fermer"
        [&] {
            box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            return box && box->isVisible();
        },
        pause(600),
        [&] {
            boxWindow = box->window()->winId();
            promptShot = grabScreen();
            promptShown = shownShare(promptShot, box);
            EXPECT_EQ(shownTitle(boxWindow), QStringLiteral("La partie en 5000 pts est terminée envoyez votre score."));
            const QList<WId> order = stackingOrder();
            EXPECT_FALSE(order.isEmpty());
            if (!order.isEmpty()) {
                EXPECT_EQ(order.last(), boxWindow) << "the prompt is not the topmost window";
            }
            EXPECT_EQ(activeWindow(), boxWindow) << "the prompt does not hold the keyboard";
            EXPECT_TRUE(sheet->isVisible()); // still open under the prompt
            return true;
        },
        [&] {
            pressKey(QStringLiteral("ctrl+a"));
            typeText(name);
            pressKey(QStringLiteral("Return"));
            return true;
        },
        [&] { return QApplication::activeModalWidget() == nullptr && !sheet->isVisible(); },
    });
    ASSERT_TRUE(done);

    save(escapeShot, "xvfb_sheet_after_escape.png");
    save(promptShot, "xvfb_publication_prompt.png");
    // After Escape the sheet is still the picture on the screen at its place.
    EXPECT_GT(escapeShown, 0.9);
    // The prompt is whole on the screen, not covered by the sheet.
    EXPECT_GT(promptShown, 0.9);
    EXPECT_EQ(p.state.totalnous, 0); // "Fermer" ended the game
    ASSERT_NE(t.browser, nullptr);
    QString sent;
    for (const QString& n : t.browser->navigations())
        if (n.startsWith(QStringLiteral("http://scores.example/")))
            sent = n;
    EXPECT_TRUE(sent.startsWith(QStringLiteral("http://scores.example/"))) << sent.toStdString();
    EXPECT_TRUE(sent.endsWith(QStringLiteral("&nom=Ana%20B"))) << sent.toStdString();
    EXPECT_TRUE(sent.contains(QStringLiteral("&difference=1120&"))) << sent.toStdString();
}

TEST(XvfbTest, AWholeDealByMouse)
{
    InProcessProgram t;
    KorvaneProgram& program = t.program;
    TForm1& f = *program.Form1;
    program.state.sonactif = true;
    ASSERT_TRUE(t.show());
    EXPECT_TRUE(f.Panel1->isVisible()); // shown by the activation

    // If anything blocks, fail rather than hang: modal loops may sit on the stack.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        std::fprintf(stderr, "watchdog: the deal did not end in time\n");
        std::_Exit(1);
    });
    watchdog.start(300000);

    // The first card of the human that comes to rest, as the screen shows it then.
    QImage restShot;
    int restCard = 0;
    const auto arrived = f.cardArrived;
    f.cardArrived = [&](int seat) {
        if (seat == 1 && restCard == 0) {
            restCard = f.motion().motionSlots[1].card;
            f.PaintBox1->repaint();
            restShot = grabScreen();
        }
        arrived(seat);
    };

    bool biddingShot = false, arrowShot = false, glideShot = false, scoreShot = false, scoreClosed = false;
    int humanCards = 0, refusedPresses = 0, soundsAtScore = -1;
    double bidShown = 0, sheetShown = 0, arrowShown = 0;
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
                    const QImage shot = grabScreen();
                    save(shot, "xvfb_bidding.png");
                    bidShown = shownShare(shot, program.Form4);
                    biddingShot = true;
                }
                click(program.Form4->GradBtn1); // "OUI"
            } else if (name == QStringLiteral("Form7")) {
                for (QPushButton* b :
                     {program.Form7->BitBtn1, program.Form7->BitBtn2, program.Form7->BitBtn3, program.Form7->BitBtn4})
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
                    soundsAtScore = static_cast<int>(t.sound.played().size());
                    QTest::qWait(300);
                    const QImage shot = grabScreen();
                    save(shot, "xvfb_score.png");
                    sheetShown = shownShare(shot, program.Form5);
                    scoreShot = true;
                }
                click(program.Form5->GradBtn1); // "Fermer"
                scoreClosed = true;
            }
            return;
        }
        if (f.arrowTimerOn()) {
            if (!arrowShot && program.state.cyclesfleche == 1 && program.state.decalagefleche < 15) {
                // The arrow as the last pulse step drew it: the image where its mask is black.
                f.PaintBox1->repaint();
                const QImage shot = grabScreen();
                save(shot, "xvfb_trick_arrow.png");
                const TablePictures& pics = f.pictures();
                const QImage* image = &pics.Flechegauche;
                const QImage* mask = &pics.flecheGaucheMask;
                switch (program.state.gagnantpli) {
                case 1:
                    image = &pics.FlecheBas;
                    mask = &pics.FlechebasMask;
                    break;
                case 2:
                    image = &pics.FlecheDroite;
                    mask = &pics.FlecheDroiteMask;
                    break;
                case 3:
                    image = &pics.flecheHaut;
                    mask = &pics.FlecheHautMask;
                    break;
                default: break;
                }
                const QPoint at = onScreen(f.PaintBox1,
                                           f.arrowPoint(program.state.gagnantpli, program.state.decalagefleche));
                int inside = 0, same = 0;
                for (int y = 0; y < mask->height(); ++y)
                    for (int x = 0; x < mask->width(); ++x)
                        if ((mask->pixel(x, y) & 0xFFFFFF) == 0) {
                            ++inside;
                            same += (shot.pixel(at + QPoint(x, y)) & 0xFFFFFF) == (image->pixel(x, y) & 0xFFFFFF);
                        }
                arrowShown = inside ? double(same) / inside : 0.0;
                arrowShot = true;
            }
            return;
        }
        if (!glideShot && f.glideTimerOn() && f.motion().motionSlots[1].active == kMoving
            && f.motion().motionSlots[1].steps >= 8) {
            save(f.grab().toImage(), "xvfb_glide.png");
            glideShot = true;
        }
        // A press while the flow runs (inside the turn loop's message pump) would wait
        // for the flow: press only when the game is really waiting for our card.
        if (program.flow->running() || f.glideTimerOn() || program.state.joueur != 1 || program.state.etatprise == 0
            || program.state.cartejouee != 0)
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

    // What each picture must show, on the screen.
    EXPECT_GT(bidShown, 0.9) << "the first-round question is not on the screen";
    EXPECT_GT(sheetShown, 0.9) << "the score sheet is not open on the screen";
    EXPECT_GT(arrowShown, 0.95) << "the trick arrow is not on the screen";
    // The human's card at rest at its place, 100 high: the card sheet's cell
    // drawn with rows picked nearest to their place.
    ASSERT_NE(restCard, 0);
    save(restShot, "xvfb_card_at_rest.png");
    const QImage cell = f.canvas().planchecartes().copy(TableCanvas::rectcarte(restCard));
    const QImage resting = cell.scaled(cell.width(), 100, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_GT(shownShare(restShot, onScreen(f.PaintBox1, f.tableGeometry().placepli[1]), resting), 0.85)
        << "the card is not at its resting place";
}

// ---------------------------------------------------------------- the table under the mouse

// Answers the bid windows and notices by real clicks (at most one click every
// 600 ms, so a window on its way out is not clicked twice) until the game
// waits for the human's card.
std::function<bool()> untilHumanToPlay(InProcessProgram& t)
{
    auto lastClick = std::make_shared<QElapsedTimer>();
    return [&t, lastClick] {
        KorvaneProgram& program = t.program;
        TForm1& f = *program.Form1;
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            if (lastClick->isValid() && lastClick->elapsed() < 600)
                return false;
            QWidget* target = nullptr;
            if (dialog == program.Form4)
                target = program.Form4->GradBtn1; // "OUI"
            else if (dialog == program.Form8)
                target = program.Form8->GradBtn1;
            else if (dialog == program.Form3)
                target = program.Form3->GradBtn1;
            else if (dialog == program.Form5)
                target = program.Form5->GradBtn1;
            else if (dialog == program.Form7)
                for (QPushButton* b :
                     {program.Form7->BitBtn1, program.Form7->BitBtn2, program.Form7->BitBtn3, program.Form7->BitBtn4})
                    if (b->isVisible()) {
                        target = b;
                        break;
                    }
            if (target && target->isVisible()) {
                clickOn(target);
                lastClick->start();
            }
            return false;
        }
        return !program.flow->running() && !f.glideTimerOn() && !f.arrowTimerOn() && program.state.joueur == 1
               && program.state.etatprise != 0 && program.state.cartejouee == 0;
    };
}

// Moves the real pointer over each card of the hand and presses the given
// mouse button (xdotool's number) where the hand cursor shows, until the
// rules accept a card; answers the card that glides, or 0.
int pressACard(TForm1& f, const CardModel& cards, int xButton)
{
    for (int k = 1; k <= 8; ++k) {
        const int card = cards.hands[1][k];
        if (card == 0)
            continue;
        const QPoint at = onScreen(f.PaintBox1, f.handSlotRect(k).topLeft() + QPoint(25, 70));
        x11(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
        QTest::qWait(150);
        if (!f.handCursorShown())
            continue;
        x11(QStringLiteral("xdotool"), {QStringLiteral("click"), QString::number(xButton)});
        QTest::qWait(300);
        if (f.motion().motionSlots[1].card == card && f.motion().motionSlots[1].active != kIdle)
            return card;
    }
    return 0;
}

TEST(XvfbTest, TheRightButtonPlaysACard)
{
    if (!haveTool("xdotool"))
        GTEST_SKIP() << "needs xdotool";
    InProcessProgram t;
    KorvaneProgram& program = t.program;
    TForm1& f = *program.Form1;
    ASSERT_TRUE(t.show());

    int played = 0;
    QImage restShot;
    const auto arrived = f.cardArrived;
    f.cardArrived = [&](int seat) {
        if (seat == 1 && played != 0 && restShot.isNull()) {
            f.PaintBox1->repaint();
            restShot = grabScreen();
        }
        arrived(seat);
    };
    runSteps({
        [&] {
            clickOn(f.GradBtn6); // "Nouvelle Partie"
            return true;
        },
        untilHumanToPlay(t),
        [&] {
            played = pressACard(f, program.cards, 3); // the right button
            return played != 0;
        },
        [&] { return !restShot.isNull(); },
    });
    ASSERT_NE(played, 0) << "no card was played with the right button";
    for (int k = 1; k <= 8; ++k)
        EXPECT_NE(program.cards.hands[1][k], played) << "the card left the hand";
    save(restShot, "xvfb_right_button_card.png");
    // On the screen: the card at its resting place, 100 high.
    const QImage cell = f.canvas().planchecartes().copy(TableCanvas::rectcarte(played));
    const QImage resting = cell.scaled(cell.width(), 100, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_GT(shownShare(restShot, onScreen(f.PaintBox1, f.tableGeometry().placepli[1]), resting), 0.85)
        << "the card pressed with the right button is not at its resting place";
}

TEST(XvfbTest, TheTrumpPanelLeavesNoEdgeWhenItHides)
{
    if (!haveTool("xdotool"))
        GTEST_SKIP() << "needs xdotool";
    InProcessProgram t;
    TForm1& f = *t.program.Form1;
    ASSERT_TRUE(t.show());

    QImage withPanel, withoutPanel;
    QPoint origin;
    double panelShown = 0;
    runSteps({
        [&] {
            clickOn(f.GradBtn6);
            return true;
        },
        untilHumanToPlay(t), // a trump is taken: the panel shows
        pause(300),
        [&] {
            withPanel = grabScreen();
            origin = onScreen(&f, QPoint(0, 0));
            panelShown = shownShare(withPanel, f.panelAtout);
            clickOn(f.GradBtn6); // a new game hides the panel
            return true;
        },
        [&] { return f.panelAtout->isHidden(); },
        pause(500),
        [&] {
            withoutPanel = grabScreen();
            return true;
        },
        untilHumanToPlay(t),
    });
    save(withPanel, "xvfb_trump_panel.png");
    save(withoutPanel, "xvfb_trump_panel_hidden.png");
    EXPECT_GT(panelShown, 0.9) << "the trump panel was not on the screen";
    ASSERT_FALSE(withoutPanel.isNull());
    // Row 0 and column 0 of the window lie outside the table: black, where the
    // panel's edge was.
    int edge = 0;
    for (int x = 0; x < 80; ++x)
        edge += (withoutPanel.pixel(origin + QPoint(x, 0)) & 0xFFFFFF) != 0;
    for (int y = 0; y < 160; ++y)
        edge += (withoutPanel.pixel(origin + QPoint(0, y)) & 0xFFFFFF) != 0;
    EXPECT_EQ(edge, 0) << "pixels of the panel left on row 0 and column 0";
    // Inside, the table the window drew.
    EXPECT_GT(shownShare(withoutPanel, origin + QPoint(1, 1), f.canvas().Virtuel().copy(1, 1, 69, 149)), 0.9);
}

// Each caption of the bar stands whole inside its button: its black ink is
// as wide as the caption and stays clear of the frame on both sides.
TEST(XvfbTest, TheBarCaptionsAreWhole)
{
    InProcessProgram t;
    TForm1& f = *t.program.Form1;
    ASSERT_TRUE(t.show());
    QTest::qWait(300);
    const QImage shot = grabScreen();
    save(shot, "xvfb_bar.png");
    for (TGradBtn* b :
         {f.GradBtn6, f.GradBtn3, static_cast<TGradBtn*>(f.GradBtn8), f.GradBtn1, f.GradBtn2, f.GradBtn7, f.GradBtn5}) {
        const std::string name = b->Caption().toStdString();
        EXPECT_GT(shownShare(shot, b), 0.95) << name << " is not on the screen";
        const QPoint at = onScreen(b, QPoint(0, 0));
        // Rows 2 and H - 3 carry the focus rectangle's dots: leave them out.
        int left = b->width(), right = -1;
        for (int y = 4; y < b->height() - 4; ++y)
            for (int x = 0; x < b->width(); ++x) {
                const QRgb p = shot.pixel(at + QPoint(x, y));
                if (std::max({qRed(p), qGreen(p), qBlue(p)}) < 80) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        ASSERT_GE(right, 0) << name << ": no caption on the screen";
        const int advance = QFontMetrics(b->font()).horizontalAdvance(b->Caption());
        EXPECT_GE(right - left + 1, advance - 3) << name << ": part of the caption is missing";
        EXPECT_GE(left, 3) << name << " touches the left edge";
        EXPECT_LE(right, b->width() - 4) << name << " touches the right edge";
    }
}

// Counts the times a window stopped being the active one.
struct Deactivations : QObject {
    int count = 0;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::WindowDeactivate)
            ++count;
        return QObject::eventFilter(watched, e);
    }
};

// The help pane's page, from the real module, draws in a window of its own at
// the pane's place: the window that holds the pane stays a plain raster
// window (one composed through OpenGL is redrawn whole at every frame of the
// table), the bar stacked above the pane still shows its first row over the
// pane's last, the pane hides and shows, a modal window stands above it, and
// presses on the page and on the bar leave the window active.
TEST(XvfbTest, TheHelpPaneDrawsInAWindowOfItsOwnAtItsPlace)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("pane test"));
    window.resize(1024, 768);
    QPalette black = window.palette();
    black.setColor(QPalette::Window, Qt::black);
    window.setPalette(black);
    window.setAutoFillBackground(true);
    ModuleBrowserPane pane(&window, QStringLiteral(KORVANE_BIN_DIR "/libkorvane_webpane.so"));
    pane.setGeometry(QRect(1, 1, 1024, 688)); // the program's place: the bar overlaps its last row
    QWidget bar(&window);
    bar.setGeometry(1, 688, 1022, 79);
    QPalette blue = bar.palette();
    blue.setColor(QPalette::Window, Qt::blue);
    bar.setPalette(blue);
    bar.setAutoFillBackground(true);
    Deactivations deactivations;
    window.installEventFilter(&deactivations);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const WId id = window.winId();

    pane.navigate(QStringLiteral("about:<BODY BGCOLOR=red></BODY>"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return (pane.inner() || pane.failed()) && !pane.busy(); }, 60000));
    ASSERT_FALSE(pane.failed()) << qPrintable(pane.failure());
    auto shownAt = [&window](int x, int y) { return grabScreen().pixel(onScreen(&window, QPoint(x, y))) & 0xFFFFFF; };
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownAt(500, 300) == 0xFF0000; }, 10000)) << "the page is not shown";
    save(grabScreen(), "xvfb_help_pane.png");
    EXPECT_EQ(window.windowHandle()->surfaceType(), QSurface::RasterSurface);
    EXPECT_EQ(window.winId(), id) << "the window was made anew";
    EXPECT_EQ(shownAt(1, 1), 0xFF0000u);
    EXPECT_EQ(shownAt(1000, 687), 0xFF0000u);
    EXPECT_EQ(shownAt(500, 688), 0x0000FFu) << "the pane covers the bar";
    EXPECT_EQ(shownAt(0, 300), 0u);

    pane.setVisible(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownAt(500, 300) == 0; }, 5000)) << "the pane did not hide";
    pane.setVisible(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownAt(500, 300) == 0xFF0000; }, 5000)) << "the pane did not show";

    // A modal window over the pane.
    QDialog dialog(&window);
    dialog.setWindowTitle(QStringLiteral("pane test dialog"));
    dialog.setModal(true);
    dialog.setGeometry(QRect(onScreen(&window, QPoint(300, 200)), QSize(300, 200)));
    QPalette green = dialog.palette();
    green.setColor(QPalette::Window, Qt::green);
    dialog.setPalette(green);
    dialog.setAutoFillBackground(true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(300);
    EXPECT_GT(shownShare(grabScreen(), &dialog), 0.9) << "the pane covers the modal window";
    dialog.close();
    QTest::qWait(300);

    if (!windowManagerRunning() || !haveTool("xdotool"))
        GTEST_SKIP() << "needs a window manager (openbox) and xdotool for the presses";
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 5000));
    deactivations.count = 0;
    clickAt(onScreen(&window, QPoint(500, 300))); // the page
    QTest::qWait(500);
    clickAt(onScreen(&bar, QPoint(500, 40))); // the bar
    QTest::qWait(500);
    EXPECT_EQ(deactivations.count, 0);
    EXPECT_EQ(QApplication::activeWindow(), &window);
    EXPECT_EQ(activeWindow(), window.winId());
    // The keyboard goes back to the window's own widgets.
    EXPECT_EQ(QGuiApplication::focusWindow(), window.windowHandle());
}

// ---------------------------------------------------------------- places and focus

// The main window's frame is centred on the screen when it first shows, the
// second copy of the program as much as the first, which the window manager
// alone placed elsewhere; full screen covers the screen from its corner.
TEST(XvfbTest, TheMainWindowIsCentredOnTheScreenWithItsFrame)
{
    REQUIRE_WINDOW_MANAGER();
    const QSize screen = QGuiApplication::primaryScreen()->size();
    ASSERT_EQ(screen, QSize(1280, 1024));
    auto mainWindows = [] {
        QList<WId> out;
        for (const WId id : windowsNamed(QStringLiteral("^KORVANE$")))
            if (windowRect(id).width() >= 1024)
                out << id;
        return out;
    };
    RealProgram first(QStringLiteral("korvane-xvfb-home-1"));
    ASSERT_NE(first.mainWindow(), 0u);
    RealProgram second(QStringLiteral("korvane-xvfb-home-2"));
    QElapsedTimer t;
    t.start();
    while (mainWindows().size() < 2 && t.elapsed() < 20000)
        QTest::qWait(200);
    QTest::qWait(2500); // past the web pane's load, which makes the X window anew
    const QList<WId> ids = mainWindows();
    ASSERT_EQ(ids.size(), 2);
    save(grabScreen(), "xvfb_two_programs.png");
    for (const WId id : ids) {
        const QRect frame = frameRect(id);
        SCOPED_TRACE(QStringLiteral("frame %1,%2 %3x%4")
                         .arg(frame.x())
                         .arg(frame.y())
                         .arg(frame.width())
                         .arg(frame.height())
                         .toStdString());
        EXPECT_GT(frame.height(), 768) << "no title bar";
        EXPECT_NEAR(frame.x(), (screen.width() - frame.width()) / 2.0, 1.0);
        EXPECT_NEAR(frame.y(), (screen.height() - frame.height()) / 2.0, 1.0);
    }

    InProcessProgram full(false, /*fullScreen*/ true);
    ASSERT_TRUE(full.show());
    QTest::qWait(500);
    EXPECT_EQ(frameRect(full.program.Form1->winId()), QRect(QPoint(0, 0), screen));
}

// The second round opens with the keyboard on pique (on trèfle when pique is
// the turned suit), even after a second round passed with the mouse on "Ne
// pas Prendre": the window has the X focus, and Space or Enter pressed at
// once takes that suit, which the trump panel then shows.
TEST(XvfbTest, TheSecondRoundTakesPiqueWithTheKeyboardAtOnce)
{
    REQUIRE_WINDOW_MANAGER();
    InProcessProgram t;
    KorvaneProgram& p = t.program;
    TForm1& f = *p.Form1;
    p.Form6->Valeurprise->setValue(120); // the computers hardly ever take
    ASSERT_TRUE(t.show());

    auto lastClick = std::make_shared<QElapsedTimer>();
    auto clickOnce = [lastClick](QWidget* w) {
        if (lastClick->isValid() && lastClick->elapsed() < 600)
            return;
        clickOn(w);
        lastClick->start();
    };
    // Answers every other window until the second round asks us.
    auto untilSecondRound = [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (w == p.Form7 && w->isVisible())
            return true;
        if (w == p.Form4)
            clickOnce(p.Form4->GradBtn2); // "NON"
        else if (w == p.Form8)
            clickOnce(p.Form8->GradBtn1);
        else if (w == p.Form3)
            clickOnce(p.Form3->GradBtn1);
        else if (!w && !p.flow->running() && p.state.etatprise != 0 && p.state.joueur == 1)
            clickOnce(f.GradBtn6); // a computer took: deal again
        return false;
    };
    // The game waits for our card: nothing of the flow is left on the stack.
    auto settled = [&] {
        return QApplication::activeModalWidget() == nullptr && !p.flow->running() && p.state.etatprise != 0
               && p.state.joueur == 1 && !f.glideTimerOn() && !f.arrowTimerOn();
    };
    struct Seen {
        WId focused = 0, form = 0;
        int turned = 0, quiprend = 0, trump = 0;
        bool iconShown = false, stayedOpen = false;
    };
    const char* const keys[2] = {"space", "Return"};
    Seen seen[2];
    std::vector<std::function<bool()>> steps = {
        [&] {
            clickOn(f.GradBtn6);
            return true;
        }, // "Nouvelle Partie"
        // A second round passed by the mouse, so that the press leaves the
        // focus on "Ne pas Prendre".
        untilSecondRound,
        pause(500),
        [&] {
            clickOn(p.Form7->GradBtn1);
            return true;
        },
        [&] { return !p.Form7->isVisible(); },
    };
    for (int i = 0; i < 2; ++i) {
        steps.push_back(untilSecondRound);
        steps.push_back(pause(700));
        steps.push_back([&, i] {
            Seen& k = seen[i];
            k.form = p.Form7->winId();
            k.focused = focusedWindow();
            for (int suit = 1; suit <= 4; ++suit)
                if (p.Form7->suitButton(suit)->isHidden())
                    k.turned = suit;
            save(grabScreen(), i == 0 ? "xvfb_second_round.png" : "xvfb_second_round_again.png");
            pressKey(QString::fromLatin1(keys[i]));
            return true;
        });
        // A key that worked nothing leaves the window open: then the expected
        // suit is pressed with the mouse, so that the deal goes on.
        auto keyTime = std::make_shared<QElapsedTimer>();
        steps.push_back([&, keyTime, i] {
            if (!keyTime->isValid())
                keyTime->start();
            if (!p.Form7->isVisible())
                return true;
            if (keyTime->elapsed() > 3000) {
                seen[i].stayedOpen = true;
                clickOnce(p.Form7->suitButton(p.Form7->BitBtn3->isHidden() ? 4 : 3));
            }
            return false;
        });
        steps.push_back(settled);
        steps.push_back([&, i] {
            Seen& k = seen[i];
            k.quiprend = p.state.quiprend;
            k.trump = p.cards.trumpSuit();
            k.iconShown = k.trump >= 1 && k.trump <= 4 && p.controls->suitIcon(k.trump)->isVisible();
            if (i == 0)
                clickOn(f.GradBtn6); // the next deal
            return true;
        });
    }
    ASSERT_TRUE(runSteps(steps, 240000));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(keys[i]);
        const Seen& k = seen[i];
        EXPECT_EQ(k.focused, k.form) << "the second-round window does not have the keyboard";
        EXPECT_FALSE(k.stayedOpen) << "the key took no suit";
        EXPECT_EQ(k.quiprend, 1);
        EXPECT_EQ(k.trump, k.turned == 3 ? 4 : 3) << "turned suit " << k.turned;
        EXPECT_TRUE(k.iconShown) << "the trump panel does not show the suit taken";
    }
}

// The notes window is 597 x 292 with the window manager's frame, centred on
// the screen.
TEST(XvfbTest, TheNotesWindowsOuterSize)
{
    REQUIRE_WINDOW_MANAGER();
    InProcessProgram t;
    KorvaneProgram& p = t.program;
    ASSERT_TRUE(t.show());
    QRect frame, client;
    QTimer::singleShot(0, [&] { t.modal.showModal(*p.Form10); });
    const bool done = runSteps({
        whenModal(p.Form10),
        pause(700),
        [&] {
            frame = frameRect(p.Form10->winId());
            client = windowRect(p.Form10->winId());
            save(grabScreen(), "xvfb_notes_window.png");
            clickOn(p.Form10->Button1); // "Fermer"
            return true;
        },
        [&] { return !p.Form10->isVisible(); },
    });
    ASSERT_TRUE(done);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_NE(frame, client) << "no frame";
    EXPECT_EQ(frame.size(), QSize(597, 292));
    EXPECT_NEAR(frame.x(), (screen.width() - 597) / 2.0, 1.0);
    EXPECT_NEAR(frame.y(), (screen.height() - 292) / 2.0, 1.0);
}

} // namespace
} // namespace korvane
