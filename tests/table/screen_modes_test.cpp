#include "platform/display_modes.h"
#include "platform/settings_store.h"
#include "table/screen_modes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

using namespace korvane;

namespace korvane {
// Readable modes in failure messages; beside DisplayMode, where GoogleTest looks.
void PrintTo(const DisplayMode& m, std::ostream* os)
{
    *os << m.width << "x" << m.height << "@" << m.refreshHz << "/" << m.bitsPerPixel;
}
} // namespace korvane

namespace {

TEST(ScreenModes, EntryChosenByTheScreensExactRatio)
{
    const struct {
        int w, h;
        int entry;
        int largeur, hauteur;
    } cases[] = {
        {1920, 1080, 2, 1280, 720}, {1600, 900, 2, 1280, 720},  {1360, 768, 2, 1280, 720},   {1366, 768, 6, 1366, 768},
        {1920, 1200, 3, 1280, 800}, {1440, 900, 3, 1280, 800},  {1280, 1024, 4, 1280, 1024}, {800, 600, 5, 1024, 768},
        {1024, 768, 5, 1024, 768},  {1600, 1200, 5, 1024, 768}, {1152, 768, 1, 1280, 854},   {1280, 768, 0, 1024, 768},
        {2560, 1080, 0, 1024, 768}, {0, 0, 0, 1024, 768},       {640, 0, 0, 1024, 768},
    };
    for (const auto& c : cases) {
        FakeDisplayModes display(QSize(c.w, c.h), {c.w, c.h, 60, 32}, {});
        ScreenModes s(display);
        s.Init_ModeVideo();
        EXPECT_EQ(s.modevideochoisi, c.entry) << c.w << "x" << c.h;
        EXPECT_EQ(s.chosen().largeur, c.largeur) << c.w << "x" << c.h;
        EXPECT_EQ(s.chosen().hauteur, c.hauteur) << c.w << "x" << c.h;
    }
}

TEST(ScreenModes, TableOfSevenEntries)
{
    const auto t = ScreenModes::table();
    const struct {
        int largeur, hauteur;
        const char* format;
        const char* resolution;
    } want[] = {
        {1024, 768, "4/3", "1024x768"},     {1280, 854, "3/2", "1280x854"},   {1280, 720, "16/9", "1280x720"},
        {1280, 800, "16/10", "1280x800"},   {1280, 1024, "5/4", "1280x1024"}, {1024, 768, "4/3", "1024x768"},
        {1366, 768, "683/384", "1366x768"},
    };
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(t[i].largeur, want[i].largeur) << i;
        EXPECT_EQ(t[i].hauteur, want[i].hauteur) << i;
        EXPECT_EQ(t[i].format, want[i].format) << i;
        EXPECT_EQ(t[i].resolution, want[i].resolution) << i;
    }
}

TEST(ScreenModes, SwitchUsesTheCurrentRefreshRateAndSixteenBits)
{
    // Several depths of 1280 x 720 at 60 Hz, and one at 75 Hz that must not be
    // taken while the display runs at 60 Hz.
    FakeDisplayModes display(
        QSize(1920, 1080), {1920, 1080, 60, 32},
        {{1280, 720, 75, 32}, {1280, 720, 60, 32}, {1920, 1080, 60, 32}, {1280, 720, 60, 8}, {1280, 720, 60, 24}});
    ScreenModes s(display);
    s.Init_ModeVideo();
    EXPECT_TRUE(s.changeaffichage(s.chosen().largeur, s.chosen().hauteur));
    ASSERT_EQ(display.switches().size(), 1);
    EXPECT_EQ(display.switches()[0], (DisplayMode{1280, 720, 60, 16}));
    EXPECT_EQ(display.current(), (DisplayMode{1280, 720, 60, 16}));

    s.restaureaffichage();
    EXPECT_EQ(display.restores(), 1);
    EXPECT_EQ(display.current(), (DisplayMode{1920, 1080, 60, 32}));
}

TEST(ScreenModes, NoModeAtTheCurrentRateIsRefusedWithTheMessage)
{
    FakeDisplayModes display(QSize(1440, 900), {1440, 900, 75, 32},
                             {{1280, 800, 60, 32}, {1440, 900, 75, 32}, {1280, 800, 60, 16}});
    ScreenModes s(display);
    s.Init_ModeVideo();
    ASSERT_EQ(s.modevideochoisi, 3);
    EXPECT_FALSE(s.changeaffichage(1280, 800));
    EXPECT_TRUE(display.switches().isEmpty());
    EXPECT_EQ(display.current(), (DisplayMode{1440, 900, 75, 32}));
    EXPECT_EQ(ScreenModes::failureMessage(s.chosen()),
              QStringLiteral("KORVANE est optimisé pour fonctionner en 1280x800\n"
                             "Votre ordinateur ne supporte pas cette résolution en plein ecran.\n"
                             "Vous devrez utiliser le mode fenêtré."));
    // Restoring runs even after a refused switch.
    s.restaureaffichage();
    EXPECT_EQ(display.restores(), 1);
}

TEST(ScreenModes, MessageForTheFourThirdsEntry)
{
    const QString m = ScreenModes::failureMessage(ScreenModes::table()[5]);
    EXPECT_TRUE(m.startsWith(QStringLiteral("KORVANE est optimisé pour fonctionner en 1024x768\n")));
    EXPECT_EQ(m.count(QLatin1Char('\n')), 2);
}

// A display that cannot switch (Xvfb, Wayland) keeps its mode: full screen
// goes on without a message only when the screen holds the whole mode.
TEST(ScreenModes, DisplayThatCannotSwitchAnswersByTheScreensSize)
{
    const struct {
        int w, h;
        bool answer;
    } cases[] = {
        {1920, 1080, true}, // entry 2, 1280 x 720 fits
        {1366, 768, true},  // entry 6, exactly the screen
        {1280, 1024, true}, // entry 4, exactly the screen
        {1024, 768, true},  // entry 5, exactly the screen
        {1600, 1200, true}, // entry 5 on a larger 4:3 screen
        {800, 600, false},  // entry 5 is 1024 x 768
        {1152, 768, false}, // entry 1 is 1280 x 854
        {1440, 900, true},  // entry 3, 1280 x 800 fits
    };
    for (const auto& c : cases) {
        // The mode list would match: it must not be used on a display that cannot switch.
        FakeDisplayModes fixed(QSize(c.w, c.h), {c.w, c.h, 60, 24}, {{1024, 768, 60, 24}, {1280, 854, 60, 24}}, false);
        ScreenModes s(fixed);
        s.Init_ModeVideo();
        EXPECT_EQ(s.changeaffichage(s.chosen().largeur, s.chosen().hauteur), c.answer) << c.w << "x" << c.h;
        EXPECT_TRUE(fixed.switches().isEmpty()) << c.w << "x" << c.h;
        EXPECT_EQ(fixed.enumerations(), 0) << c.w << "x" << c.h;
    }
    // Wide enough but not high enough, and the other way round.
    FakeDisplayModes wide(QSize(1600, 700), {1600, 700, 60, 24}, {}, false);
    EXPECT_FALSE(ScreenModes(wide).changeaffichage(1280, 720));
    FakeDisplayModes high(QSize(1200, 1000), {1200, 1000, 60, 24}, {}, false);
    EXPECT_FALSE(ScreenModes(high).changeaffichage(1280, 720));
}

TEST(ScreenModes, CasesThatNeedNoSwitch)
{
    // Already at the requested size.
    FakeDisplayModes same(QSize(1280, 1024), {1280, 1024, 60, 32}, {{1280, 1024, 60, 32}});
    ScreenModes b(same);
    EXPECT_TRUE(b.changeaffichage(1280, 1024));
    EXPECT_TRUE(same.switches().isEmpty());

    // A switch the display then refuses is not examined.
    FakeDisplayModes refusing(QSize(1920, 1080), {1920, 1080, 60, 32}, {{1280, 720, 60, 32}});
    refusing.setRefuse(true);
    ScreenModes c(refusing);
    EXPECT_TRUE(c.changeaffichage(1280, 720));
    EXPECT_EQ(refusing.switches().size(), 1);
}

TEST(ScreenModes, FullScreenChoiceReadAlone)
{
    const struct {
        const char* stored; // nullptr: missing
        bool want;
    } cases[] = {{nullptr, false}, {"1", true}, {"0", false}, {"2", true}, {"oui", false}};
    for (const auto& c : cases) {
        MemorySettingsStore store;
        if (c.stored)
            store.writeString("options", "FullScreen", c.stored);
        FakeDisplayModes display(QSize(1024, 768), {1024, 768, 60, 32}, {});
        ScreenModes s(display);
        s.pleinecran = !c.want;
        s.ChargeIniModeVideoUniquement(store);
        EXPECT_EQ(s.pleinecran, c.want) << (c.stored ? c.stored : "missing");
    }
}

using Set = std::pair<int, short>;

// An X server's RandR of three sizes, recording what it is asked: 1920 x 1080
// (0) and 1280 x 720 (1) at 60 and 50 Hz, 1024 x 768 (2) at 60 Hz. It
// outlives the runs made on it, as the X server outlives a killed program.
struct FakeServer {
    int index = 0;
    short rate = 60;
    std::optional<DisplayMode> preferred = DisplayMode{1920, 1080, 60, 32};
    std::vector<Set> sets;
    bool refuse = false; // asked all the same
};

class FakeRandrScreen : public RandrScreen {
public:
    explicit FakeRandrScreen(FakeServer& server) : server_(server) {}
    Config config() override
    {
        return {{{1920, 1080, {60, 50}}, {1280, 720, {60, 50}}, {1024, 768, {60}}}, server_.index, server_.rate};
    }
    int bitsPerPixel() override { return 32; }
    std::optional<DisplayMode> preferredMode() override { return server_.preferred; }
    bool setConfig(int sizeIndex, short rate) override
    {
        server_.sets.push_back({sizeIndex, rate});
        if (server_.refuse)
            return false;
        server_.index = sizeIndex;
        server_.rate = rate;
        return true;
    }

private:
    FakeServer& server_;
};

// With nothing recorded, closing goes to the output's preferred mode, the
// system's own choice (also after a run that left the display switched), and
// to this run's own start when the server names no mode it offers.
TEST(XRandrDisplayModes, RestoreWithNothingRecorded)
{
    const DisplayMode fullHd{1920, 1080, 60, 32};
    const struct {
        const char* what;
        int startIndex;
        short startRate;
        std::optional<DisplayMode> preferred;
        std::optional<DisplayMode> switchTo; // during the run
        std::vector<Set> setsAtRestore;
    } cases[] = {
        {"left switched by a run that kept no record", 1, 60, fullHd, std::nullopt, {{0, 60}}},
        {"switched by this run from the preferred mode", 0, 60, fullHd, DisplayMode{1280, 720, 60, 16}, {{0, 60}}},
        {"started at 50 Hz, preferred 60", 0, 50, fullHd, std::nullopt, {{0, 60}}},
        {"preferred at a rate not listed: the nearest",
         2,
         60,
         DisplayMode{1920, 1080, 49, 32},
         std::nullopt,
         {{0, 50}}},
        {"already at the preferred mode", 0, 60, fullHd, std::nullopt, {}},
        {"preferred size not offered", 1, 60, DisplayMode{2560, 1440, 60, 32}, std::nullopt, {}},
        {"preferred size not offered, switched: back to the start",
         2,
         60,
         DisplayMode{2560, 1440, 60, 32},
         DisplayMode{1280, 720, 60, 16},
         {{2, 60}}},
        {"no preferred mode known, switched: back to the start",
         2,
         60,
         std::nullopt,
         DisplayMode{1280, 720, 60, 16},
         {{2, 60}}},
        {"no preferred mode known, not switched", 1, 60, std::nullopt, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeServer server{c.startIndex, c.startRate, c.preferred, {}};
        XRandrDisplayModes display(std::make_unique<FakeRandrScreen>(server));
        EXPECT_TRUE(display.canSwitch());
        if (c.switchTo) {
            ASSERT_TRUE(display.switchTo(*c.switchTo));
            ASSERT_EQ(server.sets, (std::vector<Set>{{1, 60}}));
            server.sets.clear();
        }
        display.restore();
        EXPECT_EQ(server.sets, c.setsAtRestore);
    }
}

// The record of the desktop's mode, in a folder of the test's own.
class DisplayRecord : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path() const { return dir_.filePath(QStringLiteral("korvane-display-mode-:0")); }
    QString other(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    // Anything at the path, a link that leads nowhere included.
    bool recordThere() const
    {
        struct stat st;
        return ::lstat(QFile::encodeName(path()).constData(), &st) == 0;
    }
    static void write(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }

private:
    QTemporaryDir dir_;
};

// A desktop below the monitor's own size: the display goes back to it, not to
// the preferred mode, whether the run keeps the record in a file or, without
// a runtime folder, for itself; a second switch does not move the record.
TEST_F(DisplayRecord, CloseGoesBackToTheModeBeforeTheFirstSwitch)
{
    const struct {
        const char* what;
        int startIndex;
        short startRate;
        bool file;
        Set back;
    } cases[] = {
        {"1024 x 768, with the record in a file", 2, 60, true, {2, 60}},
        {"1024 x 768, without a file", 2, 60, false, {2, 60}},
        {"the preferred size at 50 Hz, with the record in a file", 0, 50, true, {0, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeServer server{c.startIndex, c.startRate, DisplayMode{1920, 1080, 60, 32}, {}};
        XRandrDisplayModes display(std::make_unique<FakeRandrScreen>(server), c.file ? path() : QString());
        ASSERT_TRUE(display.switchTo({1280, 720, 60, 16}));
        ASSERT_TRUE(display.switchTo({1280, 720, 50, 16}));
        EXPECT_EQ(recordThere(), c.file);
        server.sets.clear();
        display.restore();
        EXPECT_EQ(server.sets, (std::vector<Set>{c.back}));
        EXPECT_FALSE(recordThere()); // forgotten
    }
}

// A desktop already at the table's size below the monitor's own (1280 x 720 on
// a 1920 x 1080 screen): full screen needs no switch, and the close leaves
// the desktop's mode as it is, at 60 Hz or at 50. A record left by a killed
// run still wins.
TEST_F(DisplayRecord, FullScreenWithoutASwitchKeepsTheDesktopsMode)
{
    const struct {
        const char* what;
        int startRate;
        const char* leftByAKilledRun; // nullptr: nothing
        std::vector<Set> setsAtClose;
    } cases[] = {
        {"at 60 Hz", 60, nullptr, {}},
        {"at 50 Hz", 50, nullptr, {}},
        {"a killed run recorded 1024 x 768", 60, "1024x768@60\n", {{2, 60}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.leftByAKilledRun)
            write(path(), c.leftByAKilledRun);
        FakeServer server{1, static_cast<short>(c.startRate), DisplayMode{1920, 1080, 60, 32}, {}};
        XRandrDisplayModes display(std::make_unique<FakeRandrScreen>(server), path());
        ScreenModes modes(display);
        EXPECT_TRUE(modes.changeaffichage(1280, 720));
        EXPECT_TRUE(server.sets.empty());
        modes.restaureaffichage();
        EXPECT_EQ(server.sets, c.setsAtClose);
        EXPECT_FALSE(recordThere());
    }
}

// A run killed while switched leaves its record and the display in its mode;
// the next run, switching or not, goes back to the recorded mode at its close
// and forgets it; the run after that finds nothing recorded.
TEST_F(DisplayRecord, ARecordLeftByAKilledRunIsRestoredByTheNext)
{
    const struct {
        const char* what;
        std::optional<DisplayMode> ownSwitch;
    } cases[] = {{"next run does not switch", std::nullopt},
                 {"next run switches", DisplayMode{1920, 1080, 50, 16}},
                 {"next run switches to the mode the killed one left", DisplayMode{1280, 720, 60, 16}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeServer server{2, 60, DisplayMode{1920, 1080, 60, 32}, {}};
        {
            XRandrDisplayModes killed(std::make_unique<FakeRandrScreen>(server), path());
            ASSERT_TRUE(killed.switchTo({1280, 720, 60, 16}));
        } // never restored
        ASSERT_TRUE(recordThere());
        ASSERT_EQ(server.index, 1);

        XRandrDisplayModes next(std::make_unique<FakeRandrScreen>(server), path());
        EXPECT_EQ(next.screenSize(), QSize(1280, 720));
        if (c.ownSwitch) {
            ASSERT_TRUE(next.switchTo(*c.ownSwitch));
        }
        server.sets.clear();
        next.restore();
        EXPECT_EQ(server.sets, (std::vector<Set>{{2, 60}}));
        EXPECT_FALSE(recordThere());

        XRandrDisplayModes after(std::make_unique<FakeRandrScreen>(server), path());
        server.sets.clear();
        after.restore();
        EXPECT_EQ(server.sets, (std::vector<Set>{{0, 60}})); // nothing recorded: the preferred mode
    }
}

// A server that refuses the way back: the record stays for the next close.
TEST_F(DisplayRecord, ARefusedRestoreKeepsTheRecord)
{
    FakeServer server{2, 60, DisplayMode{1920, 1080, 60, 32}, {}};
    {
        XRandrDisplayModes killed(std::make_unique<FakeRandrScreen>(server), path());
        ASSERT_TRUE(killed.switchTo({1280, 720, 60, 16}));
    }
    server.refuse = true;
    XRandrDisplayModes refused(std::make_unique<FakeRandrScreen>(server), path());
    refused.restore();
    EXPECT_EQ(server.sets, (std::vector<Set>{{1, 60}, {2, 60}}));
    EXPECT_TRUE(recordThere());

    server.refuse = false;
    server.sets.clear();
    XRandrDisplayModes next(std::make_unique<FakeRandrScreen>(server), path());
    next.restore();
    EXPECT_EQ(server.sets, (std::vector<Set>{{2, 60}}));
    EXPECT_FALSE(recordThere());
}

// What a killed run may seem to have left: only a plain file naming a mode
// the screen offers is a record; anything else gives the preferred mode, is
// never replaced by the switched mode, nor followed or blocked on, and goes
// at the close (a link, never what it leads to; a folder stays).
TEST_F(DisplayRecord, ARecordOfNoUseGivesThePreferredMode)
{
    enum Kind { File, Link, Fifo, Folder };
    const struct {
        const char* what;
        Kind kind;
        QByteArray bytes; // the file's, or the linked file's
        Set back;
        bool gone;
    } cases[] = {
        {"a record of 1024 x 768", File, "1024x768@60\n", {2, 60}, true},
        {"an empty file", File, "", {0, 60}, true},
        {"text", File, "mode d'avant\n", {0, 60}, true},
        {"no rate", File, "1024x768\n", {0, 60}, true},
        {"a negative width", File, "-1024x768@60\n", {0, 60}, true},
        {"a size the screen lacks", File, "2560x1440@60\n", {0, 60}, true},
        {"a rate the size lacks", File, "1024x768@75\n", {0, 60}, true},
        {"a record and more", File, "1024x768@60\n" + QByteArray(64, '0'), {0, 60}, true},
        {"a link to a record", Link, "1024x768@60\n", {0, 60}, true},
        {"a FIFO", Fifo, "", {0, 60}, true},
        {"a folder", Folder, "", {0, 60}, false},
    };
    for (bool ownSwitch : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (ownSwitch ? ", switched" : ", not switched"));
            const QString target = other("elsewhere");
            QFile::remove(target);
            switch (c.kind) {
            case File: write(path(), c.bytes); break;
            case Link:
                write(target, c.bytes);
                ASSERT_TRUE(QFile::link(target, path()));
                break;
            case Fifo: ASSERT_EQ(::mkfifo(QFile::encodeName(path()).constData(), 0600), 0); break;
            case Folder: ASSERT_TRUE(QDir().mkdir(path())); break;
            }
            FakeServer server{1, 60, DisplayMode{1920, 1080, 60, 32}, {}}; // left switched
            XRandrDisplayModes display(std::make_unique<FakeRandrScreen>(server), path());
            if (ownSwitch) {
                ASSERT_TRUE(display.switchTo({1920, 1080, 50, 16}));
                if (c.kind == File) {
                    EXPECT_EQ(read(path()), c.bytes); // not replaced
                }
            }
            server.sets.clear();
            display.restore();
            EXPECT_EQ(server.sets, (std::vector<Set>{c.back}));
            EXPECT_EQ(recordThere(), !c.gone);
            if (c.kind == Link) {
                EXPECT_EQ(read(target), c.bytes);
            }
            QDir(path()).removeRecursively();
            QFile::remove(path());
        }
    }
}

// A link planted where the record goes, leading to a file that does not
// exist yet: the switch makes nothing through it.
TEST_F(DisplayRecord, TheSwitchWritesNothingThroughALink)
{
    const QString target = other("planted");
    ASSERT_TRUE(QFile::link(target, path()));
    FakeServer server{2, 60, DisplayMode{1920, 1080, 60, 32}, {}};
    XRandrDisplayModes display(std::make_unique<FakeRandrScreen>(server), path());
    ASSERT_TRUE(display.switchTo({1280, 720, 60, 16}));
    EXPECT_FALSE(QFileInfo::exists(target));
    server.sets.clear();
    display.restore();
    EXPECT_EQ(server.sets, (std::vector<Set>{{0, 60}}));
    EXPECT_FALSE(recordThere());
    EXPECT_FALSE(QFileInfo::exists(target));
}

// One record per X display in the runtime folder; none without either.
TEST(XRandrDisplayModes, RecordPathByRuntimeFolderAndDisplay)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray display = qgetenv("DISPLAY");
    const struct {
        const char* runtime; // nullptr: unset
        const char* display;
        const char* path;
    } cases[] = {
        {"/run/user/1000", ":0", "/run/user/1000/korvane-display-mode-:0"},
        {"/run/user/1000", ":1.0", "/run/user/1000/korvane-display-mode-:1.0"},
        {"/run/user/1000", "localhost/x:2", "/run/user/1000/korvane-display-mode-localhost_x:2"},
        {nullptr, ":0", ""},
        {"run/user", ":0", ""},
        {"/run/user/1000", nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        for (const auto& [name, value] : {std::pair{"XDG_RUNTIME_DIR", c.runtime}, std::pair{"DISPLAY", c.display}}) {
            if (value)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
        EXPECT_EQ(XRandrDisplayModes::defaultRecordPath(), QString::fromLatin1(c.path));
    }
    for (const auto& [name, value] : {std::pair{"XDG_RUNTIME_DIR", runtime}, std::pair{"DISPLAY", display}}) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
}

TEST(XRandrDisplayModes, ModesListedFromTheSizesAndRates)
{
    FakeServer server{1, 50, std::nullopt, {}};
    XRandrDisplayModes display(std::make_unique<FakeRandrScreen>(server));
    EXPECT_EQ(display.screenSize(), QSize(1280, 720));
    EXPECT_EQ(display.current(), (DisplayMode{1280, 720, 50, 32}));
    const DisplayMode want[] = {
        {1920, 1080, 60, 32}, {1920, 1080, 50, 32}, {1280, 720, 60, 32}, {1280, 720, 50, 32}, {1024, 768, 60, 32}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(display.mode(i), want[i]) << i;
    EXPECT_EQ(display.mode(5), std::nullopt);
    // A size at a rate it is not offered at is refused without asking the server.
    EXPECT_FALSE(display.switchTo({1024, 768, 50, 16}));
    EXPECT_TRUE(server.sets.empty());
}

// A server whose RandR answers no configuration is taken as one without
// RandR: the screen as Qt sees it, no mode listed, nothing ever set.
TEST(XRandrDisplayModes, AServerWithoutConfigurationsIsTheScreenAsQtSeesIt)
{
    class Silent : public RandrScreen {
    public:
        explicit Silent(int* sets) : sets_(sets) {}
        Config config() override { return {}; }
        int bitsPerPixel() override { return 32; }
        std::optional<DisplayMode> preferredMode() override { return DisplayMode{1920, 1080, 60, 32}; }
        bool setConfig(int, short) override
        {
            ++*sets_;
            return true;
        }

    private:
        int* sets_;
    };
    int sets = 0;
    XRandrDisplayModes display(std::make_unique<Silent>(&sets));
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QSize qtSize = screen->geometry().size() * screen->devicePixelRatio();
    EXPECT_EQ(display.screenSize(), qtSize);
    EXPECT_EQ(display.current().width, qtSize.width());
    EXPECT_EQ(display.current().height, qtSize.height());
    EXPECT_FALSE(display.canSwitch());
    EXPECT_EQ(display.mode(0), std::nullopt);
    EXPECT_FALSE(display.switchTo({1920, 1080, 60, 32}));
    display.restore();
    EXPECT_EQ(sets, 0);
}

// Offscreen (as on Wayland) nothing can be switched and nothing is an error.
TEST(XRandrDisplayModes, WithoutAnXDisplayListsNothingAndSwitchesNothing)
{
    ASSERT_NE(QGuiApplication::platformName(), "xcb");
    XRandrDisplayModes display;
    EXPECT_FALSE(display.canSwitch());
    EXPECT_EQ(display.mode(0), std::nullopt);
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(display.screenSize(), screen->geometry().size() * screen->devicePixelRatio());
    EXPECT_EQ(display.current().width, display.screenSize().width());
    EXPECT_FALSE(display.switchTo({1024, 768, 60, 16}));
    display.restore();

    // Qt's offscreen screen (800 x 800) is smaller than every entry.
    const QSize size = display.screenSize();
    ASSERT_LT(size.width(), 1024);
    ScreenModes s(display);
    s.Init_ModeVideo();
    EXPECT_FALSE(s.changeaffichage(s.chosen().largeur, s.chosen().hauteur));
    EXPECT_TRUE(s.changeaffichage(size.width(), size.height()));
}

} // namespace
