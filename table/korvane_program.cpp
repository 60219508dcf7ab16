/*
 * Builds the program in order of dependence and ties its parts together. The constructor settles
 * the screen mode first, because the main window takes its size from it, then makes the main
 * window, the secondary windows as its children, and after them the game flow, the commands, the
 * browser and the help pane. wire() comes last: it fills the hooks through which clicks, timer
 * ticks and window events reach the other parts, and those parts must exist by then. The
 * destructor takes the parts down before the windows they refer to.
 */
#include "table/korvane_program.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "controls/grad_btn.h"
#include "windows/bid_windows.h"
#include "game/game_flow.h"
#include "windows/game_windows_shown.h"
#include "windows/main_controls.h"
#include "windows/options_window.h"
#include "windows/score_sheet.h"
#include "platform/browser_pane.h"
#include "platform/clock.h"
#include "platform/connectivity.h"
#include "platform/display_modes.h"
#include "platform/modal.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "platform/sound.h"
#include "table/about_window.h"
#include "table/commands.h"
#include "table/help_pane.h"
#include "table/main_window.h"
#include "table/notes_window.h"
#include "table/screen_modes.h"
#include "table/settings_io.h"

namespace korvane {

KorvaneProgram::KorvaneProgram(ProgramServices services, const TablePictures& pictures) : services_(std::move(services))
{
    if (services_.programFolder.isEmpty())
        services_.programFolder = programFolder();
    // Made before the main window, whose constructor takes the trace list held in here.
    controls = std::make_unique<MainControls>();

    // The main window: only the full-screen choice is known at its creation.
    screenModes = std::make_unique<ScreenModes>(services_.display);
    // The stored choice is loaded before the modes are set up, and pleinecran is read only after
    // both calls.
    screenModes->ChargeIniModeVideoUniquement(services_.store);
    screenModes->Init_ModeVideo();
    ScreenSetup screen;
    if (screenModes->pleinecran) {
        const ModeVideo& e = screenModes->chosen();
        // The main window calls this function from inside its own constructor, when Form1 is still
        // null. It may therefore use screenModes and the services, but no window.
        screen = ScreenSetup{
            true, e.largeur, e.hauteur, e.format, [this] {
                if (!screenModes->changeaffichage(screenModes->chosen().largeur, screenModes->chosen().hauteur))
                    services_.modal.messageBox(ScreenModes::failureMessage(screenModes->chosen()));
            }};
    } else {
        // Windowed play makes entry 0 the chosen mode, at 1024 x 768; the ScreenSetup keeps its
        // default values.
        screenModes->modevideochoisi = 0;
        screenModes->modesvideo[0].largeur = 1024;
        screenModes->modesvideo[0].hauteur = 768;
    }
    Form1 = std::make_unique<TForm1>(cards, state, controls->trace, services_.clock, services_.sound, screen, pictures);
    Form1->setProgramFolder(services_.programFolder);
    // Needs the button bar and the sky picture, both made by the window's constructor.
    Form1->adoptControls(*controls);

    // The secondary windows, once each. The score sheet reads the options
    // window's controls, so that one is built first; neither has a creation
    // handler that the other's order would change.
    Form2 = new TForm2(Form1.get());
    Form2->setSky(Form1->ImageCiel);
    Form3 = new TForm3(Form1.get());
    Form3->setSky(Form1->ImageCiel);
    Form4 = new TForm4(cards, Form1.get());
    Form4->setSky(Form1->ImageCiel);
    Form6 = new TForm6(Form1.get());
    Form6->setSky(Form1->ImageCiel);
    Form6->setAdviceButton(controls->GradBtn8);
    // Takes the two points fields by reference, so what it does with them acts on the same widgets
    // as the bar shows.
    Form5 = new TForm5(cards, state, *Form6, *controls->Edit_Nous, *controls->Edit_Eux, Form1.get());
    Form5->setSky(Form1->ImageCiel);
    Form7 = new TForm7(state, Form1.get());
    Form7->setSky(Form1->ImageCiel);
    Form10 = new TForm10(Form1.get());
    // The last window loads every setting and the score archive as it is made.
    Form8 = new TForm8(
        cards, state, *Form6,
        [this] { chargeIni(services_.store, *Form6, *Form5->ListBoxScore, state, controls->panelAtout); }, Form1.get());
    Form8->setSky(Form1->ImageCiel);

    gameWindows = std::make_unique<ShownGameWindows>(services_.modal, GameForms{*Form3, *Form4, Form5, *Form7, *Form8},
                                                     *controls);
    flow = std::make_unique<GameFlow>(cards, state, services_.random, *Form1, *controls, *gameWindows, *Form6,
                                      controls->trace);
    commands = std::make_unique<Commands>(services_.modal, state, services_.store, services_.random);
    // Without a factory the RecordingBrowserPane takes the browser's place, so the help pane has
    // an object to drive in either case.
    if (services_.makeBrowserPane)
        WebBrowser1 = services_.makeBrowserPane(Form1.get());
    else
        WebBrowser1 = std::make_unique<RecordingBrowserPane>();
    help = std::make_unique<HelpPane>(*WebBrowser1, services_.probe, services_.modal, services_.store,
                                      Form1->TimerFindeLogo, Form1->GradBtn1, Form1->Image_Logo_Internet,
                                      services_.programFolder);
    // The first player's name in the options becomes the suggested name when a score is published.
    help->setHumanNameEdit(Form6->Joueur1_Nom);
    wire();
}

KorvaneProgram::~KorvaneProgram()
{
    // The windows are children of the main window; the game goes first.
    help.reset();
    commands.reset();
    // GameFlow holds a reference to the game windows and so has to go before them.
    flow.reset();
    gameWindows.reset();
    WebBrowser1.reset(); // its widget may be a child of the main window
    // Deletes the secondary windows as well, after which their raw pointers must not be used. The
    // cards, the state, the controls and the screen modes are members and still exist at this
    // point.
    Form1.reset();
}

void KorvaneProgram::wire()
{
    TForm1& f = *Form1;
    GameFlow& g = *flow;

    if (QWidget* pane = WebBrowser1->widget()) {
        // Reparenting hides a widget, so it is done only when needed and before the setVisible
        // call further down.
        if (pane->parentWidget() != &f)
            pane->setParent(&f);
        f.WebBrowser1 = pane;
        pane->raise();
        // The pane was just raised over its siblings; the bar goes above it again so that its
        // buttons stay within reach.
        f.Panel1->raise();
    }
    WebBrowser1->setVisible(true); // over the table from the start

    f.cardArrived = [&g](int seat) { g.cardArrived(seat); };
    f.arrowEnd = [&g] { g.arrowFinished(); };
    f.cliquecarte = [&g](int x, int y) { g.cliquecarte(x, y); };
    f.takeBubbleShown = [this] { return Form6->CheckBox7->isChecked(); };
    f.hiddenViewUnlocked = [this] { return commands->hiddenViewUnlocked(); };
    f.onStartupTimer = [this] { commands->TimerDemarrageTimer(); };
    f.onLogoTimer = [this] { help->TimerFindeLogoTimer(); };
    f.onNetPoll = [this] { help->Timer_netdetectionTimer(); };
    f.onActivate = [this] {
        help->FormActivate(QRect(1, 1, Form1->tableGeometry().windowWidth, Form1->tableGeometry().hauteurtable));
    };
    f.onHelpToggle = [this] { help->AproposdeKorvane1Click(); };
    f.onHideHelpPane = [this] { help->hide(); };
    f.onPublication = [this](int us, int them) { help->PublicationWeb(us, them); };
    f.onTriche = [this] { commands->triche(); };
    // The flag lives in the closure and keeps its value from one close to the next. Settings are
    // saved first, and the display is restored only if full screen was in use.
    f.onClose = [this, warned = false]() mutable {
        saveIniOnClose(services_.store, *Form6, *Form5->ListBoxScore, services_.modal, warned);
        if (screenModes->pleinecran)
            screenModes->restaureaffichage();
    };
    // The score takes a detour: score sheet, main window, onPublication hook, help pane.
    Form5->PublicationWeb = [this](int us, int them) { Form1->PublicationWeb(us, them); };
    Form5->PlayClouc = [this] { Form1->PlayClouc(); };

    Commands& c = *commands;
    c.Form1 = &f;
    c.Form6 = Form6;
    c.Form5 = Form5;
    c.Form2 = Form2;
    c.Form10 = Form10;
    c.Form4 = Form4;
    c.TimerDemarrage = f.TimerDemarrage;
    c.ListBox1 = f.ListBox1;
    c.affichecartesclick = [this] { Form1->affichecartesclick(); };

    // The button bar. A command that comes while the game flow runs waits for it.
    QObject::connect(f.GradBtn6, &TGradBtn::clicked, &f, [&g] { g.nouvellepartieClick(); });
    QObject::connect(f.GradBtn3, &TGradBtn::clicked, &f,
                     [this] { flow->command([this] { commands->Configurer1Click(); }); });
    QObject::connect(f.GradBtn2, &TGradBtn::clicked, &f, [this] { commands->Button1Click(); });
    QObject::connect(f.GradBtn7, &TGradBtn::clicked, &f, [this] { commands->GradBtn7Click(); });
    QObject::connect(f.GradBtn5, &TGradBtn::clicked, &f, [this] { commands->Quitter1Click(); });
    QObject::connect(controls->GradBtn8, &TGradBtn::clicked, &f, [&g] { g.GradBtn8Click(); });
}

} // namespace korvane
