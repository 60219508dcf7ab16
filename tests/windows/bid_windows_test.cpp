// The bid and notice windows as their definitions lay them out: names, captions,
// places and sizes, fonts and looks, tab order, and the four suit pictures.
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "controls/fonts.h"
#include "controls/grad_btn.h"
#include "controls/vlm_panel.h"
#include "flow_support.h"

using namespace korvane;
using namespace korvane::test;

namespace {

// The suit pictures: sizes from the window definitions; hearts and diamonds red,
// spades and clubs black at their centre.
struct SuitPicture {
    QSize size;
    bool red;
};
// Indexed by suit number, 1 to 4 in the order coeur, carreau, pique, trèfle; entry 0 is an empty
// filler so that no caller has to subtract one.
const SuitPicture kPictures[5] = {{}, {{36, 31}, true}, {{36, 35}, true}, {{36, 37}, false}, {{35, 39}, false}};

::testing::AssertionResult isSuitPicture(const QPixmap& pixmap, int suit)
{
    // `suit` goes straight into the table, so it has to be 1 to 4; 0 would compare against the
    // empty filler.
    const SuitPicture& want = kPictures[suit];
    // The size is compared first because the pixel read below takes its position from the wanted
    // size: a null or smaller pixmap returns here instead of being read out of range.
    if (pixmap.size() != want.size)
        return ::testing::AssertionFailure() << "picture of " << pixmap.width() << " x " << pixmap.height() << ", suit "
                                             << suit << " is " << want.size.width() << " x " << want.size.height();
    // Integer halves: the 36 x 31 picture is sampled at (18, 15).
    const QColor c = pixmap.toImage().pixelColor(want.size.width() / 2, want.size.height() / 2);
    // The two tests leave a gap between them, so a mid grey such as 100,100,100 is neither red nor
    // black and fails for every suit.
    const bool red = c.red() > 150 && c.green() < 90 && c.blue() < 90;
    const bool black = c.red() < 70 && c.green() < 70 && c.blue() < 70;
    if (want.red ? !red : !black)
        return ::testing::AssertionFailure()
               << "centre " << c.red() << "," << c.green() << "," << c.blue() << " for suit " << suit;
    return ::testing::AssertionSuccess();
}

// Common look: borderless, a 2-pixel border round the client area, the sky texture over it.
void expectFrame(const BidWindow& w, const char* name, const char* caption, QSize client)
{
    SCOPED_TRACE(name);
    EXPECT_EQ(w.objectName(), QString::fromLatin1(name));
    EXPECT_EQ(w.windowTitle(), QString::fromLatin1(caption));
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    // Twice the 2-pixel border in each direction: a client area of 429 x 97 gives a window of 433
    // x 101.
    EXPECT_EQ(w.size(), client + QSize(4, 4));
    EXPECT_EQ(w.client()->geometry(), QRect(QPoint(2, 2), client));
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(w.vlmTexture1->Align(), alClient);
}

// Compares the position relative to the label's parent, not its size, so a label that grows with
// its text can be checked while still empty.
void expectLabel(const QLabel* l, QPoint place, const QString& text)
{
    SCOPED_TRACE(l->objectName().toStdString());
    EXPECT_EQ(l->pos(), place);
    EXPECT_EQ(l->text(), text);
    EXPECT_EQ(l->font(), faceFont(QStringLiteral("Times New Roman"), 22, true));
    EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(Qt::black));
}

// Filled by position from a braced list at each call, so the order of the fields matters;
// inserting one in the middle shifts the values after it.
struct Button {
    const TGradBtn* b;
    const char* name;
    const char* caption;
    QRect place;
    bool bold;
    TTextStyle text;
};

void expectButton(const Button& k)
{
    SCOPED_TRACE(k.name);
    EXPECT_EQ(k.b->objectName(), QString::fromLatin1(k.name));
    // Captions are read as UTF-8, while object names are plain ASCII and pass through Latin-1
    // unchanged.
    EXPECT_EQ(k.b->Caption(), QString::fromUtf8(k.caption));
    EXPECT_EQ(k.b->geometry(), k.place);
    EXPECT_EQ(k.b->font(), faceFont(QStringLiteral("Arial Black"), 18, k.bold));
    EXPECT_EQ(k.b->FontColor(), clBlack);
    EXPECT_EQ(k.b->GradientStyle(), gsHorizCenter);
    EXPECT_EQ(k.b->BeginColor(), clGray);
    EXPECT_EQ(k.b->EndColor(), clWhite);
    EXPECT_EQ(k.b->TextStyle(), k.text);
}

// The widgets among `wanted` in the order the Tab key visits them, from `first`.
std::vector<QWidget*> tabOrder(QWidget* first, const std::vector<QWidget*>& wanted)
{
    std::vector<QWidget*> out;
    // Qt's focus chain is a ring through all the window's widgets, labels and panels included,
    // whether or not they take the focus. Hidden or disabled widgets are therefore counted too:
    // this checks the declared order, not what a key press would reach.
    QWidget* w = first;
    do {
        // Widgets outside `wanted` are passed over without ending the walk. The loop stops back at
        // `first`, or as soon as all are found; a wanted widget missing from the ring leaves the
        // result short, and the caller's comparison fails.
        if (std::find(wanted.begin(), wanted.end(), w) != wanted.end())
            out.push_back(w);
        w = w->nextInFocusChain();
    } while (w != first && out.size() < wanted.size());
    return out;
}

} // namespace

TEST(BidWindows, FirstRoundQuestionWindow)
{
    CardModel cards;
    TForm4 w(cards);
    expectFrame(w, "Form4", "KORVANE", QSize(429, 97));
    EXPECT_EQ(w.Label1->parentWidget(), w.client());
    // No card has been asked about yet: the question is empty until FormShow writes it.
    expectLabel(w.Label1, QPoint(9, 6), QString());
    expectButton({w.GradBtn1, "GradBtn1", "OUI", QRect(15, 38, 110, 50), true, tsRaised});
    expectButton({w.GradBtn2, "GradBtn2", "NON", QRect(300, 38, 116, 51), true, tsRaised});
    EXPECT_EQ(tabOrder(w.GradBtn1, {w.GradBtn1, w.GradBtn2}), (std::vector<QWidget*>{w.GradBtn1, w.GradBtn2}));
    // The answers, by the handlers and by click as the buttons fire them.
    w.GradBtn1Click();
    // The expected results alternate 1, 2, 1, 2, so no check can pass on the value left by the
    // step before.
    EXPECT_EQ(w.modalResult(), 1);
    w.GradBtn2Click();
    EXPECT_EQ(w.modalResult(), 2);
    w.GradBtn1->Click();
    EXPECT_EQ(w.modalResult(), 1);
    w.GradBtn2->Click();
    EXPECT_EQ(w.modalResult(), 2);
}

// The question for every card of the pack: only A to Z are lowered, so "trèfle"
// stays as it is written.
TEST(BidWindows, FirstRoundQuestionForEveryTurnedCard)
{
    const char* const ranks[9] = {"",         "le sept", "le huit", "le neuf", "le dix",
                                  "le valet", "la dame", "le roi",  "l'as"};
    const char* const suits[5] = {"", "coeur", "carreau", "pique", "trèfle"};
    CardModel cards;
    TForm4 w(cards);
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= 8; ++rank) {
            // The window reads entry 21 of the deck at each FormShow, so the same window serves
            // all 32 cards as long as the card is set before the call.
            cards.deck[21] = static_cast<Card>(cardOf(suit, rank));
            w.FormShow();
            // Suit 4 with rank 8 gives "Voulez vous prendre l'as de trèfle ?".
            EXPECT_EQ(w.Label1->text(), QStringLiteral("Voulez vous prendre ") + QString::fromUtf8(ranks[rank])
                                            + QStringLiteral(" de ") + QString::fromUtf8(suits[suit])
                                            + QStringLiteral(" ?"));
        }
    // The plain T's are lowered, while É and è, outside A to Z, come through untouched.
    EXPECT_EQ(lowerAsciiOnly(QStringLiteral("ÉTÉ Trèfle")), QStringLiteral("ÉtÉ trèfle"));
}

TEST(BidWindows, SecondRoundChoiceWindow)
{
    GameState state;
    TForm7 w(state);
    expectFrame(w, "Form7", "KORVANE", QSize(406, 195));
    EXPECT_EQ(w.Panel3->parentWidget(), w.client());
    EXPECT_EQ(w.Panel3->geometry(), QRect(0, 0, 406, 195));
    EXPECT_EQ(w.Panel3->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(w.vlmTexture1->parentWidget(), w.Panel3) << "the texture lies inside the panel";
    expectLabel(w.Label1, QPoint(75, 6), QStringLiteral("Second tour,  veuillez"));
    expectLabel(w.Label2, QPoint(100, 31), QStringLiteral(" choisir l'atout : "));
    expectButton({w.GradBtn1, "GradBtn1", "Ne pas Prendre", QRect(106, 142, 162, 47), false, tsNormal});
    EXPECT_EQ(w.GradBtn1->parentWidget(), w.Panel3);

    struct Suit {
        QPushButton* b;
        const char* name;
        QRect place;
    };
    // Entry 0 holds a null button, which is why the loop starts at 1.
    const Suit suits[5] = {{},
                           {w.BitBtn1, "BitBtn1", QRect(35, 63, 76, 69)},
                           {w.BitBtn2, "BitBtn2", QRect(118, 62, 70, 70)},
                           {w.BitBtn3, "BitBtn3", QRect(197, 63, 71, 71)},
                           {w.BitBtn4, "BitBtn4", QRect(277, 65, 75, 70)}};
    for (int suit = 1; suit <= 4; ++suit) {
        const Suit& k = suits[suit];
        SCOPED_TRACE(k.name);
        EXPECT_EQ(k.b->objectName(), QString::fromLatin1(k.name));
        EXPECT_EQ(w.suitButton(suit), k.b);
        EXPECT_EQ(k.b->parentWidget(), w.Panel3);
        EXPECT_EQ(k.b->geometry(), k.place);
        EXPECT_EQ(k.b->text(), QString());
        EXPECT_EQ(k.b->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(k.b->iconSize(), kPictures[suit].size);
        EXPECT_TRUE(isSuitPicture(k.b->icon().pixmap(k.b->iconSize()), suit));
        // A click names the suit and closes the window with result 1.
        state.choixcouleur = 0;
        // Every suit ends with the same result, so without this reset a dead button would pass on
        // the previous suit's 1.
        w.setModalResult(0);
        k.b->click();
        EXPECT_EQ(state.choixcouleur, suit);
        EXPECT_EQ(w.modalResult(), 1);
    }
    // The walk starts at BitBtn3 because the ring has no beginning of its own; from BitBtn1 the
    // same ring would read 1, 2, GradBtn1, 3, 4.
    EXPECT_EQ(tabOrder(w.BitBtn3, {w.BitBtn1, w.BitBtn2, w.BitBtn3, w.BitBtn4, w.GradBtn1}),
              (std::vector<QWidget*>{w.BitBtn3, w.BitBtn4, w.BitBtn1, w.BitBtn2, w.GradBtn1}));

    // The loop left choixcouleur at 4, so the 3 below can only come from this call.
    w.BitBtn3Click();
    EXPECT_EQ(state.choixcouleur, 3);
    EXPECT_EQ(w.modalResult(), 1);
    state.choixcouleur = 0;
    w.setModalResult(0);
    w.GradBtn1Click();
    EXPECT_EQ(state.choixcouleur, 0) << "\"Ne pas Prendre\" leaves choixcouleur alone";
    // Declining gives the same result as choosing a suit. Only choixcouleur tells them apart, so
    // it has to be 0 before the window is shown.
    EXPECT_EQ(w.modalResult(), 1);
    w.FormShow();
    EXPECT_EQ(w.pos(), QPoint(410, 240));
}

TEST(BidWindows, TrumpTakenWindow)
{
    CardModel cards;
    GameState state;
    TForm6 options;
    TForm8 w(cards, state, options);
    expectFrame(w, "Form8", "KORVANE", QSize(229, 266));
    EXPECT_EQ(w.vlmscroll1->pos(), QPoint(0, 12));
    EXPECT_EQ(w.Vlmscroll2->pos(), QPoint(12, 72));
    EXPECT_EQ(w.panel4->geometry(), QRect(68, 111, 89, 80));
    EXPECT_EQ(w.panel4->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(w.panel4->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    expectButton({w.GradBtn1, "GradBtn1", "Ok", QRect(38, 209, 153, 43), true, tsNormal});
    EXPECT_EQ(w.GradBtn1->BtnHiliteClr(), clGray);

    struct Picture {
        const QLabel* l;
        const char* name;
        int suit;
        QPoint place;
    };
    // The number in a picture's name is not its suit: Image3 is coeur (1), Image1 carreau (2),
    // Image2 pique (3).
    const Picture pictures[] = {{w.Image3, "Image3", 1, {26, 22}},
                                {w.Image1, "Image1", 2, {28, 19}},
                                {w.Image2, "Image2", 3, {27, 17}},
                                {w.Image4, "Image4", 4, {25, 17}}};
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.l->objectName(), QString::fromLatin1(p.name));
        EXPECT_EQ(p.l->parentWidget(), w.panel4);
        EXPECT_EQ(p.l->pos(), p.place);
        // isHidden() looks at the label's own hidden state; isVisible() would be false here
        // anyway, since the window is never shown.
        EXPECT_TRUE(p.l->isHidden()) << "hidden in the definition";
        EXPECT_TRUE(isSuitPicture(p.l->pixmap(), p.suit));
    }
}

TEST(BidWindows, TrumpTakenWindowShowsOnlyTheTrumpSuit)
{
    CardModel cards;
    GameState state;
    TForm6 options;
    int created = 0;
    TForm8 w(cards, state, options, [&] { ++created; });
    // The callback has run once by the end of the constructor, before any call to ratout.
    EXPECT_EQ(created, 1);
    // The taker's name comes from the options window's edit fields: quiprend 2 reads Joueur2_Nom.
    options.Joueur2_Nom->setText(QStringLiteral("J-DROITE"));
    options.Joueur3_nom->setText(QStringLiteral("PARTENAIRE"));
    // A showing with pique first, then carreau.
    state.quiprend = 3;
    cards.trump = cardOf(kPique, kHuit);
    w.ratout();
    // This showing leaves the pique picture up, so the second one must hide it as well as show
    // carreau.
    EXPECT_FALSE(w.Image2->isHidden());
    state.quiprend = 2;
    cards.trump = cardOf(kCarreau, kHuit);
    w.ratout();
    EXPECT_EQ(w.vlmscroll1->text(), QStringLiteral("J-DROITE à pris"));
    EXPECT_EQ(w.Vlmscroll2->text(), QStringLiteral("L'atout est carreau"));
    EXPECT_FALSE(w.Image1->isHidden());
    EXPECT_TRUE(w.Image2->isHidden());
    EXPECT_TRUE(w.Image3->isHidden());
    EXPECT_TRUE(w.Image4->isHidden());
    EXPECT_EQ(w.pos(), QPoint(400, 210));
    // A taker outside 1..4 leaves the taker line as it was.
    state.quiprend = 0;
    // The line still reads J-DROITE from the call before, not an empty or partial name.
    w.ratout();
    EXPECT_EQ(w.vlmscroll1->text(), QStringLiteral("J-DROITE à pris"));
}

TEST(BidWindows, NoticeWindow)
{
    TForm3 w;
    expectFrame(w, "Form3", "ANNONCE", QSize(449, 120));
    // The text comes from construction alone; a caller with another notice sets Label1 before
    // showing.
    expectLabel(w.Label1, QPoint(8, 12), QStringLiteral("Partie finie"));
    expectButton({w.GradBtn1, "GradBtn1", "Ok", QRect(146, 57, 163, 41), true, tsRaised});
    w.GradBtn1->Click();
    EXPECT_EQ(w.modalResult(), 1);
}
