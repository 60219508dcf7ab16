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

namespace korvane {

namespace {
// The window's outer size, its frame included; the client area is what the
// window manager's frame leaves of it.
constexpr int kOuterWidth = 597;
constexpr int kOuterHeight = 292;

QMargins frameMarginsOf(const QWidget* w)
{
    const QRect f = w->frameGeometry(), g = w->geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}
} // namespace

QString TForm10::notes()
{
    // No word wrap: lines are cut by hand to the width of the box.
    return QStringLiteral("          KORVANE  -  Version 2.41\n"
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
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFont(faceFont(QStringLiteral("MS Sans Serif"), 11));

    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    // The page is laid out when the box is first painted (shown or
    // rendered), not while the program starts: most runs never open it. Off
    // before the wrap mode and the font are set, which would lay it out too.
    RichEdit1->document()->setLayoutEnabled(false);
    RichEdit1->setReadOnly(true);
    RichEdit1->setAcceptRichText(false);
    RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setFont(faceFont(QStringLiteral("Courier New"), 18));
    {
        QPalette p = RichEdit1->palette();
        p.setColor(QPalette::Base, resolveColour(clInfoBk, p));
        p.setColor(QPalette::Text, resolveColour(clBlack, p));
        RichEdit1->setPalette(p);
    }
    RichEdit1->setPlainText(notes());
    RichEdit1->viewport()->installEventFilter(this);
    RichEdit1->installEventFilter(this);

    Button1 = new QPushButton(QStringLiteral("Fermer"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    fitFrame(QMargins());
}

void TForm10::fitFrame(const QMargins& frame)
{
    fittedFrame_ = frame;
    const int w = kOuterWidth - frame.left() - frame.right();
    const int h = kOuterHeight - frame.top() - frame.bottom();
    setFixedSize(w, h);
    RichEdit1->setGeometry(0, 0, w, h - 40);
    Button1->setGeometry((w - 75) / 2, h - 33, 75, 25);
}

void TForm10::centreOnScreen()
{
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(s->availableGeometry().center());
    move(frame.topLeft());
}

void TForm10::Button1Click()
{
    setModalResult(2);
    // Shown outside a modal loop, the window has to be hidden here.
    if (!inModalLoop())
        hide();
}

bool TForm10::event(QEvent* event)
{
    // The frame is known once the window manager has framed the window (at
    // the latest when it activates it): the outer size is then made exact
    // and the window centred again, once.
    if (!framed_ && showings() > 0 && (event->type() == QEvent::WindowActivate || event->type() == QEvent::Move)) {
        const QMargins frame = frameMarginsOf(this);
        if (!frame.isNull()) {
            framed_ = true;
            if (frame != fittedFrame_)
                fitFrame(frame);
            centreOnScreen();
        }
    }
    return ModalForm::event(event);
}

bool TForm10::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the page does not close the window: "Fermer" is the default
    // button only while it has the focus.
    if (watched == RichEdit1 && event->type() == QEvent::FocusIn)
        Button1->setDefault(false);
    if (watched == RichEdit1->viewport() && event->type() == QEvent::Paint) {
        RichEdit1->viewport()->removeEventFilter(this);
        RichEdit1->document()->setLayoutEnabled(true);
    }
    return ModalForm::eventFilter(watched, event);
}

void TForm10::showEvent(QShowEvent* event)
{
    const bool first = !event->spontaneous() && showings() == 0;
    // Until the window manager frames this window, its frame is taken to be
    // the main window's.
    if (first && parentWidget())
        fitFrame(frameMarginsOf(parentWidget()->window()));
    ModalForm::showEvent(event);
    // Centred on the screen rather than over the main window.
    if (first)
        centreOnScreen();
}

} // namespace korvane
