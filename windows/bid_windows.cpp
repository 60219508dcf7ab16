/*
 * Builds the bidding dialogs on one shared frame and turns a button press into a modal result.
 * BidWindow lays out the border, the client area and the texture, then the derived constructors
 * fill that area through makeLabel and makeButton. The same form objects are shown again and
 * again, so text that depends on the cards or the taker is refreshed in FormShow, not in the
 * constructors. The forms keep references to the card model and the game state, which must outlive
 * them. Only TForm7 writes to that state, storing the chosen suit before it closes.
 */
#include "windows/bid_windows.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

#include <vector>

#include "controls/fonts.h"
#include "controls/grad_btn.h"
#include "controls/vlm_panel.h"
#include "windows/options_window.h"
#include "resources/artwork.h"

namespace korvane {

namespace {

// Suits run from 1 to 4 and index the table directly, so slot 0 is a filler and suit 3 gives
// "pique". Any other number gives a null pixmap, which the caller has to cope with.
QPixmap suitPicture(int suit)
{
    static const char* const names[5] = {"", "coeur", "carreau", "pique", "trefle"};
    if (suit < 1 || suit > 4)
        return {};
    return QPixmap::fromImage(korvaneArt(QString::fromLatin1(names[suit])));
}

void setSilver(QWidget* w)
{
    // A child widget does not paint its palette's Window colour by itself; without this the silver
    // would not show.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    w->setPalette(p);
}

} // namespace

QString lowerAsciiOnly(const QString& text)
{
    QString out = text;
    // Works on character codes: 'R' (82) becomes 'r' (114), while 'É' is outside A to Z and stays.
    // QString::toLower would change that one too.
    for (QChar& c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return out;
}

// ---------------------------------------------------------------------------

BidWindow::BidWindow(const char* name, const QString& caption, int clientWidth, int clientHeight, QWidget* parent)
    : ModalForm(parent)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The 2-pixel grey border is the window's own background around the client area.
    setFixedSize(clientWidth + 4, clientHeight + 4);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(p);
    // The client starts at (2, 2) in a window 4 pixels larger each way, which leaves 2 on every
    // side: TForm3's 449 by 120 client sits in a 453 by 124 window.
    client_ = new QWidget(this);
    client_->setGeometry(2, 2, clientWidth, clientHeight);
    // Created before any other child of the client area, so it is the lowest in the stacking order
    // and later labels and buttons lie above it.
    vlmTexture1 = new TvlmTexture(client_);
    vlmTexture1->setObjectName(QStringLiteral("vlmTexture1"));
    vlmTexture1->setAlign(alClient);
}

void BidWindow::setSky(TImage* ImageCiel) { vlmTexture1->setTexture(ImageCiel); }

// Reads the parent's width at the time of the call, so the parent needs its geometry first. In
// TForm4, x = 9 in a 429-pixel client gives a 420-pixel label; qMax keeps the width positive if x
// reaches the right edge.
QLabel* BidWindow::makeLabel(QWidget* parent, const char* name, const QString& text, int x, int y)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(faceFont(QStringLiteral("Times New Roman"), 22, true));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    l->setAttribute(Qt::WA_TranslucentBackground);
    // Wide enough for any text the label gets, so a new text needs no new layout.
    l->setGeometry(x, y, qMax(1, parent->width() - x), 32);
    return l;
}

// Leaves OnClick unset: each constructor connects its own handler afterwards.
TGradBtn* BidWindow::makeButton(QWidget* parent, const char* name, const QString& caption, int x, int y, int w, int h,
                                bool bold, bool raised)
{
    auto* b = new TGradBtn(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, y, w, h);
    b->setCaption(caption);
    b->setFont(faceFont(QStringLiteral("Arial Black"), 18, bold));
    b->setFontColor(clBlack);
    b->setGradientStyle(gsHorizCenter);
    b->setBeginColor(clGray);
    b->setEndColor(clWhite);
    b->setTextStyle(raised ? tsRaised : tsNormal);
    return b;
}

// ---------------------------------------------------------------------------

TForm3::TForm3(QWidget* parent) : BidWindow("Form3", QStringLiteral("ANNONCE"), 449, 120, parent)
{
    Label1 = makeLabel(client(), "Label1", QStringLiteral("Partie finie"), 8, 12);
    GradBtn1 = makeButton(client(), "GradBtn1", QStringLiteral("Ok"), 146, 57, 163, 41, true, true);
    GradBtn1->OnClick = [this](TGradBtn*) { GradBtn1Click(); };
}

// ---------------------------------------------------------------------------

TForm4::TForm4(const CardModel& cards, QWidget* parent)
    : BidWindow("Form4", QStringLiteral("KORVANE"), 429, 97, parent), cards_(cards)
{
    Label1 = makeLabel(client(), "Label1", QString(), 9, 6);
    GradBtn1 = makeButton(client(), "GradBtn1", QStringLiteral("OUI"), 15, 38, 110, 50, true, true);
    GradBtn2 = makeButton(client(), "GradBtn2", QStringLiteral("NON"), 300, 38, 116, 51, true, true);
    // OUI closes with 1 and NON with 2. ShownGameWindows::askTake() takes only 1 as a yes, so
    // every other result counts as a refusal.
    GradBtn1->OnClick = [this](TGradBtn*) { GradBtn1Click(); };
    GradBtn2->OnClick = [this](TGradBtn*) { GradBtn2Click(); };
    setTabOrder(GradBtn1, GradBtn2);
}

void TForm4::FormShow()
{
    // The question for each turned card is built once; the label is only written
    // when the turned card differs from the last one asked about.
    static const std::vector<QString> questions = [] {
        // Filled at the first show of any TForm4 and shared from then on. Slot n holds the
        // question for card n, slot 0 included, so the card number needs no shift.
        std::vector<QString> v;
        for (int card = 0; card <= kCards; ++card)
            v.push_back(QStringLiteral("Voulez vous prendre ")
                        + lowerAsciiOnly(QString::fromStdString(cardName(card)) + QStringLiteral(" ?")));
        return v;
    }();
    // The turned card is read from slot 21 at each show. A number outside 0 to kCards would
    // overrun the table, so its question is built on the spot instead.
    const int turned = cards_.deck[21];
    const QString question = turned >= 0 && turned <= kCards
                                 ? questions[static_cast<std::size_t>(turned)]
                                 : QStringLiteral("Voulez vous prendre ")
                                       + lowerAsciiOnly(QString::fromStdString(cardName(turned))
                                                        + QStringLiteral(" ?"));
    if (Label1->text() != question)
        Label1->setText(question);
    // The window is reused, so the focus would otherwise stay on the button pressed last time.
    GradBtn1->setFocus();
}

// ---------------------------------------------------------------------------

TForm7::TForm7(GameState& state, QWidget* parent)
    : BidWindow("Form7", QStringLiteral("KORVANE"), 406, 195, parent), state_(state)
{
    // Covers the whole client area and gets its size before the labels, because makeLabel measures
    // its parent.
    Panel3 = new QFrame(client());
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(0, 0, 406, 195);
    Panel3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The texture lies inside the panel, under everything else.
    vlmTexture1->setParent(Panel3);
    vlmTexture1->setAlign(alClient);
    // Changing the parent hides a widget, so the texture has to be shown again explicitly.
    vlmTexture1->show();

    Label1 = makeLabel(Panel3, "Label1", QStringLiteral("Second tour,  veuillez"), 75, 6);
    Label2 = makeLabel(Panel3, "Label2", QStringLiteral(" choisir l'atout : "), 100, 31);
    auto bitBtn = [this](const char* name, int suit, int x, int y, int w, int h) {
        auto* b = new QPushButton(Panel3);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, y, w, h);
        const QPixmap pic = suitPicture(suit);
        b->setIcon(QIcon(pic));
        b->setIconSize(pic.size());
        b->setCursor(Qt::PointingHandCursor);
        b->setLayoutDirection(Qt::RightToLeft); // picture at the right of the empty caption
        // The suit is captured by value, so each button keeps its own number after the lambda has
        // returned.
        connect(b, &QPushButton::clicked, this, [this, suit] { choose(suit); });
        return b;
    };
    BitBtn1 = bitBtn("BitBtn1", 1, 35, 63, 76, 69);
    BitBtn2 = bitBtn("BitBtn2", 2, 118, 62, 70, 70);
    BitBtn3 = bitBtn("BitBtn3", 3, 197, 63, 71, 71);
    BitBtn4 = bitBtn("BitBtn4", 4, 277, 65, 75, 70);
    GradBtn1 = makeButton(Panel3, "GradBtn1", QStringLiteral("Ne pas Prendre"), 106, 142, 162, 47, false, false);
    GradBtn1->OnClick = [this](TGradBtn*) { GradBtn1Click(); };
    // Enter on "Ne pas Prendre" passes: no suit button may look like the
    // default one meanwhile.
    GradBtn1->OnEnter = [this](TGradBtn*) {
        for (int suit = 1; suit <= 4; ++suit)
            suitButton(suit)->setDefault(false);
    };
    // Tab goes pique, trèfle, coeur, carreau and then the pass button, not from left to right.
    setTabOrder(BitBtn3, BitBtn4);
    setTabOrder(BitBtn4, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    setTabOrder(BitBtn2, GradBtn1);
}

// Gives null outside 1 to 4. ShownGameWindows::askSuit relies on this to hide nothing when the
// turned suit is not a real one.
QPushButton* TForm7::suitButton(int suit) const
{
    switch (suit) {
    case 1: return BitBtn1;
    case 2: return BitBtn2;
    case 3: return BitBtn3;
    case 4: return BitBtn4;
    default: return nullptr;
    }
}

// The suit is stored before the window closes, so it is there when showModal returns. Passing also
// closes with 1 but leaves choixcouleur alone: the result does not tell the two apart, only
// choixcouleur does, and only if its value before the call is known.
void TForm7::choose(int suit)
{
    state_.choixcouleur = static_cast<Byte>(suit);
    setModalResult(1);
}

void TForm7::FormShow() { move(410, 240); }

// ---------------------------------------------------------------------------

TForm8::TForm8(const CardModel& cards, const GameState& state, TForm6& options, std::function<void()> onCreate,
               QWidget* parent)
    : BidWindow("Form8", QStringLiteral("KORVANE"), 229, 266, parent), cards_(cards), state_(state), options_(options)
{
    vlmscroll1 = makeLabel(client(), "vlmscroll1", QString(), 0, 12);
    Vlmscroll2 = makeLabel(client(), "Vlmscroll2", QString(), 12, 72);
    panel4 = new QFrame(client());
    panel4->setObjectName(QStringLiteral("panel4"));
    panel4->setGeometry(68, 111, 89, 80);
    panel4->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setSilver(panel4);
    auto pic = [this](const char* name, int suit, int x, int y) {
        auto* l = new QLabel(panel4);
        l->setObjectName(QString::fromLatin1(name));
        const QPixmap p = suitPicture(suit);
        l->setPixmap(p);
        l->setGeometry(x, y, p.isNull() ? 36 : p.width(), p.isNull() ? 36 : p.height());
        l->setVisible(false);
        return l;
    };
    // The picture numbers do not follow the suits: suit 1 is Image3, 2 is Image1, 3 is Image2 and
    // 4 is Image4. The table in ratout() must keep the same mapping.
    Image3 = pic("Image3", 1, 26, 22);
    Image1 = pic("Image1", 2, 28, 19);
    Image2 = pic("Image2", 3, 27, 17);
    Image4 = pic("Image4", 4, 25, 17);
    GradBtn1 = makeButton(client(), "GradBtn1", QStringLiteral("Ok"), 38, 209, 153, 43, true, false);
    GradBtn1->setBtnHiliteClr(clGray);
    GradBtn1->OnClick = [this](TGradBtn*) { GradBtn1Click(); };
    // Called last, so the callback can already use every control of the form.
    if (onCreate)
        onCreate();
}

// Refreshes the window before each show. A taker or trump outside 1 to 4 leaves the matching line
// as it was, but the suit pictures are cleared in any case.
void TForm8::ratout()
{
    move(400, 210);
    QLineEdit* names[5] = {nullptr, options_.Joueur1_Nom, options_.Joueur2_Nom, options_.Joueur3_nom,
                           options_.Joueur4_nom};
    if (state_.quiprend >= 1 && state_.quiprend <= 4) {
        vlmscroll1->setText(names[state_.quiprend]->text() + QStringLiteral(" à pris"));
    }
    // isHidden() looks at the label's own flag. isVisible() would also be false while the window
    // itself is not on screen, and a picture left from the last show would be missed.
    for (QLabel* l : {Image3, Image1, Image2, Image4})
        if (!l->isHidden())
            l->setVisible(false);
    static const char* const lines[5] = {"", "L'atout est coeur", "L'atout est carreau", "L'atout est pique",
                                         "L'atout est trèfle"};
    QLabel* pictures[5] = {nullptr, Image3, Image1, Image2, Image4};
    const int suit = cards_.trumpSuit();
    if (suit >= 1 && suit <= 4) {
        pictures[suit]->setVisible(true);
        Vlmscroll2->setText(QString::fromUtf8(lines[suit]));
    }
    repaint();
}

} // namespace korvane
