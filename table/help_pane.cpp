/*
 * Drives one browser pane through a chain of pages: activation loads the intro page and starts a
 * timer, the timer's tick loads the help page or the offline page, and the connection poll repeats
 * that step when the connection comes or goes. Publishing a score uses the same pane, so one page
 * replaces another. Pages from a server are followed by a bounded wait; the about: pages are not.
 * The flag internetactif_, written by the poll alone, chooses between the two and starts false.
 */
#include "table/help_pane.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "controls/grad_btn.h"
#include "platform/browser_pane.h"
#include "platform/clock.h"
#include "platform/connectivity.h"
#include "platform/modal.h"
#include "table/settings_io.h"

namespace korvane {

namespace {

const QChar kQuote = QLatin1Char('"');

// The first n characters, never splitting a character that needs two UTF-16 units.
QString firstCharacters(const QString& s, int n)
{
    // Counting code points keeps surrogate pairs whole: an emoji followed by 13 letters, cut at
    // 13, leaves the emoji and 12 letters, where a cut by UTF-16 units would leave 11.
    const QList<uint> codes = s.toUcs4();
    if (codes.size() <= n)
        return s;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(codes.constData()), n);
}

// Percent-encoding yields plain ASCII, so the Latin-1 conversion loses nothing: "5 / 3" becomes
// "5%20%2F%203".
QString encoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

void shortPump()
{
    // A short nested loop handles whatever arrives meanwhile (the load's own
    // signals, timers, input) without spinning.
    QEventLoop loop;
    // The loop is the timer's context object, so a loop that ends early takes the pending tick
    // with it.
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

HelpPane::HelpPane(BrowserPane& WebBrowser1, ConnectionProbe& probe, ModalRunner& runner, SettingsStore& store,
                   QTimer* TimerFindeLogo, TGradBtn* GradBtn1, QWidget* Image_Logo_Internet,
                   const QString& programFolder)
    : pumpMessages(shortPump), pane_(WebBrowser1), probe_(probe), runner_(runner), store_(store),
      TimerFindeLogo_(TimerFindeLogo), GradBtn1_(GradBtn1), Image_Logo_Internet_(Image_Logo_Internet),
      programFolder_(programFolder), ownClock_(std::make_unique<SystemClock>()), clock_(ownClock_.get())
{}

HelpPane::~HelpPane() = default;

// A null clock brings back the built-in one. A clock passed in is not owned and must outlive its
// use here.
void HelpPane::setClock(Clock* clock) { clock_ = clock ? clock : ownClock_.get(); }

QString HelpPane::introPage() const
{
    // The folder ends with '/', so the picture's path holds "//": harmless here.
    return QStringLiteral("about:") + QStringLiteral("<BODY BGCOLOR=black><CENTER><img src=") + kQuote + programFolder_
           + QStringLiteral("/intro.gif") + kQuote + QStringLiteral(" />") + QStringLiteral("</CENTER>");
}

QString HelpPane::offlinePage() const
{
    // Here the picture's name follows the folder directly, so the folder's closing '/' is needed.
    return QStringLiteral("about:") + QStringLiteral("<HTML><BODY  style=") + kQuote
           + QStringLiteral(" background-color: #000000;  background-image:url(") + programFolder_
           + QStringLiteral("splash.jpg")
           + QStringLiteral("); background-repeat:no-repeat; background-position:center bottom;") + kQuote
           + QStringLiteral(">") + QStringLiteral("<CENTER>")
           + QStringLiteral("<B><Font color=Red>Connexion internet non détectée, l'aide et le score en ligne "
                            "seront inaccessibles</Font> </B>")
           + QStringLiteral("<B><Font color=Red>Le jeu est toutefois entièrement fonctionnel")
           + QStringLiteral(" </Font> </B>") + QStringLiteral("</CENTER></HTML>");
}

QString HelpPane::publicationOfflinePage()
{
    return QStringLiteral("about:")
           + QStringLiteral("<BODY BGCOLOR=Silver><CENTER><B><Font color=Red>Connexion internet non détectée, "
                            "impossible d'envoyer le score</Font> </B></CENTER>");
}

QString HelpPane::helpUrl() const
{
    return helpServerAddress(store_) + helppage::kHelpPath + QStringLiteral("?ver=") + ini::kVersionText;
}

QString HelpPane::publicationUrl(int us, int them, const QString& nom) const
{
    // With us = 5200 and them = 3100 the score reads "5200 / Ordinateurs: 3100" and the difference
    // is 2100. Each value is encoded by itself, so an '&' typed in the name cannot split the
    // query.
    const QString score = QString::number(us) + QStringLiteral(" / Ordinateurs: ") + QString::number(them);
    return scoreServerAddress(store_) + helppage::kScorePath + QStringLiteral("?ver=") + encoded(ini::kVersionText)
           + QStringLiteral("&score=") + encoded(score) + QStringLiteral("&difference=")
           + encoded(QString::number(us - them)) + QStringLiteral("&nom=") + encoded(nom);
}

void HelpPane::FormActivate(const QRect& place)
{
    pane_.setGeometry(place);
    // The intro page is loaded whether or not the pane is shown.
    pane_.navigate(introPage());
    if (TimerFindeLogo_ && !TimerFindeLogo_->isActive())
        TimerFindeLogo_->start(); // a running timer keeps its time
}

void HelpPane::waitWhileBusy()
{
    const std::uint32_t start = clock_->milliseconds();
    while (pane_.busy()) {
        if (clock_->milliseconds() - start >= helppage::kMaxWaitMs)
            break;
        // Handlers run inside this call, so a poll or a click may navigate the pane again before
        // the wait returns.
        if (pumpMessages)
            pumpMessages();
    }
}

void HelpPane::TimerFindeLogoTimer()
{
    // The poll and the toggle call this method too; the stop then drops a pending tick that would
    // load the page a second time.
    if (TimerFindeLogo_)
        TimerFindeLogo_->stop();
    // An empty server address counts as being offline.
    if (internetactif_ && !helpServerAddress(store_).isEmpty()) {
        pane_.refresh();
        pane_.navigate(helpUrl());
        waitWhileBusy();
    } else {
        pane_.navigate(offlinePage());
    }
}

bool HelpPane::connexioninternet() { return probe_.connected(); }

void HelpPane::Timer_netdetectionTimer()
{
    const bool before = internetactif_;
    internetactif_ = connexioninternet();
    // Only a change loads a page. While the logo timer still runs the change is just recorded,
    // because the coming tick reads the flag.
    if (internetactif_ != before && !(TimerFindeLogo_ && TimerFindeLogo_->isActive()))
        TimerFindeLogoTimer();
    if (Image_Logo_Internet_)
        Image_Logo_Internet_->setVisible(internetactif_);
}

void HelpPane::AproposdeKorvane1Click()
{
    // The caption is the state. With any other caption, or without a button, the click shows the
    // pane and loads its page anew.
    if (GradBtn1_ && GradBtn1_->Caption() == helppage::kBackToGameCaption) {
        GradBtn1_->setCaption(helppage::kHelpPageCaption);
        pane_.setVisible(false);
        return;
    }
    if (GradBtn1_)
        GradBtn1_->setCaption(helppage::kBackToGameCaption);
    pane_.setVisible(true);
    TimerFindeLogoTimer();
}

void HelpPane::PublicationWeb(int us, int them)
{
    const QString title = QStringLiteral("La partie en 5000 pts est terminée envoyez votre score.");
    const QString prompt = QStringLiteral("Avance de votre équipe sur l'équipe adverse : ") + QString::number(us - them)
                           + QStringLiteral(" Points.  Votre Nom ou pseudo : ");
    const QString suggested = humanNameEdit_ ? humanNameEdit_->text() : QString();
    // The name is asked for before the connection is looked at; offline it is simply dropped.
    const QString nom = firstCharacters(runner_.inputBox(title, prompt, suggested), helppage::kNameLength);

    if (internetactif_ && !scoreServerAddress(store_).isEmpty()) {
        pane_.refresh();
        // The navigation itself sends the score, as part of the address.
        pane_.navigate(publicationUrl(us, them, nom));
        // The next activation navigates the same pane to the intro page, which
        // would cancel a request still under way: let it finish first.
        waitWhileBusy();
    } else {
        pane_.navigate(publicationOfflinePage());
    }
}

void HelpPane::hide() { pane_.setVisible(false); }

} // namespace korvane
