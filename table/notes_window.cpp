/*
 * Builds a fixed-size notes dialog: a read-only page of text in French above one close button. The
 * constructor creates both controls and fills the page, but leaves the text unlaid until an event
 * filter sees the first paint of the page's viewport. The first showing also centres the window on
 * its screen; closing by the button records a modal result and hides the window when no modal loop
 * is running.
 */
#include "table/notes_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTextDocument>
#include <QTextEdit>

#include "controls/colour.h"
#include "controls/fonts.h"

namespace {
// The frame's outer size is 597 x 292; the client area is what a dialog frame
// leaves of it.
constexpr int kClientWidth = 591;
constexpr int kClientHeight = 263;
} // namespace

QString TForm10::notes()
{
    // No word wrap: lines are cut by hand to the width of the box.
    return QStringLiteral(
        "          KORVANE  -  Version 2.41\n"
        "     La belote classique à quatre joueurs\n"
        "\n"
        " Conception, programmation : L'équipe KORVANE\n"
        " Images et sons            : L'équipe KORVANE\n"
        " Cartes : le jeu libre « Paris » de GNOME\n"
        " -----------------------------------------------\n"
        "\n"
        " LE JEU\n"
        " KORVANE joue la belote classique à quatre :\n"
        " vous et votre partenaire, assis en face, contre\n"
        " les deux joueurs de droite et de gauche.\n"
        " Les seules annonces sont la belote et la\n"
        " rebelote (la Dame et le Roi d'atout).\n"
        "\n"
        " On joue dans le sens inverse des aiguilles\n"
        " d'une montre. Qui ne peut fournir la couleur\n"
        " demandée doit couper s'il a de l'atout, et\n"
        " monter à l'atout chaque fois qu'il le peut.\n"
        "\n"
        " Comme à une vraie table, le jeu n'est pas\n"
        " mélangé entre deux donnes (sauf si l'option\n"
        " « Mélange à chaque donne » le demande) : les\n"
        " plis ramassés refont le paquet, qui est coupé\n"
        " puis distribué par trois et par deux.\n"
        "\n"
        " Avec « Belote imprenable », l'équipe qui a\n"
        " annoncé la belote garde ses 20 points même\n"
        " si elle est dedans.\n"
        "\n"
        " L'ordinateur joue sans regarder les cartes\n"
        " cachées : il ne connaît que son jeu, les\n"
        " cartes tombées et les annonces.\n"
        "\n"
        " -----------------------------------------------\n"
        " CONTACT\n"
        " Remarques et idées : sur le site de KORVANE,\n"
        " page d'aide (bouton « Page d'aide »).\n"
        " Bonne partie !\n");
}

TForm10::TForm10(QWidget* parent) : ModalForm(parent)
{
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("Programme"));
    // CustomizeWindowHint drops the default title bar buttons, so only the hints listed here
    // count: a title, the system menu and a close button, with no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    // The controls below are placed by absolute coordinates with no layout manager, so they rely
    // on the size never changing.
    setFixedSize(kClientWidth, kClientHeight);
    setFont(partFont(QStringLiteral("MS Sans Serif"), 11));

    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    // The page takes 263 - 40 = 223 pixels of height; the strip of 40 below it holds the button.
    RichEdit1->setGeometry(0, 0, kClientWidth, kClientHeight - 40);
    // The page is laid out when the box is first painted (shown or
    // rendered), not while the program starts: most runs never open it. Off
    // before the wrap mode and the font are set, which would lay it out too.
    RichEdit1->document()->setLayoutEnabled(false);
    RichEdit1->setReadOnly(true);
    RichEdit1->setAcceptRichText(false);
    RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With wrapping off as well, the end of a line wider than the box is cut off with no bar to
    // hint at it.
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setFont(partFont(QStringLiteral("Courier New"), 18));
    {
        // A copy of the palette: the new colours take effect only once it is set back.
        QPalette p = RichEdit1->palette();
        p.setColor(QPalette::Base, resolveColour(clInfoBk, p));
        p.setColor(QPalette::Text, resolveColour(clBlack, p));
        RichEdit1->setPalette(p);
    }
    RichEdit1->setPlainText(notes());
    // The viewport is what gets the paint events of a scrolling widget, so a filter on RichEdit1
    // itself would miss them.
    RichEdit1->viewport()->installEventFilter(this);

    Button1 = new QPushButton(QStringLiteral("Fermer"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Centred across: (591 - 75) / 2 = 258. The top is 263 - 33 = 230, 7 pixels under the page,
    // which leaves 8 below the button.
    Button1->setGeometry((kClientWidth - 75) / 2, kClientHeight - 33, 75, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm10::Button1Click()
{
    setModalResult(2);
    // Shown outside a modal loop, the window has to be hidden here.
    if (!inModalLoop())
        hide();
}

bool TForm10::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == RichEdit1->viewport() && event->type() == QEvent::Paint) {
        // One paint is enough: the filter takes itself off, then layout is turned on before the
        // viewport handles this same event.
        RichEdit1->viewport()->removeEventFilter(this);
        RichEdit1->document()->setLayoutEnabled(true);
    }
    return ModalForm::eventFilter(watched, event);
}

void TForm10::showEvent(QShowEvent* event)
{
    // Tested before the base class handles the event, so the count is the one from before this
    // showing. Spontaneous events come from the window system, such as a restore after minimising,
    // and must not move the window.
    const bool first = !event->spontaneous() && showings() == 0;
    ModalForm::showEvent(event);
    // Centred on the screen rather than over the main window.
    if (first) {
        QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        if (s) {
            QRect frame = frameGeometry();
            frame.moveCenter(s->availableGeometry().center());
            // move() places the outer frame, title bar included, hence frameGeometry() above
            // rather than geometry().
            move(frame.topLeft());
        }
    }
}
