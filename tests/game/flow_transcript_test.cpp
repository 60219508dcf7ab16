// Whole games played through the real flow against a recorded transcript: every
// trace line, message, announcement, running points text, window shown and score
// sheet text, in order. It pins what the player sees and reads, so that work on
// the speed of the flow cannot change a single character of it.
//
// After a deliberate change of behaviour, write the transcript anew with
//     KORVANE_WRITE_TRANSCRIPT=1 test_game_flow --gtest_filter='FlowTranscript.*'
// and review the difference before committing it.
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <memory>

#include "flow_support.h"

using namespace korvane;
using namespace korvane::test;

namespace {

QString transcriptPath() { return QStringLiteral(KORVANE_GAME_TEST_DIR "/data/flow_transcript.txt"); }

QString joined(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items.join(QStringLiteral(" | "));
}

// FNV-1a over the UTF-16 of the lines: one figure for a deal's whole trace.
std::uint32_t digest(const std::vector<QString>& lines, int from)
{
    std::uint32_t h = 2166136261u;
    for (std::size_t i = static_cast<std::size_t>(from); i < lines.size(); ++i) {
        for (QChar ch : lines[i]) {
            h = (h ^ ch.unicode()) * 16777619u;
        }
        h = (h ^ 0x0Au) * 16777619u;
    }
    return h;
}

// One game setting, played for a number of deals; games that end start anew.
struct Recorder {
    Recorder(std::uint32_t seed, int threshold, bool showTrump, bool twelve, int target, bool full)
        : rig(seed), driver(rig), full_(full)
    {
        rig.table.recordEvents = false;
        rig.modal.afterModal = nullptr;
        rig.form6.Valeurprise->setValue(threshold);
        rig.form6.CheckBox5->setChecked(showTrump);
        rig.form6.CheckBox15->setChecked(true);
        rig.form6.CheckBox13->setChecked(twelve);
        rig.form6.SpinEdit1->setValue(target);
        auto coin = std::make_shared<std::uint32_t>(seed * 2654435761u + 7);
        auto flip = [coin] {
            *coin = *coin * 1103515245u + 12345u;
            return (*coin >> 16) % 5 == 0;
        };
        rig.modal.setDefaultAnswer([this, flip](ModalForm& f) {
            const QString name = f.objectName();
            window(name);
            if (name == QLatin1String("Form4"))
                return flip() ? 1 : 2;
            if (name == QLatin1String("Form7")) {
                if (!flip())
                    return 1; // "Ne pas Prendre"
                for (int suit = 4; suit >= 1; --suit)
                    if (!rig.form7.suitButton(suit)->isHidden()) {
                        rig.form7.suitButton(suit)->click();
                        return -1;
                    }
                return 1;
            }
            if (name == QLatin1String("Form5")) {
                sheet();
                ++deals;
                rig.form5.GradBtn1Click();
                return -1;
            }
            return 1;
        });
    }

    FlowRig rig;
    Driver driver;
    QStringList out;
    int deals = 0;
    bool showPointsEachStep = false; // as the program's event loop does between events

    void play(int n)
    {
        while (deals < n && driver.fault.isEmpty()) {
            if (rig.state.etatprise == 0 && rig.table.movingCount() == 0 && !rig.table.arrowTimerOn()) {
                note(QStringLiteral("new game"));
                rig.flow.nouvellepartieClick();
                observe();
            }
            while (deals < n && driver.step()) {
                if (showPointsEachStep)
                    rig.controls.flushPoints();
                observe();
            }
        }
        observe();
        if (!full_)
            out << QStringLiteral("D %1 lines %2 digest %3")
                       .arg(deals)
                       .arg(rig.controls.trace.count())
                       .arg(digest(rig.controls.trace.lines(), 0), 8, 16, QLatin1Char('0'));
    }

private:
    bool full_;
    int traced_ = 0;
    QString messages_, announces_, nous_, eux_;

    void note(const QString& line)
    {
        if (full_)
            out << line;
    }

    // What changed since the last look, in a fixed order.
    void observe()
    {
        const TraceList& t = rig.controls.trace;
        for (; traced_ < t.count(); ++traced_)
            note(QStringLiteral("T ") + t.line(traced_));
        auto changed = [this](QString& seen, const QString& now, const char* tag) {
            if (now != seen) {
                seen = now;
                note(QString::fromLatin1(tag) + now);
            }
        };
        changed(messages_, rig.controls.messages().join(QStringLiteral(" | ")), "M ");
        changed(announces_, joined(rig.controls.ListBox2), "A ");
        changed(nous_, rig.controls.pointsText(rig.controls.Edit_Nous), "P nous ");
        changed(eux_, rig.controls.pointsText(rig.controls.Edit_Eux), "P eux ");
    }

    void window(const QString& name)
    {
        observe();
        note(QStringLiteral("W ") + name);
    }

    void sheet()
    {
        TForm5& f = rig.form5;
        const QString nl = QStringLiteral(" / ");
        note(QStringLiteral("S ") + f.vlmscroll1->text() + nl + f.Vlmscroll2->text() + nl + f.Label11->text() + nl
             + f.Label3->text() + nl + f.Label4->text() + nl + f.Label5->text() + nl + f.Label6->text() + nl
             + f.Label7->text());
        note(QStringLiteral("S nous ") + joined(f.ListBox2) + QStringLiteral(" ; current ")
             + QString::number(f.ListBox2->currentRow()));
        note(QStringLiteral("S eux ") + joined(f.ListBox1) + QStringLiteral(" ; current ")
             + QString::number(f.ListBox1->currentRow()));
        note(QStringLiteral("S pli ") + joined(f.ListBox3));
        note(QStringLiteral("S archive %1").arg(f.ListBoxScore->count()));
        note(QStringLiteral("S edits ") + rig.controls.Edit_Nous->text() + nl + rig.controls.Edit_Eux->text());
        note(QStringLiteral("S totals %1 %2 end %3")
                 .arg(rig.state.totalnous)
                 .arg(rig.state.totaleux)
                 .arg(rig.state.findepartie));
    }
};

QStringList transcript()
{
    QStringList all;
    struct Setting {
        std::uint32_t seed;
        int threshold;
        bool showTrump;
        bool twelve; // a game of 12 deals rather than of points
        int target;
        int deals;
        bool full;
    };
    // In full: low and high take values, the trump window, games of 200 points
    // that end within the run. In digests: many deals for the computer player's paths.
    const Setting settings[] = {
        {3, 40, true, false, 200, 6, true},
        {11, 75, false, true, 1000, 3, true},
        {29, 55, true, true, 500, 400, false},
        {47, 85, false, false, 200, 400, false},
    };
    for (const Setting& s : settings) {
        Recorder r(s.seed, s.threshold, s.showTrump, s.twelve, s.target, s.full);
        all << QStringLiteral("= seed %1 valeur %2 trump %3 twelve %4 target %5")
                   .arg(s.seed)
                   .arg(s.threshold)
                   .arg(s.showTrump)
                   .arg(s.twelve)
                   .arg(s.target);
        r.play(s.deals);
        if (!r.driver.fault.isEmpty())
            all << QStringLiteral("fault ") + r.driver.fault;
        all << r.out;
    }
    return all;
}

// A detector of unintended change, not a test of the rules: the transcript is the
// program's own output, recorded, so it says that something changed, never that it
// is right. The rules are held by the tests that state their values by hand; when
// this one fails, find which behaviour moved before writing the transcript anew.
TEST(FlowTranscript, WholeGamesMatchTheRecordedTranscript)
{
    const QStringList now = transcript();
    QFile file(transcriptPath());
    if (qEnvironmentVariableIsSet("KORVANE_WRITE_TRANSCRIPT")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(now.join(QLatin1Char('\n')).toUtf8() + '\n');
        GTEST_SKIP() << "transcript written to " << transcriptPath().toStdString();
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << transcriptPath().toStdString();
    QStringList recorded = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!recorded.isEmpty() && recorded.last().isEmpty())
        recorded.removeLast();
    EXPECT_GT(now.count(QStringLiteral("W Form5")), 0) << "the full settings reach a score sheet";
    const qsizetype n = std::min(now.size(), recorded.size());
    for (qsizetype i = 0; i < n; ++i)
        ASSERT_EQ(now[i], recorded[i]) << "first difference at line " << i + 1;
    EXPECT_EQ(now.size(), recorded.size());
}

// The message list is only written while it can be seen: hidden, the lines wait
// in the controls; shown, the list catches up at once and then follows each line.
TEST(FlowMessages, ListCatchesUpWhenShownAndFollowsWhileVisible)
{
    Recorder r(9, 50, false, true, 1000, false);
    MainControls& c = r.rig.controls;
    auto listLines = [&c] {
        QStringList out;
        for (int i = 0; i < c.List->count(); ++i)
            out << c.List->item(i)->text();
        return out;
    };
    // A line written while hidden is there when the list is shown; cleared while
    // hidden, it is gone when shown again.
    c.List->setVisible(true); // as the first new game does
    c.setMessage(QStringLiteral("Vous distribuez."));
    c.holder->setVisible(true);
    EXPECT_EQ(listLines(), QStringList{QStringLiteral("Vous distribuez.")});
    c.holder->setVisible(false);
    c.clearMessages();
    c.addMessage(QStringLiteral("un"));
    c.addMessage(QStringLiteral("deux"));
    c.holder->setVisible(true);
    EXPECT_EQ(listLines(), (QStringList{QStringLiteral("un"), QStringLiteral("deux")}));
    c.holder->setVisible(false);
    c.clearMessages();
    c.holder->setVisible(true);
    EXPECT_EQ(listLines(), QStringList{});
    c.holder->setVisible(false);

    int compared = 0, nonEmpty = 0;
    bool shown = false;
    auto check = [&](const char* where) {
        if (!shown)
            return;
        EXPECT_EQ(listLines(), c.messages()) << where;
        ++compared;
        nonEmpty += c.messages().isEmpty() ? 0 : 1;
    };
    // Inside the bidding windows the dealer's message is up.
    r.rig.modal.afterModal = [&] { check("at a window"); };
    for (int phase = 0; phase < 6; ++phase) {
        shown = phase % 2 == 1;
        c.holder->setVisible(shown);
        ASSERT_EQ(c.List->isVisible(), shown);
        if (shown) {
            EXPECT_EQ(listLines(), c.messages()) << "on show, phase " << phase;
            ++compared;
        }
        // Plays on, with the list shown or not; while shown it matches after each event.
        for (int step = 0; step < 40; ++step) {
            if (r.rig.state.etatprise == 0 && r.rig.table.movingCount() == 0 && !r.rig.table.arrowTimerOn()) {
                r.rig.flow.nouvellepartieClick();
            } else {
                if (r.rig.state.joueur == 1 && r.rig.state.cartejouee == 0 && r.rig.table.movingCount() == 0) {
                    r.rig.flow.GradBtn8Click(); // the advice stays up until the card is played
                    check("after the advice");
                }
                if (!r.driver.step())
                    break;
            }
            check("after an event");
        }
    }
    c.holder->setVisible(false);
    EXPECT_GT(compared, 60);
    EXPECT_GT(nonEmpty, 0);
    EXPECT_EQ(r.driver.fault, QString());
}

// The score sheet counts from the running points whether or not they reached the
// edits yet, and writes each edit once at the end of a deal.
TEST(FlowPoints, SheetCountsAlikeWithRunningPointsShownOrStillPending)
{
    QStringList outs[2];
    int writes[2] = {};
    for (int shown : {0, 1}) {
        Recorder r(5, 60, false, false, 1000, true);
        r.showPointsEachStep = shown == 1;
        for (QLineEdit* e : {r.rig.controls.Edit_Nous, r.rig.controls.Edit_Eux})
            QObject::connect(e, &QLineEdit::textChanged, [&writes, shown] { ++writes[shown]; });
        r.play(4);
        ASSERT_EQ(r.driver.fault, QString());
        outs[shown] = r.out;
    }
    ASSERT_GT(outs[0].count(QStringLiteral("W Form5")), 0);
    EXPECT_EQ(outs[0], outs[1]);
    // Pending all along: each edit gets at most the deal's final points.
    EXPECT_LE(writes[0], 2 * 4);
    EXPECT_GT(writes[1], writes[0]);
}

} // namespace
