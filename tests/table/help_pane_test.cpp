/*
 * Drives the help pane through its event handlers by hand and checks what it asks of recording
 * doubles for the browser, the connection probe, the modal dialogs and the settings. A connection
 * takes two steps here: the probe is switched on, then the detection poll runs and the pane takes
 * over the new state. Whether TimerFindeLogo is active decides which handler loads the page after
 * that, so the order of poll, stop and timer call matters in the tests. Time passes through a
 * manual clock that the message pump advances, which lets waits for a busy browser end without
 * real delay.
 */
#include "table/help_pane.h"

#include <QLineEdit>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QWidget>

#include <gtest/gtest.h>

#include "controls/grad_btn.h"
#include "platform/browser_pane.h"
#include "platform/clock.h"
#include "platform/connectivity.h"
#include "platform/modal.h"
#include "platform/settings_store.h"

using namespace korvane;

namespace {

const QString kFolder = QStringLiteral("/opt/korvane/");
const QRect kPlace(1, 1, 1024, 688);

// The main window's parts the pane works with, as the window creates them.
struct Fixture : ::testing::Test {
    RecordingBrowserPane pane;
    FakeConnectionProbe probe{false};
    ScriptedModalRunner runner;
    MemorySettingsStore store;
    QTimer TimerFindeLogo;
    TGradBtn GradBtn1;
    QWidget Image_Logo_Internet;
    QLineEdit Joueur1_Nom;
    ManualClock clock{1000};
    int pumps = 0;
    // Declared last because it is built from the members above: they exist before it is
    // constructed and outlive it at destruction.
    HelpPane help{pane, probe, runner, store, &TimerFindeLogo, &GradBtn1, &Image_Logo_Internet, kFolder};

    Fixture()
    {
        TimerFindeLogo.setInterval(3000);
        // The tests call TimerFindeLogoTimer() themselves; isActive() only shows whether the pane
        // has enabled or stopped the timer.
        TimerFindeLogo.start(); // enabled at the window's creation
        GradBtn1.setCaption("Page d'aide");
        Image_Logo_Internet.setVisible(false);
        Joueur1_Nom.setText("JOUEUR");
        help.setHumanNameEdit(&Joueur1_Nom);
        help.setClock(&clock);
        // Counts the rounds of waiting and moves time on by 20 ms in each. Without that step, a
        // wait on a browser that stays busy would never reach its time limit.
        help.pumpMessages = [this] {
            ++pumps;
            clock.advance(20);
        };
        store.writeString("Options", "serveuraide", "http://korvane.example");
        store.writeString("Options", "serveurscore", "http://korvane.example");
    }
    // Written out in full instead of taken from helpUrl(), so that a wrong address built by the
    // pane cannot match itself. offline() does come from the pane; its text is pinned in
    // PagesAsTheyAreNavigated.
    QString helpPage() const { return "http://korvane.example/index.php?ver=2.41"; }
    QString offline() const { return help.offlinePage(); }
};

using HelpPaneStart = Fixture;

TEST_F(HelpPaneStart, WithoutConnectionTheIntroThenTheOfflinePage)
{
    help.FormActivate(kPlace);
    EXPECT_EQ(pane.geometry(), kPlace);
    EXPECT_EQ(pane.navigations(), QStringList{help.introPage()});
    EXPECT_TRUE(pane.isVisible()); // activation never changes the visibility
    EXPECT_TRUE(TimerFindeLogo.isActive());

    // Polls during the 3 s: nothing changes, nothing loads, the icon stays hidden.
    help.Timer_netdetectionTimer();
    help.Timer_netdetectionTimer();
    EXPECT_EQ(pane.navigations().size(), 1);
    EXPECT_TRUE(Image_Logo_Internet.isHidden());

    help.TimerFindeLogoTimer();
    EXPECT_FALSE(TimerFindeLogo.isActive()); // fires once per enabling
    // The log holds refreshes and navigations in one sequence, so this also shows that no refresh
    // came between the two pages.
    EXPECT_EQ(pane.log(), (QStringList{help.introPage(), offline()}));
    EXPECT_EQ(pane.refreshes(), 0);
    // The offline page is loaded without waiting for the browser, hence no pump.
    EXPECT_EQ(pumps, 0);
}

TEST_F(HelpPaneStart, EachActivationEnablesTheTimerAgain)
{
    help.FormActivate(kPlace);
    help.TimerFindeLogoTimer();
    EXPECT_FALSE(TimerFindeLogo.isActive());
    help.FormActivate(kPlace); // a bid window closed
    EXPECT_TRUE(TimerFindeLogo.isActive());
    EXPECT_EQ(pane.lastNavigation(), help.introPage());
}

TEST_F(HelpPaneStart, PagesAsTheyAreNavigated)
{
    // The comparison is character for character. The double slash arises because the folder
    // already ends in one and the intro page adds its own, while the offline page appends
    // splash.jpg directly.
    EXPECT_EQ(help.introPage(), "about:<BODY BGCOLOR=black><CENTER><img src=\"/opt/korvane//intro.gif\" /></CENTER>");
    EXPECT_EQ(
        help.offlinePage(),
        QString::fromUtf8("about:<HTML><BODY  style=\" background-color: #000000;  background-image:url(/opt/korvane/"
                          "splash.jpg); background-repeat:no-repeat; background-position:center bottom;\"><CENTER>"
                          "<B><Font color=Red>Connexion internet non détectée, l'aide et le score en ligne seront "
                          "inaccessibles</Font> </B><B><Font color=Red>Le jeu est toutefois entièrement fonctionnel"
                          " </Font> </B></CENTER></HTML>"));
    EXPECT_EQ(HelpPane::publicationOfflinePage(),
              QString::fromUtf8("about:<BODY BGCOLOR=Silver><CENTER><B><Font color=Red>Connexion internet non "
                                "détectée, impossible d'envoyer le score</Font> </B></CENTER>"));
    // The help server is a setting.
    EXPECT_EQ(help.helpUrl(), helpPage());
    // The same pane object answers with the new address, so the setting is read at each call. The
    // slash at its end is not doubled in front of index.php.
    store.writeString("Options", "serveuraide", "http://aide.example.org/");
    EXPECT_EQ(help.helpUrl(), "http://aide.example.org/index.php?ver=2.41");
}

TEST_F(HelpPaneStart, AConnectionThatComesUpLaterLoadsTheHelpPage)
{
    help.FormActivate(kPlace);
    // This also stops the timer, which is what lets the later poll load the help page itself.
    help.TimerFindeLogoTimer(); // offline page
    help.hide();                // a new game: the pane is hidden
    pane.clear();

    probe.setConnected(true);
    // Three reads answer busy, and each costs one pump, which gives the count of 3 below.
    pane.setBusyReads(3);
    help.Timer_netdetectionTimer();
    EXPECT_TRUE(help.internetactif());
    EXPECT_FALSE(Image_Logo_Internet.isHidden());
    EXPECT_EQ(pane.log(), (QStringList{"refresh", helpPage()}));
    EXPECT_EQ(pumps, 3);            // waits while the browser is busy
    EXPECT_FALSE(pane.isVisible()); // loaded into the hidden pane

    // No change: nothing is loaded again.
    help.Timer_netdetectionTimer();
    EXPECT_EQ(pane.log().size(), 2);

    // The connection goes: the offline page and the icon hides.
    probe.setConnected(false);
    help.Timer_netdetectionTimer();
    EXPECT_EQ(pane.lastNavigation(), offline());
    EXPECT_TRUE(Image_Logo_Internet.isHidden());
}

TEST_F(HelpPaneStart, ConnectedWithoutAServerAddressTheOfflinePages)
{
    // No help or score server known: no request goes out, the pages say the help is unreachable.
    store.writeString("Options", "serveuraide", "");
    store.writeString("Options", "serveurscore", "");
    probe.setConnected(true);
    help.Timer_netdetectionTimer();
    EXPECT_TRUE(help.internetactif());
    // The fixture's timer was still running during the poll, so the poll loaded nothing and the
    // single page in the log comes from this call.
    help.TimerFindeLogoTimer();
    EXPECT_EQ(pane.log(), QStringList{offline()});
    pane.clear();
    help.PublicationWeb(5300, 5100);
    EXPECT_EQ(pane.log(), QStringList{HelpPane::publicationOfflinePage()});
}

TEST_F(HelpPaneStart, WhileTheThreeSecondTimerRunsThePollLeavesTheLoadToIt)
{
    help.FormActivate(kPlace);
    probe.setConnected(true);
    help.Timer_netdetectionTimer();
    EXPECT_FALSE(Image_Logo_Internet.isHidden()); // the icon follows at once
    EXPECT_EQ(pane.navigations(), QStringList{help.introPage()});
    help.TimerFindeLogoTimer();
    // The help page appears once: the poll recorded the connection and left the load to this
    // handler.
    EXPECT_EQ(pane.log(), (QStringList{help.introPage(), "refresh", helpPage()}));
}

TEST_F(HelpPaneStart, ABrowserThatStaysBusyIsWaitedForOnlySoLong)
{
    probe.setConnected(true);
    // Polled before the timer is stopped, so the connection is known but nothing has been loaded.
    // The other way round, the poll would load the page itself and the wait would not be measured
    // below.
    help.Timer_netdetectionTimer();
    TimerFindeLogo.stop();
    pane.setBusyReads(1000000);
    const std::uint32_t start = clock.peek();
    help.TimerFindeLogoTimer();
    EXPECT_GE(clock.peek() - start, helppage::kMaxWaitMs);
    // The limit is noticed only between pumps, so the wait may overrun it; 40 ms allows two steps
    // of 20 ms.
    EXPECT_LE(clock.peek() - start, helppage::kMaxWaitMs + 40);
    // More than 100 pumps of 20 ms mean that over 2000 ms passed on the manual clock.
    EXPECT_GT(pumps, 100);
}

// The toggle decides by the caption alone.
TEST_F(HelpPaneStart, ToggleSequences)
{
    struct Step {
        enum { Press, NewGame } what;
        const char* caption; // after the step
        bool visible;
        bool loads; // the help or offline page is loaded
    };
    struct Sequence {
        const char* name;
        std::vector<Step> steps;
    };
    // A press under "Page d'aide" shows the pane, loads a page and sets "Retour au jeu"; a press
    // under "Retour au jeu" hides it and sets the caption back. hide() leaves the caption alone,
    // so after a new game one press can change only the caption.
    const Sequence sequences[] = {
        {"first press at start keeps the pane, second hides it",
         {{Step::Press, "Retour au jeu", true, true}, {Step::Press, "Page d'aide", false, false}}},
        {"a new game hides the pane, the caption stays",
         {{Step::Press, "Retour au jeu", true, true},
          {Step::NewGame, "Retour au jeu", false, false},
          {Step::Press, "Page d'aide", false, false}, // hides it again, no visible change
          {Step::Press, "Retour au jeu", true, true}}},
        {"new game first, then the button shows the help",
         {{Step::NewGame, "Page d'aide", false, false}, {Step::Press, "Retour au jeu", true, true}}},
    };
    for (const Sequence& seq : sequences) {
        // Caption and visibility carry over from step to step, so each sequence starts with new
        // objects.
        RecordingBrowserPane p;
        QTimer t;
        TGradBtn b;
        b.setCaption("Page d'aide");
        QWidget icon;
        // No clock, name field or pump is set: the shared probe stays unconnected, so each load is
        // the offline page, which needs no wait.
        HelpPane h{p, probe, runner, store, &t, &b, &icon, kFolder};
        int step = 0;
        for (const Step& s : seq.steps) {
            // The growth of the list is compared because each load here is the same page, and the
            // last navigation alone could stem from an earlier step.
            const int before = p.navigations().size();
            if (s.what == Step::Press)
                h.AproposdeKorvane1Click();
            else
                h.hide();
            ++step;
            EXPECT_EQ(b.Caption(), QString::fromUtf8(s.caption)) << seq.name << " step " << step;
            EXPECT_EQ(p.isVisible(), s.visible) << seq.name << " step " << step;
            EXPECT_EQ(p.navigations().size() > before, s.loads) << seq.name << " step " << step;
            if (s.loads) {
                EXPECT_EQ(p.lastNavigation(), h.offlinePage()) << seq.name;
            }
        }
    }
}

TEST_F(HelpPaneStart, TheEndOfGameOkAfterAPressThatLeftRetourAuJeuHidesInstead)
{
    help.AproposdeKorvane1Click(); // "Retour au jeu", pane shown
    help.hide();                   // "Nouvelle Partie"
    pane.clear();
    // The caption still reads "Retour au jeu" from the first press, so this call takes the hiding
    // branch and loads nothing.
    help.AproposdeKorvane1Click(); // the end-of-game notice's Ok
    EXPECT_FALSE(pane.isVisible());
    EXPECT_EQ(GradBtn1.Caption(), "Page d'aide");
    EXPECT_TRUE(pane.navigations().isEmpty());
}

using Publication = Fixture;

TEST_F(Publication, AsksForTheNameWithTheWindowsTexts)
{
    probe.setConnected(true);
    help.Timer_netdetectionTimer();
    TimerFindeLogo.stop();
    pane.clear();
    Joueur1_Nom.setText("ALICE");
    // The lead is 5230 - 3100 = 2130, expected both in the prompt and in the difference parameter.
    help.PublicationWeb(5230, 3100);
    ASSERT_EQ(runner.inputRequests().size(), 1);
    const auto r = runner.inputRequests().front();
    EXPECT_EQ(r.title, QString::fromUtf8("La partie en 5000 pts est terminée envoyez votre score."));
    EXPECT_EQ(r.prompt,
              QString::fromUtf8("Avance de votre équipe sur l'équipe adverse : 2130 Points.  Votre Nom ou pseudo : "));
    EXPECT_EQ(r.defaultText, "ALICE");
    // Cancelled: the default name is sent.
    ASSERT_EQ(pane.log().size(), 2);
    EXPECT_EQ(pane.log()[0], "refresh");
    // The score travels as the text "5230 / Ordinateurs: 3100", with its spaces, slash and colon
    // percent-encoded.
    EXPECT_EQ(pane.log()[1], "http://korvane.example/logiciels/ZERV/KorvaneDoc/ajoutScore.php"
                             "?ver=2.41&score=5230%20%2F%20Ordinateurs%3A%203100&difference=2130&nom=ALICE");
    EXPECT_TRUE(pane.isVisible()); // neither shown nor hidden
}

TEST_F(Publication, NamesReachTheServerUnchangedAfterDecoding)
{
    probe.setConnected(true);
    help.Timer_netdetectionTimer();
    // Differs from the help server and carries a port, to show that the score goes to its own
    // setting with the port kept.
    store.writeString("Options", "serveurscore", "http://scores.example.net:8080");
    struct Case {
        const char* typed;
        const char* sent;
    };
    // Names are cut to 13 characters: "Éloïse Müller-Ça" ends before the hyphen. Each emoji takes
    // two UTF-16 units in a QString, so the cut must count whole characters, or it would keep half
    // as many and could split a pair. The names with & and = would add parameters if they were not
    // encoded.
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLM"},
        {"Jean Pierre", "Jean Pierre"},
        {"Tom & Jerry", "Tom & Jerry"},
        {"a&nom=b&x=1", "a&nom=b&x=1"},
        {"Éloïse Müller-Ça", "Éloïse Müller"},
        {"100%+=?#/", "100%+=?#/"},
        {"", ""},
        {"😀😀😀😀😀😀😀😀😀😀😀😀😀😀", "😀😀😀😀😀😀😀😀😀😀😀😀😀"},
    };
    for (const Case& c : cases) {
        pane.clear();
        runner.setInputAnswer(QString::fromUtf8(c.typed));
        help.PublicationWeb(5100, 4200);
        // Strict parsing rejects a malformed address, where the default tolerant mode would repair
        // a stray percent sign and hide missing encoding.
        const QUrl url(pane.lastNavigation(), QUrl::StrictMode);
        ASSERT_TRUE(url.isValid()) << c.typed;
        EXPECT_EQ(url.host(), "scores.example.net");
        EXPECT_EQ(url.port(), 8080);
        EXPECT_EQ(url.path(), "/logiciels/ZERV/KorvaneDoc/ajoutScore.php");
        const QUrlQuery q(url);
        const auto items = q.queryItems(QUrl::FullyDecoded);
        // An unencoded "a&nom=b&x=1" would give more than four items. The assertion also guards
        // the indexing below.
        ASSERT_EQ(items.size(), 4) << c.typed;
        EXPECT_EQ(items[0], qMakePair(QString("ver"), QString("2.41")));
        EXPECT_EQ(items[1], qMakePair(QString("score"), QString("5100 / Ordinateurs: 4200")));
        EXPECT_EQ(items[2], qMakePair(QString("difference"), QString("900")));
        EXPECT_EQ(items[3], qMakePair(QString("nom"), QString::fromUtf8(c.sent))) << c.typed;
    }
}

TEST_F(Publication, WithoutConnectionOnlyTheNoticePage)
{
    // Hidden beforehand, so the last check can show that publishing does not bring the pane up;
    // the cancelled case above covers a visible pane.
    pane.setVisible(false);
    help.PublicationWeb(5300, 5100);
    EXPECT_EQ(runner.inputRequests().size(), 1); // the name is asked all the same
    EXPECT_EQ(pane.log(), QStringList{HelpPane::publicationOfflinePage()});
    EXPECT_FALSE(pane.isVisible());
}

TEST_F(Publication, TheRequestIsLetFinishBeforeTheNextActivation)
{
    probe.setConnected(true);
    help.Timer_netdetectionTimer();
    TimerFindeLogo.stop();
    pane.setBusyReads(4);
    pumps = 0;
    help.PublicationWeb(5200, 5000);
    // All four busy reads are used up inside PublicationWeb, one pump each, so it returns only
    // once the browser is idle.
    EXPECT_EQ(pumps, 4);
}

} // namespace
