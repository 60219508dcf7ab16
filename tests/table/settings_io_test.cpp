/*
 * Checks that chargeIni and saveIni carry the options window, the archive list and two game-state
 * flags to and from a SettingsStore. Most tests fill a MemorySettingsStore, load it into a Start
 * and compare the controls, or change the controls, save, and load the same store into a second
 * fresh Start. The store is then the only link between the two, so a value that comes back must
 * have passed through it. Other tests use an IniSettingsStore in a temporary directory, where
 * blocked paths make the save fail. Wherever a test saves, it has loaded first, so the saved
 * values start from the loader's defaults.
 */
#include "table/settings_io.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/game_state.h"
#include "windows/options_window.h"
#include "platform/modal.h"
#include "platform/display_modes.h"
#include "platform/settings_store.h"
#include "table/screen_modes.h"

using namespace korvane;

namespace {

// The full-screen choice as the main window's creation reads it, alone.
bool fullScreenAtStart(SettingsStore& store)
{
    FakeDisplayModes display(QSize(1024, 768), {1024, 768, 60, 32}, {});
    // A new ScreenModes for each call, so the answer can come only from the store and not from an
    // earlier start.
    ScreenModes modes(display);
    modes.ChargeIniModeVideoUniquement(store);
    return modes.pleinecran;
}

// What the start-up hands to the loader: a fresh options window, an empty
// archive list, the game state and the trump panel.
struct Start {
    TForm6 options;
    QListWidget archive;
    GameState state;
    QWidget panelAtout;

    // A top-level widget that was never shown already reports isHidden(), so the panel is shown
    // first; only then does a hidden panel after load() prove that the loader hid it.
    Start() { panelAtout.show(); }
    void load(SettingsStore& store) { chargeIni(store, options, archive, state, &panelAtout); }
    QStringList lines() const
    {
        QStringList l;
        for (int i = 0; i < archive.count(); ++i)
            l << archive.item(i)->text();
        return l;
    }
};

QStringList levels(const TForm6& f)
{
    // The names come out in the order of the list below, not in the order of clicking, so expected
    // lists are written by rising button number. One button per seat can be on, which gives at
    // most three names.
    QStringList on;
    for (QRadioButton* r : {f.RadioButton1, f.RadioButton2, f.RadioButton3, f.RadioButton4, f.RadioButton5,
                            f.RadioButton6, f.RadioButton7, f.RadioButton8, f.RadioButton9})
        if (r->isChecked())
            on << r->objectName();
    return on;
}

TEST(SettingsLoad, FirstStartShowsTheLoaderDefaults)
{
    // Nothing is stored, so each value checked below is the loader's own fallback.
    MemorySettingsStore store;
    Start s;
    s.load(store);
    const TForm6& f = s.options;

    struct Box {
        QAbstractButton* box;
        bool on;
    };
    // The same defaults are the baseline of the round-trip test, which flips them; a changed
    // default has to be changed in both tables.
    const Box boxes[] = {
        {f.CheckBox4, true},   {f.CheckBox2, true},  {f.CheckBox1, false},  {f.CheckBox3, true},
        {f.CheckBox5, true},   {f.CheckBox6, true},  {f.CheckBox7, true},   {f.CheckBox8, true},
        {f.CheckBox9, true},   {f.CheckBox11, true}, {f.CheckBox15, true},  {f.CheckBox12, true},
        {f.CheckBox13, false}, {f.CheckBox14, true}, {f.Belotecheck, true}, {f.melangecheck, false},
        {f.CheckBox10, false},
    };
    for (const Box& b : boxes)
        EXPECT_EQ(b.box->isChecked(), b.on) << b.box->objectName().toStdString();

    EXPECT_EQ(levels(f), (QStringList{"RadioButton3", "RadioButton8", "RadioButton9"})); // Expert x 3
    EXPECT_EQ(f.Valeurprise->value(), 50);
    EXPECT_EQ(f.SpinEdit1->value(), 500);
    EXPECT_EQ(f.Joueur1_Nom->text(), "JOUEUR");
    EXPECT_EQ(f.Joueur2_Nom->text(), "J-DROITE");
    EXPECT_EQ(f.Joueur3_nom->text(), "PARTENAIRE");
    EXPECT_EQ(f.Joueur4_nom->text(), "J-GAUCHE");
    EXPECT_EQ(s.archive.count(), 0);
    // The two flags follow CheckBox4 (on) and CheckBox1 (off), so the game has the settings
    // without asking the window.
    EXPECT_TRUE(s.state.sonactif);
    EXPECT_FALSE(s.state.melangechaquedonne);
    EXPECT_TRUE(s.panelAtout.isHidden());
    EXPECT_EQ(store.writes(), 0); // loading never writes

    // The window itself starts windowed, while the box shows full screen on;
    // closing then stores "1", so the next start is full screen.
    EXPECT_FALSE(fullScreenAtStart(store));
    // Until this save there is no "fullscreen" value, and the two readers fall back differently:
    // the loader to on, ScreenModes to off. The save turns the loader's fallback into a stored
    // value that both then read alike.
    ASSERT_TRUE(saveIni(store, f, s.archive));
    EXPECT_EQ(store.read("Options", "fullscreen"), QString("1"));
    EXPECT_TRUE(fullScreenAtStart(store));
}

// Every control away from its default, saved and loaded into a fresh window.
TEST(SettingsRoundTrip, EveryControlComesBack)
{
    MemorySettingsStore store;
    {
        // The inner block destroys this window before the second one is loaded.
        Start a;
        a.load(store);
        TForm6& f = a.options;
        // CheckBox10 is left out because checking it presets other controls, for instance
        // SpinEdit1 to 5000, and would overwrite the values set below; it has its own test. The
        // casts give the braced list the single element type that a range-for needs.
        for (QAbstractButton* b :
             {static_cast<QAbstractButton*>(f.CheckBox4), static_cast<QAbstractButton*>(f.CheckBox2),
              static_cast<QAbstractButton*>(f.CheckBox1), static_cast<QAbstractButton*>(f.CheckBox5),
              static_cast<QAbstractButton*>(f.CheckBox6), static_cast<QAbstractButton*>(f.CheckBox7),
              static_cast<QAbstractButton*>(f.CheckBox8), static_cast<QAbstractButton*>(f.CheckBox9),
              static_cast<QAbstractButton*>(f.CheckBox11), static_cast<QAbstractButton*>(f.CheckBox15),
              static_cast<QAbstractButton*>(f.CheckBox12), static_cast<QAbstractButton*>(f.CheckBox13),
              static_cast<QAbstractButton*>(f.CheckBox14), static_cast<QAbstractButton*>(f.Belotecheck)})
            b->setChecked(!b->isChecked());
        // The two dealer options are kept apart: one off, the other on.
        f.CheckBox3->setChecked(false);
        f.melangecheck->setChecked(true);
        // Checking a button releases the seat's default, so 3, 8 and 9 give way to 1, 7 and 6.
        f.RadioButton1->setChecked(true); // partner Débutant
        f.RadioButton7->setChecked(true); // right intermediaire
        f.RadioButton6->setChecked(true); // left intermediaire
        // The numbers here must stay inside the controls' ranges, 35 to 120 and 200 to 5000, or
        // they would be clamped and the comparison after loading would fail.
        f.Valeurprise->setValue(97);
        // The loop above has turned CheckBox13 on, and that click disables this box.
        f.SpinEdit1->setEnabled(true);
        f.SpinEdit1->setValue(2300);
        f.Joueur1_Nom->setText("ALICE");
        f.Joueur2_Nom->setText("BOB");
        f.Joueur3_nom->setText("ÉLOÏSE");
        f.Joueur4_nom->setText("");
        a.archive.addItems({"ligne 1", "ligne 2"});
        ASSERT_TRUE(saveIni(store, f, a.archive));
    }
    Start b;
    b.load(store);
    const TForm6& f = b.options;
    struct Box {
        QAbstractButton* box;
        bool on;
    };
    // Each entry is the opposite of the default in FirstStartShowsTheLoaderDefaults, so a value
    // that was not saved, or not read back, shows up as its default.
    const Box boxes[] = {
        {f.CheckBox4, false}, {f.CheckBox2, false},  {f.CheckBox1, true},    {f.CheckBox3, false},
        {f.CheckBox5, false}, {f.CheckBox6, false},  {f.CheckBox7, false},   {f.CheckBox8, false},
        {f.CheckBox9, false}, {f.CheckBox11, false}, {f.CheckBox15, false},  {f.CheckBox12, false},
        {f.CheckBox13, true}, {f.CheckBox14, false}, {f.Belotecheck, false}, {f.melangecheck, true},
    };
    for (const Box& x : boxes)
        EXPECT_EQ(x.box->isChecked(), x.on) << x.box->objectName().toStdString();
    EXPECT_EQ(levels(f), (QStringList{"RadioButton1", "RadioButton6", "RadioButton7"}));
    EXPECT_EQ(f.Valeurprise->value(), 97);
    EXPECT_EQ(f.SpinEdit1->value(), 2300);
    EXPECT_EQ(f.Joueur1_Nom->text(), "ALICE");
    EXPECT_EQ(f.Joueur2_Nom->text(), "BOB");
    EXPECT_EQ(f.Joueur3_nom->text(), "ÉLOÏSE");
    EXPECT_EQ(f.Joueur4_nom->text(), ""); // an empty name stays empty, not the default
    EXPECT_EQ(b.lines(), (QStringList{"ligne 1", "ligne 2"}));
    // Opposite to the first-start flags, so the loader must have set them from the stored values.
    EXPECT_FALSE(b.state.sonactif);
    EXPECT_TRUE(b.state.melangechaquedonne);

    // The other way round for the dealer options.
    b.options.CheckBox3->setChecked(true);
    // With the first pass, off and on, this gives both mixed states, so neither box can be getting
    // its value from the other's key.
    b.options.melangecheck->setChecked(false);
    ASSERT_TRUE(saveIni(store, b.options, b.archive));
    Start c;
    c.load(store);
    EXPECT_TRUE(c.options.CheckBox3->isChecked());
    EXPECT_FALSE(c.options.melangecheck->isChecked());
    // "donneur" keeps holding "Mélange au donneur", as older versions wrote it.
    EXPECT_EQ(store.read("Options", "donneur"), QString("0"));
}

TEST(SettingsRoundTrip, FiveThousandPointModeIsStoredButStartsOff)
{
    MemorySettingsStore store;
    {
        Start a;
        a.load(store);
        // Checking the box applies the mode's presets at once, so the save below writes them along
        // with the mode itself.
        a.options.CheckBox10->setChecked(true);
        ASSERT_TRUE(saveIni(store, a.options, a.archive));
    }
    EXPECT_EQ(store.read("Options", "concours"), QString("1"));
    Start b;
    b.load(store);
    // The stored "1" is deliberately not applied on loading; were it applied, the presets would
    // also lock the controls checked below.
    EXPECT_FALSE(b.options.CheckBox10->isChecked());
    // The mode's presets were stored as ordinary values and come back as such, unlocked.
    EXPECT_EQ(b.options.SpinEdit1->value(), 5000);
    EXPECT_TRUE(b.options.SpinEdit1->isEnabled());
    EXPECT_TRUE(b.options.RadioButton4->isEnabled());
    EXPECT_TRUE(b.options.Valeurprise->isEnabled());
}

TEST(SettingsLoad, OlderStoreWithOnlyDonneurFeedsBothDealerOptions)
{
    // Both values are needed because the defaults differ: "0" moves CheckBox3 away from its
    // default on, and "1" moves melangecheck away from its default off. With one value alone, one
    // of the boxes could pass on its default.
    for (const char* v : {"0", "1"}) {
        MemorySettingsStore store;
        store.writeString("Options", "donneur", v);
        Start s;
        s.load(store);
        const bool on = QString(v) == "1";
        EXPECT_EQ(s.options.CheckBox3->isChecked(), on) << v;
        EXPECT_EQ(s.options.melangecheck->isChecked(), on) << v;
    }
}

TEST(SettingsSave, ValuesInTheirSectionsAndOrder)
{
    MemorySettingsStore store;
    Start s;
    s.load(store);
    ASSERT_TRUE(saveIni(store, s.options, s.archive));
    // QStringList compares in order, so this list fixes the sequence of writing as well as the
    // names. A new option has to be added here at the place where saveIni writes it.
    const QStringList expected{"Sound",      "Music",       "battu",        "donneur",     "debutsousdonne",
                               "preneur",    "litige",      "anims",        "animscarte",  "coupe",
                               "Conseils",   "annonces",    "SauveScore",   "Douze",       "concours",
                               "fullscreen", "RB1",         "RB2",          "RB3",         "RB4",
                               "RB5",        "RB6",         "RB7",          "RB8",         "RB9",
                               "Belote",     "valeurprise", "pointspartie", "serveuraide", "serveurscore"};
    EXPECT_EQ(store.document().names("Options"), expected);
    EXPECT_EQ(store.document().names("NOMS"), (QStringList{"JOUEUR 1", "JOUEUR 2", "JOUEUR 3", "JOUEUR 4"}));
    // "Score" is present although the archive is empty, so the archive's values are written even
    // when there are no lines.
    EXPECT_EQ(store.document().sections(), (QStringList{"Score", "Options", "NOMS", "Version"}));
    EXPECT_EQ(store.read("Version", "V"), QString("2.41"));
    EXPECT_EQ(store.read("Options", "valeurprise"), QString("50"));
    EXPECT_EQ(store.read("Options", "pointspartie"), QString("500"));
    // The archive option under "Conseils", the advice under "SauveScore".
    s.options.CheckBox11->setChecked(false);
    // Both boxes are on by default; giving them opposite values makes a swap of the two keys
    // visible.
    s.options.CheckBox12->setChecked(true);
    ASSERT_TRUE(saveIni(store, s.options, s.archive));
    EXPECT_EQ(store.read("Options", "Conseils"), QString("0"));
    EXPECT_EQ(store.read("Options", "SauveScore"), QString("1"));
}

TEST(SettingsArchive, TheTenNewestLinesAreKept)
{
    MemorySettingsStore store;
    // Four more lines than the store keeps: "partie 1" to "partie 10" go to rang_0 to rang_9, and
    // "partie 11" to "partie 14" are dropped.
    QStringList fourteen;
    for (int i = 1; i <= 14; ++i)
        fourteen << QString("partie %1").arg(i);
    {
        Start a;
        a.load(store);
        // The list's order decides what survives, since the save takes lines from the top; a list
        // filled oldest first would lose its newest games.
        a.archive.addItems(fourteen); // newest first
        ASSERT_TRUE(saveIni(store, a.options, a.archive));
    }
    Start b;
    b.load(store);
    EXPECT_EQ(b.lines(), fourteen.mid(0, 10));

    // Three lines later: the seven stale values are emptied.
    b.archive.clear();
    // If the save stopped after these three, "partie 4" to "partie 10" would still be in rang_3 to
    // rang_9 and would reappear behind "c" at the next load.
    b.archive.addItems({"a", "b", "c"});
    ASSERT_TRUE(saveIni(store, b.options, b.archive));
    // For i = 0, 1, 2 the expected text is "a", "b", "c"; for 3 to 9 it is a null QString, which
    // Qt treats as equal to an empty one.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(store.read("Score", QString("rang_%1").arg(i)), QString(i < 3 ? QString("abc")[i] : QString())) << i;
    Start c;
    c.load(store);
    EXPECT_EQ(c.lines(), (QStringList{"a", "b", "c"}));
}

TEST(SettingsArchive, EmptyStoredLinesLeaveNoGap)
{
    MemorySettingsStore store;
    // rang_1 is stored empty and rang_3 to rang_8 are absent. Both kinds are skipped, and the
    // loader goes on to rang_9 instead of stopping at the first gap.
    store.writeString("Score", "rang_0", "premier");
    store.writeString("Score", "rang_1", "");
    store.writeString("Score", "rang_2", "troisième");
    store.writeString("Score", "rang_9", "dernier");
    Start s;
    s.load(store);
    EXPECT_EQ(s.lines(), (QStringList{"premier", "troisième", "dernier"}));
}

TEST(SettingsLoad, StoredTextsOfYesNoAndNumbers)
{
    // The two boxes have opposite defaults, which tells a text that was understood from one that
    // was not: "2" turns both on, while "oui" leaves each at its default, on and off.
    struct Case {
        const char* text;
        bool sound;            // CheckBox4, default true
        bool shuffleEveryDeal; // CheckBox1, default false
    };
    // A whole number other than 0 means yes, negative ones included. "1.0" is not read as a whole
    // number, so it falls back like "oui" and the empty text.
    const Case cases[] = {
        {"1", true, true},    {"0", false, false}, {"2", true, true},    {"-1", true, true},
        {"oui", true, false}, {"", true, false},   {"1.0", true, false},
    };
    for (const Case& c : cases) {
        MemorySettingsStore store;
        store.writeString("Options", "Sound", c.text);
        store.writeString("Options", "battu", c.text);
        Start s;
        s.load(store);
        EXPECT_EQ(s.options.CheckBox4->isChecked(), c.sound) << c.text;
        EXPECT_EQ(s.options.CheckBox1->isChecked(), c.shuffleEveryDeal) << c.text;
        EXPECT_EQ(s.state.sonactif, c.sound) << c.text;
        EXPECT_EQ(s.state.melangechaquedonne, c.shuffleEveryDeal) << c.text;
    }

    // Out-of-range numbers are brought to the nearer bound of the control.
    struct Number {
        const char* takeThreshold;
        const char* pointspartie;
        int position;
        int target;
    };
    // Text that is no number gives the default, 50 and 500, and not a bound. 9999 is cut to 120
    // and 5000, and -4 is raised to 35 and 200.
    const Number numbers[] = {
        {"80", "1500", 80, 1500},
        {"beaucoup", "mille", 50, 500},
        {"9999", "9999", 120, 5000},
        {"-4", "-4", 35, 200},
    };
    for (const Number& n : numbers) {
        MemorySettingsStore store;
        store.writeString("Options", "valeurprise", n.takeThreshold);
        store.writeString("Options", "pointspartie", n.pointspartie);
        Start s;
        s.load(store);
        EXPECT_EQ(s.options.Valeurprise->value(), n.position) << n.takeThreshold;
        EXPECT_EQ(s.options.SpinEdit1->value(), n.target) << n.pointspartie;
    }
}

TEST(SettingsLoad, NamesCompareWithoutLetterCase)
{
    MemorySettingsStore store;
    // Each value stored in this test differs from its control's default, so a name missed because
    // of its case would leave the default and fail.
    store.writeString("OPTIONS", "SOUND", "0");
    store.writeString("options", "Belote", "0");
    store.writeString("Options", "VALEURPRISE", "60");
    store.writeString("oPtIoNs", "PointsPartie", "1200");
    store.writeString("noms", "joueur 3", "ZOÉ");
    store.writeString("score", "RANG_4", "seule");
    store.writeString("OPTIONS", "DebutSousDonne", "0");
    Start s;
    s.load(store);
    EXPECT_FALSE(s.options.CheckBox4->isChecked());
    EXPECT_FALSE(s.options.Belotecheck->isChecked());
    EXPECT_EQ(s.options.Valeurprise->value(), 60);
    EXPECT_EQ(s.options.SpinEdit1->value(), 1200);
    EXPECT_EQ(s.options.Joueur3_nom->text(), "ZOÉ");
    EXPECT_EQ(s.lines(), QStringList{"seule"});
    EXPECT_FALSE(s.options.CheckBox3->isChecked());
}

TEST(SettingsLoad, ControlsEnabledWhateverWasStored)
{
    MemorySettingsStore store;
    store.writeString("Options", "Douze", "1");
    Start s;
    // As if something had disabled them before the loading.
    for (QWidget* w : {static_cast<QWidget*>(s.options.SpinEdit1), static_cast<QWidget*>(s.options.Belotecheck),
                       static_cast<QWidget*>(s.options.melangecheck), static_cast<QWidget*>(s.options.CheckBox6),
                       static_cast<QWidget*>(s.options.Valeurprise), static_cast<QWidget*>(s.options.CheckBox9),
                       static_cast<QWidget*>(s.options.Label3), static_cast<QWidget*>(s.options.Label4),
                       static_cast<QWidget*>(s.options.Label7)})
        w->setEnabled(false);
    s.load(store);
    EXPECT_TRUE(s.options.CheckBox13->isChecked());
    // Enabled in spite of the 12-deal mode, until the box is next clicked.
    EXPECT_TRUE(s.options.SpinEdit1->isEnabled());
    for (QWidget* w : {static_cast<QWidget*>(s.options.Belotecheck), static_cast<QWidget*>(s.options.melangecheck),
                       static_cast<QWidget*>(s.options.CheckBox6), static_cast<QWidget*>(s.options.Valeurprise),
                       static_cast<QWidget*>(s.options.CheckBox9), static_cast<QWidget*>(s.options.Label3),
                       static_cast<QWidget*>(s.options.Label4), static_cast<QWidget*>(s.options.Label7)})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // Qt emits no toggled signal when setChecked() changes nothing. The loaded box is already on,
    // so it has to go off first for the second call to run the locking.
    s.options.CheckBox13->setChecked(false);
    s.options.CheckBox13->setChecked(true);
    EXPECT_FALSE(s.options.SpinEdit1->isEnabled());
}

TEST(SettingsLoad, LevelsAsStoredWithinEachSeat)
{
    // A seat whose three values are all off shows no level; the last one on wins.
    MemorySettingsStore store;
    // All three of the partner's values are off, so none of RadioButton1 to 3 may show, not even
    // the default RadioButton3.
    for (const char* rb : {"RB1", "RB2", "RB3"})
        store.writeString("Options", rb, "0");
    // RB4 is on but loses to a later button of its seat. RB9 is not stored and counts as on by
    // default, which is why RadioButton9 appears in the expected list.
    store.writeString("Options", "RB4", "1");
    store.writeString("Options", "RB7", "1");
    store.writeString("Options", "RB8", "0");
    Start s;
    s.load(store);
    EXPECT_EQ(levels(s.options), (QStringList{"RadioButton7", "RadioButton9"}));
}

TEST(SettingsSave, EveryValueIsAttemptedWhenTheStoreRefuses)
{
    MemorySettingsStore store;
    Start s;
    s.load(store);
    // Only after the load, so that the refusal concerns the save alone.
    store.setWritable(false);
    EXPECT_FALSE(saveIni(store, s.options, s.archive));
    // writes() counts refused writes too. A save that gave up at the first refusal would leave
    // this at 1, and the complete save below would then add far more than that.
    const int attempts = store.writes();
    store.setWritable(true);
    EXPECT_TRUE(saveIni(store, s.options, s.archive));
    EXPECT_EQ(store.writes() - attempts, attempts);
}

TEST(SettingsSave, AllValuesGoAsOneBatch)
{
    MemorySettingsStore store;
    Start s;
    s.load(store);
    ASSERT_TRUE(saveIni(store, s.options, s.archive));
    // The options (30) and the names (4) make 34; the version and the archive's values, written
    // even for an empty list, take the count past 40.
    EXPECT_GT(store.writes(), 40);
    EXPECT_EQ(store.writesOutsideBatches(), 0);
    // One committed batch with nothing outside it means that the store receives the save as a
    // whole and not value by value.
    EXPECT_EQ(store.batchesCommitted(), 1);
}

// The ini file cannot be written: the save says so and the run keeps reading
// what it saved.
TEST(SettingsSave, UnwritableIniFileGivesFalseAndKeepsTheValues)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An ordinary file stands where the path needs a folder, so the ini file can be neither opened
    // nor created. This holds for root as well, whom missing write permission would not stop.
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    IniSettingsStore store(dir.filePath("blocker/KORVANE 2.ini"));
    Start a;
    a.load(store);
    a.options.Joueur1_Nom->setText("ZOÉ");
    a.archive.addItem("12/03 ; NOUS=1520 ; EUX=980 ; ZOÉ gagne");
    EXPECT_FALSE(saveIni(store, a.options, a.archive));
    // The same store object is read again: the values live in its memory, as there is no file to
    // read them from.
    Start b;
    b.load(store);
    EXPECT_EQ(b.options.Joueur1_Nom->text(), "ZOÉ");
    EXPECT_EQ(b.lines(), QStringList{"12/03 ; NOUS=1520 ; EUX=980 ; ZOÉ gagne"});
}

// A store that refuses the closing save: the player is told once, by a
// message naming the file, and the values stay for the rest of the run.
TEST(SettingsSave, AFailedSaveAtTheCloseIsReportedOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // mkpath makes a directory that bears the ini file's own name.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("dir/KORVANE 2.ini")));
    QFile big(dir.filePath("big.ini"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // 2 * 1024 * 1024 is 2,097,152 bytes, which the store refuses as too large to read.
    big.write(QByteArray(2 * 1024 * 1024, ';'));
    big.close();

    const QString blocked = dir.filePath("blocker/KORVANE 2.ini");
    const QString directory = dir.filePath("dir/KORVANE 2.ini");
    const QString damaged = dir.filePath("big.ini");
    const QString dangling = dir.filePath("dangling.ini");
    // The folder "nowhere" does not exist, so the link leads to nothing.
    ASSERT_TRUE(QFile::link(dir.filePath("nowhere/KORVANE 2.ini"), dangling));
    // Both texts must match the program's messages exactly, with %1 replaced by the path.
    const QString cannotWrite = QStringLiteral("Les réglages n'ont pas pu être enregistrés dans le fichier :\n%1\n"
                                               "Vérifiez que ce chemin mène à un fichier que vous pouvez modifier.");
    const QString leftAlone = QStringLiteral("Le fichier des réglages n'est pas un fichier ordinaire, ou il est "
                                             "illisible ou trop grand :\n%1\n"
                                             "Il a été laissé tel quel et les réglages de cette partie n'ont pas "
                                             "été enregistrés. Déplacez-le ou supprimez-le pour que le jeu en "
                                             "crée un nouveau.");
    struct Case {
        const char* what;
        QString file; // empty: a store in memory that refuses
        // Empty when the save is expected to succeed and no message may appear.
        QString message;
    };
    const Case cases[] = {
        {"its folder is a file", blocked, cannotWrite.arg(blocked)},
        {"a directory", directory, leftAlone.arg(directory)},
        {"a dangling link", dangling, cannotWrite.arg(dangling)},
        {"too large", damaged, leftAlone.arg(damaged)},
        {"in memory", QString(), QStringLiteral("Les réglages n'ont pas pu être enregistrés.")},
        {"writable", dir.filePath("ok/KORVANE 2.ini"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemorySettingsStore memory;
        memory.setWritable(false);
        IniSettingsStore file(c.file);
        // The two stores are different classes, so one side is cast to the base; the other then
        // converts to it and the result can bind to the reference.
        SettingsStore& store = c.file.isEmpty() ? static_cast<SettingsStore&>(memory) : file;
        ScriptedModalRunner modal;
        Start s;
        s.load(store);
        s.options.Joueur3_nom->setText("ANNE");
        // Declared outside the calls because it carries the "already told" state from the first
        // close to the second.
        bool warned = false;
        EXPECT_EQ(saveIniOnClose(store, s.options, s.archive, modal, warned), c.message.isEmpty());
        // The second save still returns false, but with warned set it adds no message, so the list
        // below holds one entry.
        EXPECT_EQ(saveIniOnClose(store, s.options, s.archive, modal, warned), c.message.isEmpty());
        EXPECT_EQ(modal.messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(warned, !c.message.isEmpty());
        if (!c.file.isEmpty()) {
            EXPECT_EQ(store.readString("NOMS", "JOUEUR 3", ""), "ANNE");
        }
    }
    // The files that could not be written are as they were.
    EXPECT_TRUE(QFileInfo(dir.filePath("blocker")).isFile());
    EXPECT_TRUE(QFileInfo(directory).isDir());
    // An unchanged size shows that the file was neither truncated nor replaced.
    EXPECT_EQ(QFileInfo(damaged).size(), 2 * 1024 * 1024);
    EXPECT_TRUE(QFileInfo(dangling).isSymLink());
    // The save did not create the missing folder behind the link.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("nowhere")));
    // A new store has nothing in memory, so "ANNE" must come from the disk. The test never makes
    // the folder "ok"; the save does.
    EXPECT_EQ(IniSettingsStore(dir.filePath("ok/KORVANE 2.ini")).readString("NOMS", "JOUEUR 3", ""), "ANNE");
}

// Through the user's ini file: names with blanks, accents and the characters
// an ini file treats specially come back as they were.
TEST(SettingsRoundTrip, ThroughTheIniFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("KORVANE 2.ini");
    // An ini reader that cut at ";" or "#", split at a later "=", trimmed blanks or stripped
    // quotes would damage one of these lines.
    const QStringList lines{"12/03 ; NOUS=1520 ; EUX=980 ; [JOUEUR] gagne", "  \"é\" # = \\ "};
    {
        IniSettingsStore store(file);
        Start a;
        a.load(store);
        a.options.Joueur1_Nom->setText("A=B;C #[D]");
        a.options.Joueur3_nom->setText("ÉLÉONORE");
        a.archive.addItems(lines);
        ASSERT_TRUE(saveIni(store, a.options, a.archive));
    }
    // The first store is gone by now, so the values can only come from the file.
    IniSettingsStore store(file);
    Start b;
    b.load(store);
    EXPECT_EQ(b.options.Joueur1_Nom->text(), "A=B;C #[D]");
    EXPECT_EQ(b.options.Joueur3_nom->text(), "ÉLÉONORE");
    EXPECT_EQ(b.lines(), lines);
    EXPECT_TRUE(fullScreenAtStart(store));
}

TEST(SettingsServers, DefaultsAndStoredAddresses)
{
    MemorySettingsStore store;
    // Without a stored address the result is empty, not some built-in server.
    EXPECT_EQ(helpServerAddress(store), "");
    EXPECT_EQ(scoreServerAddress(store), "");
    // Surrounding blanks and the final slash are removed on reading, and the names are found
    // whatever their case; a port, as in the next address, is kept.
    store.writeString("options", "SERVEURAIDE", " http://aide.example.org/ ");
    store.writeString("Options", "serveurscore", "http://scores.example.net:8080");
    EXPECT_EQ(helpServerAddress(store), "http://aide.example.org");
    EXPECT_EQ(scoreServerAddress(store), "http://scores.example.net:8080");
    store.writeString("Options", "serveurscore", "");
    EXPECT_EQ(scoreServerAddress(store), "");
}

} // namespace
