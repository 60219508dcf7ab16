#pragma once
// The help pane over the table: the intro page at each activation of the main
// window, the online help page (or the offline page) three seconds later, the
// connection poll with its icon, the "Page d'aide" toggle and the publication
// of a won 5000-point game. The pane is only navigated, never read.
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QLineEdit;
class QTimer;
class QWidget;

namespace korvane {

class BrowserPane;
class Clock;
class ConnectionProbe;
class ModalRunner;
class SettingsStore;
class TGradBtn;

// Texts of the pane and of its button.
namespace helppage {
inline const QString kHelpPageCaption = QStringLiteral("Page d'aide");
inline const QString kBackToGameCaption = QStringLiteral("Retour au jeu");
inline const QString kHelpPath = QStringLiteral("/index.php");
inline const QString kScorePath = QStringLiteral("/logiciels/ZERV/KorvaneDoc/ajoutScore.php");
constexpr int kNameLength = 13; // characters of the published name
// The waits on a busy browser give up after this long, so that a page that
// never finishes loading cannot hold the program.
constexpr std::uint32_t kMaxWaitMs = 20000;
} // namespace helppage

class HelpPane {
public:
    // The pane, the connection probe, the input box's runner and the store that
    // holds the two server addresses; TimerFindeLogo (3 s), the "Page d'aide"
    // button GradBtn1 and the connection icon Image_Logo_Internet are the main
    // window's. programFolder ends with '/'.
    HelpPane(BrowserPane& WebBrowser1, ConnectionProbe& probe, ModalRunner& runner, SettingsStore& store,
             QTimer* TimerFindeLogo, TGradBtn* GradBtn1, QWidget* Image_Logo_Internet, const QString& programFolder);
    ~HelpPane();
    HelpPane(const HelpPane&) = delete;
    HelpPane& operator=(const HelpPane&) = delete;

    // The default name of the publication is the text of this edit (Joueur1_Nom).
    void setHumanNameEdit(QLineEdit* edit) { humanNameEdit_ = edit; }
    // Replaces the clock of the busy waits (tests).
    void setClock(Clock* clock);
    // One pass over the pending window messages while the browser is busy;
    // by default a short nested event loop, so the wait does not spin a core.
    std::function<void()> pumpMessages;

    // The main window became active; place: (1, 1), the window's width, the
    // height of the table area.
    void FormActivate(const QRect& place);
    // Loads the help page when connected, else the offline page.
    void TimerFindeLogoTimer();
    // The one-second poll.
    void Timer_netdetectionTimer();
    bool connexioninternet();
    // "Page d'aide": decides by the button's caption alone.
    void AproposdeKorvane1Click();
    // A won 5000-point game: us = seats 1 and 3, them = seats 2 and 4.
    void PublicationWeb(int us, int them);
    // "Nouvelle Partie": hides the pane, the caption stays as it is.
    void hide();

    bool internetactif() const { return internetactif_; }

    // The pages and addresses, as navigated.
    QString introPage() const;
    QString offlinePage() const;
    static QString publicationOfflinePage();
    QString helpUrl() const;
    QString publicationUrl(int us, int them, const QString& nom) const;

private:
    // Pumps messages while the browser is busy, at most kMaxWaitMs.
    void waitWhileBusy();

    BrowserPane& pane_;
    ConnectionProbe& probe_;
    ModalRunner& runner_;
    SettingsStore& store_;
    QTimer* TimerFindeLogo_;
    TGradBtn* GradBtn1_;
    QWidget* Image_Logo_Internet_;
    QString programFolder_;
    QLineEdit* humanNameEdit_ = nullptr;
    std::unique_ptr<Clock> ownClock_;
    Clock* clock_;
    bool internetactif_ = false;
};

} // namespace korvane
